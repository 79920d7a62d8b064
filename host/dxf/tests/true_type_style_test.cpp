// A text style's TrueType face and a text's raw code page 949 bytes come back from a DXF file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/database.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/os/codepage.h"
#include "host/os/raw_bytes.h"

namespace host::dxf {
namespace {

TEST(TrueTypeStyle, TheFaceAndRawBytesSurviveARoundTrip) {
  db::Database db;
  const db::ObjectId standard = db.findRecord(db::Database::kTextStyleTable, "STANDARD");
  db::TextStyleTableRecord* style = nullptr;
  ASSERT_EQ(db.open(style, standard, db::OpenMode::kForWrite), ErrorStatus::eOk);
  db::TrueTypeFont font;
  EXPECT_FALSE(db::trueTypeFontOf(*style, font));
  const db::TrueTypeFont face{"굴림", true, false, 129, 34};
  style->setFileName("굴림");
  style->setBigFontFileName("");
  db::setTrueTypeFont(*style, face);
  style->close();
  // A combination code's lead byte that code page 949 has no character for, then a syllable.
  const std::string raw = host::os::cp949ToUtf8Raw("\xD9\x31\xB0\xA1");
  db::ObjectId id;
  ASSERT_EQ(db.appendEntity(std::make_unique<db::Text>(geom::Point3d(), raw, 2.5), id),
            ErrorStatus::eOk);

  std::string text;
  ASSERT_EQ(writeDxf(db, text), ErrorStatus::eOk);
  ReadResult read = readDxf(text);
  ASSERT_FALSE(read.error);
  const auto* back = dynamic_cast<const db::TextStyleTableRecord*>(
      read.db->peek(read.db->findRecord(db::Database::kTextStyleTable, "STANDARD")));
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(db::trueTypeFontOf(*back, font));
  EXPECT_EQ(font, face);
  EXPECT_EQ(back->fileName(), "굴림");
  const auto* t = dynamic_cast<const db::Text*>(read.db->peek(read.db->modelSpaceEntities().at(0)));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->textString(), raw);

  ASSERT_EQ(read.db->open(style, read.db->findRecord(db::Database::kTextStyleTable, "STANDARD"),
                          db::OpenMode::kForWrite),
            ErrorStatus::eOk);
  db::setTrueTypeFont(*style, {});
  EXPECT_FALSE(db::trueTypeFontOf(*style, font));
  style->close();
}

}  // namespace
}  // namespace host::dxf
