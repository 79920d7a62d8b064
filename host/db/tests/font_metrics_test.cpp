// Font metrics tables: reading them, and line widths in the fonts of data/Fonts.
#include "host/db/font_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/db/database.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"

namespace host::db {
namespace {

ObjectId addStyle(Database& db, const char* name, const char* font, const char* bigFont = "",
                  double height = 0, double widthFactor = 1, double oblique = 0) {
  auto record = std::make_unique<TextStyleTableRecord>();
  record->setName(name);
  record->setFileName(font);
  record->setBigFontFileName(bigFont);
  record->setTextSize(height);
  record->setWidthFactor(widthFactor);
  record->setObliqueAngle(oblique);
  return addRecordTo(db, db.textStyleTableId(), std::move(record));
}

// The width of a text entity's box once appended in the style.
double entityWidth(Database& db, const char* styleName, const char* text, double widthFactor = 1) {
  auto t = std::make_unique<Text>(geom::Point3d{0, 0, 0}, text, 2);
  t->setWidthFactor(widthFactor);
  Text* raw = t.get();
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(t), id), ErrorStatus::eOk);
  if (styleName) raw->setTextStyle(db.findRecord(Database::kTextStyleTable, styleName));
  geom::Extents3d box;
  EXPECT_TRUE(raw->extents(box));
  return box.max().x - box.min().x;
}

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
      {"AB", "txt", "", 2.4},
      {"AB", "TXT.SHX", "", 2.4},     // any spelling of the file
      {"평면", "txt", "", 4},         // wide characters one height
      {"il", "romans.shx", "", 1.2},  // narrow letters of the proportional font
      {"MW", "romans", "", 3.8},
      {"A1평", "whgtxt", "", 4},                 // half-width ASCII, full Hangul
      {"%%uA%%u", "txt", "", 1.2},               // underline switches take no room
      {"%%d", "txt", "", 1.2},                   // a degree sign does
      {"AB", "nosuchfont", "", 2.4},             // measured as txt
      {"il", "Arial.ttf", "", 2.4},              // a TrueType face: txt too
      {"il", "C:\\Fonts\\ROMANS.SHX", "", 1.2},  // a path, any case
      {"A평", "romans", "WHGDTXT", 3.5},         // big font gives the wide characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.font);
    EXPECT_NEAR(textWidth(c.text, 2, 1, c.font, c.bigFont), c.width, 1e-12);
  }
  EXPECT_LT(textWidth("iiii", 1, 1, "romans"), textWidth("MMMM", 1, 1, "romans"));
  EXPECT_NEAR(textWidth("A평", 1, 0.5, "romans", "whgdtxt.shx"), (0.75 + 1.0) * 0.5, 1e-12);
}

TEST(FontMetrics, UnknownFontsTakeTheTxtTable) {
  EXPECT_EQ(fontMetrics("굴림").name, "txt");
  EXPECT_EQ(fontMetrics("romans.shx").name, "romans");
}

// A text's box follows its style's font, big font and width factor.
TEST(FontMetrics, TextEntitiesMeasureInTheirStyle) {
  Database db;
  addStyle(db, "R", "romans.shx");
  addStyle(db, "K", "whgtxt.shx", "whgdtxt.shx");
  addStyle(db, "TT", "맑은 고딕");
  EXPECT_NEAR(entityWidth(db, nullptr, "il"), 2.4, 1e-12);  // STANDARD: txt
  EXPECT_NEAR(entityWidth(db, "R", "il"), 1.2, 1e-12);
  EXPECT_NEAR(entityWidth(db, "R", "il", 0.5), 0.6, 1e-12);
  EXPECT_NEAR(entityWidth(db, "K", "A1평"), 4, 1e-12);
  EXPECT_NEAR(entityWidth(db, "TT", "il"), 2.4, 1e-12);
  EXPECT_NEAR(estimateTextWidth("il", 2, 1), 2.4, 1e-12);  // the plain estimate stays txt
}

TEST(FontMetrics, TextBoxOfAnEntityList) {
  Database db;
  addStyle(db, "R", "romans.shx", "", 0, 0.5);
  addStyle(db, "FIXED", "txt", "", 3, 1, std::atan(0.5));
  db.header().set("TEXTSIZE", TypedValue(40, 4.0));
  struct Case {
    const char* name;
    TypedValues list;
    double left, right, top;
  };
  const Case cases[] = {
      {"current style and TEXTSIZE", {{0, "TEXT"}, {1, "AB"}}, 0, 4.8, 4},
      {"style's width factor", {{1, "il"}, {7, "r"}}, 0, 1.2, 4},
      {"height and width factor given", {{1, "il"}, {7, "R"}, {40, 2.0}, {41, 2.0}}, 0, 2.4, 2},
      {"fixed height, slanted", {{1, "AB"}, {7, "FIXED"}}, 0, 3.6 + 1.5, 3},
      {"slant given", {{1, "AB"}, {7, "FIXED"}, {51, -std::atan(0.5)}}, -1.5, 3.6, 3},
      {"empty string", {{1, ""}}, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBox box;
    ASSERT_EQ(textBox(db, c.list, box), ErrorStatus::eOk);
    EXPECT_NEAR(box.lowerLeft.x, c.left, 1e-12);
    EXPECT_EQ(box.lowerLeft.y, 0);
    EXPECT_NEAR(box.upperRight.x, c.right, 1e-12);
    EXPECT_NEAR(box.upperRight.y, c.top, 1e-12);
  }
  db.header().set("TEXTSTYLE", TypedValue(7, "R"));
  TextBox box;
  ASSERT_EQ(textBox(db, {{1, "il"}}, box), ErrorStatus::eOk);
  EXPECT_NEAR(box.upperRight.x, 1.2, 1e-12);

  EXPECT_EQ(textBox(db, {{0, "TEXT"}}, box), ErrorStatus::eInvalidInput);
  EXPECT_EQ(textBox(db, {{0, "LINE"}, {1, "A"}}, box), ErrorStatus::eInvalidInput);
  EXPECT_EQ(textBox(db, {{1, "A"}, {40, 0.0}}, box), ErrorStatus::eInvalidInput);
  EXPECT_EQ(textBox(db, {{1, "A"}, {7, "NONE"}}, box), ErrorStatus::eKeyNotFound);
}

}  // namespace
}  // namespace host::db
