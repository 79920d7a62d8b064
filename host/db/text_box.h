// The box a line of text takes in its own frame (insertion point at the origin, no rotation),
// as the textbox service of the LISP and ADS interface answers it.
#pragma once

#include <string_view>

#include "host/base/status.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace host::db {

class Database;
class TextStyleTableRecord;

struct TextBox {
  geom::Point3d lowerLeft, upperRight;
};

// The box of `text` at `height` and `widthFactor` in the style's fonts, slanted by the style's
// obliquing angle (txt and no slant for a null style).
TextBox textBox(std::string_view text, double height, double widthFactor,
                const TextStyleTableRecord* style);

// The box of a text given as an entity data list: (1 . string) is required; (7 . style) else
// TEXTSTYLE, (40 . height) else the style's fixed height else TEXTSIZE, (41 . width factor)
// and (51 . obliquing in radians) else the style's. eInvalidInput without a string, with a
// (0 . kind) other than TEXT or with a height or width factor not above 0; eKeyNotFound for a
// style the drawing lacks.
ErrorStatus textBox(const Database& db, const TypedValues& entity, TextBox& out);

}  // namespace host::db
