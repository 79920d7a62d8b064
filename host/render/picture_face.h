// The face pictures draw their texts in, and the widths of texts in it, read from its font file,
// so that a text is drawn as wide as the drawing's fonts measure it whatever face shows it.
#pragma once

#include <optional>
#include <string_view>

namespace host::render {

// Installed with the host (fonts-nanum): Hangul and Latin in one face.
inline constexpr char kPictureFontFamily[] = "NanumGothic";

// The advance width of a line (UTF-8) in ems of the face the system gives for the family;
// nullopt when no font file can be found or read.
std::optional<double> pictureFaceWidth(std::string_view utf8);

}  // namespace host::render
