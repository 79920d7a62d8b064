// Font metrics tables: reading them, and line widths in the fonts of data/Fonts.
#include "host/db/font_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/db/database.h"
#include "host/db/mtext.h"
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

// An MTEXT's layout measures its lines in its style's fonts; the box is the reference width wide
// when one is set, anchored by the attachment, its corners turned with the text.
TEST(FontMetrics, MTextLayoutInItsStyle) {
  Database db;
  const ObjectId romans = addStyle(db, "R", "romans.shx");
  auto m = std::make_unique<MText>(geom::Point3d{100, 200, 0}, "il\\Pilil", 2);
  m->setTextStyle(romans);
  MText* raw = m.get();
  ObjectId id;
  ASSERT_EQ(db.appendEntity(std::move(m), id), ErrorStatus::eOk);
  raw->setContents("il\\Pilil");
  MTextLayout layout;
  ASSERT_TRUE(raw->layout(layout));
  EXPECT_NEAR(layout.actualWidth, 2.4, 1e-12);  // the wider line, in romans
  EXPECT_NEAR(layout.actualHeight, 2 + 10.0 / 3, 1e-12);
  const geom::Point3d top[] = {{100, 200, 0}, {102.4, 200, 0}};
  EXPECT_NEAR(layout.boundingPoints[0].x, top[0].x, 1e-9);
  EXPECT_NEAR(layout.boundingPoints[1].x, top[1].x, 1e-9);
  EXPECT_NEAR(layout.boundingPoints[3].y, 200 - layout.actualHeight, 1e-9);

  // Bottom right of a reference width of 10, turned a quarter: the box runs from the location
  // back along +Y (the text's X) and out along +X (up the text).
  raw->setWidth(10);
  raw->setAttachment(MText::kBottomRight);
  raw->setRotation(std::acos(0.0));
  ASSERT_TRUE(raw->layout(layout));
  EXPECT_NEAR(layout.actualWidth, 2.4, 1e-12);
  const geom::Point3d corners[] = {{100 - layout.actualHeight, 190, 0},
                                   {100 - layout.actualHeight, 200, 0},
                                   {100, 190, 0},
                                   {100, 200, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(layout.boundingPoints[i].x, corners[i].x, 1e-9);
    EXPECT_NEAR(layout.boundingPoints[i].y, corners[i].y, 1e-9);
  }
  raw->setContents("");
  EXPECT_FALSE(raw->layout(layout));
}

// A TEXT made without a style or a height takes TEXTSTYLE and TEXTSIZE, or the fixed height of
// the style; what it was given stays.
TEST(FontMetrics, TextDefaultsFromTheDrawing) {
  Database db;
  const ObjectId romans = addStyle(db, "R", "romans.shx");
  const ObjectId fixed = addStyle(db, "FIXED", "txt", "", 3);
  db.header().set("TEXTSIZE", TypedValue(40, 4.0));
  db.header().set("TEXTSTYLE", TypedValue(7, "R"));
  Text plain;
  plain.setTextDefaults(db);
  EXPECT_EQ(plain.textStyle(), romans);
  EXPECT_EQ(plain.height(), 4.0);

  Text given(geom::Point3d{}, "a", 7);
  given.setTextStyle(fixed);
  given.setTextDefaults(db);
  EXPECT_EQ(given.textStyle(), fixed);
  EXPECT_EQ(given.height(), 7.0);

  db.header().set("TEXTSTYLE", TypedValue(7, "FIXED"));
  Text onFixed;
  onFixed.setTextDefaults(db);
  EXPECT_EQ(onFixed.height(), 3.0);
}

}  // namespace
}  // namespace host::db
