// The pictures of a module's dialogs drawn from what the module itself draws: a drawing fitted
// onto the button face, and the bitmap kept in the source tree held equal to it, so a picture
// changes when the drawing it stands for does.
#pragma once

#include <string>

#include "host/db/database.h"
#include "host/render/image.h"

namespace qvtest {

// The colour the pictures' background takes: the classic button face.
inline constexpr host::render::Rgb kButtonFace{192, 192, 192};

// The model space of `db` fitted into a width x height picture on the button face.
host::render::Image faceImage(const host::db::Database& db, int width, int height);

// The capital letter A, B or C drawn in lines of colour `color` on the layer "0", its lower left
// corner at (x, y): a picture's letters must be strokes, as the picture renderer draws a text as
// its base line only.
void addLetter(host::db::Database& db, char letter, double x, double y, double height, int color);

// "" when `image` is the bitmap `sourceFile` (a path in the source tree, as
// "openings/door/QvDoor/bitmaps/169.bmp"), else why not. With QV_WRITE_PICTURES=1 in the
// environment the file is drawn again first: run the test so after changing what a picture shows.
std::string samePicture(const std::string& sourceFile, const host::render::Image& image);

}  // namespace qvtest
