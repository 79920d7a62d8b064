// The face pictures draw their texts in, and the widths of texts in it, read from its font file,
// so that a text is drawn as wide as the drawing's fonts measure it whatever face shows it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/geom/point.h"

namespace host::render {

// Installed with the host (fonts-nanum): Hangul and Latin in one face.
inline constexpr char kPictureFontFamily[] = "NanumGothic";
// A drawing's text height is the height of its capitals; the face's em, whose capitals stand
// about 0.7 of it high, is drawn this many heights tall.
inline constexpr double kEmPerCapHeight = 1.4;

// The advance width of a line (UTF-8) in ems of the face the system gives for the family;
// nullopt when no font file can be found or read.
std::optional<double> pictureFaceWidth(std::string_view utf8);

// A glyph of the picture face in ems, y up from the baseline: its outline as closed rings
// (curves flattened; filled by the non-zero rule), its advance and the rings' box.
struct PictureGlyph {
  std::vector<std::vector<geom::Point2d>> rings;
  double advance = 0;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The glyph of a code point, kept for the program's life (a character the face lacks has no
// rings); null when no font file can be found or read.
const PictureGlyph* pictureFaceGlyph(char32_t codePoint);

}  // namespace host::render
