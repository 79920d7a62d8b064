// A text style's TrueType face as drawings file it: extended data of the application "ACAD" on
// the style record, the face name (1000) and a word of flags (1071) holding the pitch and family
// in its low byte, the character set in the next, italic 0x1000000 and bold 0x2000000.
#pragma once

#include <string>

namespace host::db {

class TextStyleTableRecord;

struct TrueTypeFont {
  std::string face;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  friend bool operator==(const TrueTypeFont&, const TrueTypeFont&) = default;
};

// False when the record holds no face.
bool trueTypeFontOf(const TextStyleTableRecord& style, TrueTypeFont& out);
// Sets the face (the record must be open for write); an empty face removes it.
void setTrueTypeFont(TextStyleTableRecord& style, const TrueTypeFont& font);

}  // namespace host::db
