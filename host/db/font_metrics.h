// Text widths from font metrics tables (data/Fonts/<font>.fm): per-character advance widths
// of the ASCII range in units of the text height, one width for the other characters of a
// font and one for Hangul and CJK ("wide"). A line is as wide as the sum of its characters'
// advances times the height and the width factor; a big font gives the wide characters.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace host::db {

struct FontMetrics {
  std::string name;
  std::array<double, 128> ascii{};  // 0: not in the table, the default applies
  double fallback = 0.6;            // other characters
  double wide = 1.0;                // Hangul and CJK
  double advance(std::uint32_t codePoint) const;
};

// QV_FONTS_DIR, else Fonts beside QV_SUPPORT_DIR, else the program's "Fonts" data folder
// (host::os::programDataFolder).
std::filesystem::path fontsFolder();

// Reads "font NAME", "default W", "wide W" and "CODE W" lines (";" starts a comment).
FontMetrics parseFontMetrics(std::string_view text);

// The metrics of a font named as a style names it ("romans.shx", "TXT", a path); read once.
// A font without a table (a TrueType face, an unknown file) measures as txt; without a txt
// table, the plain model: 0.6 for every character, 1.0 for wide ones.
const FontMetrics& fontMetrics(std::string_view font);

// Width of a line of text (UTF-8, "%%" codes) at `height` and `widthFactor`; `bigFont` (may be
// empty) gives the widths of the wide characters.
double textWidth(std::string_view utf8, double height, double widthFactor, std::string_view font,
                 std::string_view bigFont = {});

}  // namespace host::db
