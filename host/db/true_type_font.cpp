// The TrueType face of a text style in its "ACAD" extended data.
#include "host/db/true_type_font.h"

#include "host/db/text_style_table_record.h"

namespace host::db {

// Fills a local font first, so out keeps its old contents when the answer is false.
bool trueTypeFontOf(const TextStyleTableRecord& style, TrueTypeFont& out) {
  const TypedValues* values = style.xdata().find("ACAD");
  if (!values) return false;
  TrueTypeFont font;
  bool named = false;
  for (const TypedValue& v : *values) {
    // The first 1000 string is the face and later ones are ignored, while a later 1071 replaces an
    // earlier one.
    if (v.code == 1000 && !named) {
      font.face = v.str();
      named = true;
    } else if (v.code == 1071) {
      const auto flags = static_cast<unsigned>(v.integer());
      font.pitchAndFamily = static_cast<int>(flags & 0xFF);
      font.charset = static_cast<int>((flags >> 8) & 0xFF);
      font.italic = (flags & 0x1000000u) != 0;
      font.bold = (flags & 0x2000000u) != 0;
    }
  }
  if (!named || font.face.empty()) return false;
  out = font;
  return true;
}

void setTrueTypeFont(TextStyleTableRecord& style, const TrueTypeFont& font) {
  if (font.face.empty()) {
    style.xdata().remove("ACAD");
    return;
  }
  // Each byte is masked so it can't spill into its neighbour. Pitch 34, charset 134 and bold give
  // 0x22 | 0x8600 | 0x2000000 = 0x2008622.
  const unsigned flags = static_cast<unsigned>(font.pitchAndFamily & 0xFF) |
                         static_cast<unsigned>(font.charset & 0xFF) << 8 |
                         (font.italic ? 0x1000000u : 0u) | (font.bold ? 0x2000000u : 0u);
  style.xdata().set("ACAD", {{1000, font.face}, {1071, static_cast<int>(flags)}});
}

}  // namespace host::db
