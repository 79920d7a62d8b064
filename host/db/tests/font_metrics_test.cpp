// Font metrics tables: reading them, and line widths in the fonts of data/Fonts.
#include "host/db/font_metrics.h"

#include <gtest/gtest.h>

namespace host::db {
namespace {

TEST(FontMetrics, ReadsTablesAndIgnoresWhatItCannotRead) {
  FontMetrics m = parseFontMetrics(
      "; comment\nfont demo\ndefault 0.7 ; trailing\nwide 1.1\n65 0.9\n300 2\nx 1\n66 -1\n");
  EXPECT_EQ(m.name, "demo");
  EXPECT_DOUBLE_EQ(m.advance('A'), 0.9);
  EXPECT_DOUBLE_EQ(m.advance('B'), 0.7);  // a negative width is dropped
  EXPECT_DOUBLE_EQ(m.advance(0xAC00), 1.1);
}

TEST(FontMetrics, WidthsOfTheInstalledFonts) {
  struct Case {
    const char* text;
    const char* font;
    const char* bigFont;
    double width;  // at height 2, width factor 1
  };
  const Case cases[] = {
      {"AB", "txt", "", 2.4},        {"AB", "TXT.SHX", "", 2.4},  // any spelling of the file
      {"평면", "txt", "", 4},                                     // wide characters one height
      {"il", "romans.shx", "", 1.2},  // narrow letters of the proportional font
      {"MW", "romans", "", 3.8},     {"A1평", "whgtxt", "", 4},  // half-width ASCII, full Hangul
      {"%%uA%%u", "txt", "", 1.2},                               // underline switches take no room
      {"%%d", "txt", "", 1.2},                                   // a degree sign does
      {"AB", "nosuchfont", "", 2.4},                             // the plain model
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.font);
    EXPECT_NEAR(textWidth(c.text, 2, 1, c.font, c.bigFont), c.width, 1e-12);
  }
  EXPECT_LT(textWidth("iiii", 1, 1, "romans"), textWidth("MMMM", 1, 1, "romans"));
  EXPECT_NEAR(textWidth("A평", 1, 0.5, "romans", "whgdtxt.shx"), (0.75 + 1.0) * 0.5, 1e-12);
}

}  // namespace
}  // namespace host::db
