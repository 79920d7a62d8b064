// The THUMBNAILIMAGE section: a picture of the model space written after OBJECTS, read back
// from the file's text, and refused when its sizes do not hold.
#include "host/dxf/thumbnail_section.h"

#include <gtest/gtest.h>

#include "host/db/block_table_record.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/write_warnings.h"
#include "host/render/image.h"

namespace host::dxf {
namespace {

std::string writtenWithRedLine() {
  db::Database db;
  auto line = std::make_unique<db::Line>(geom::Point3d(0, 0, 0), geom::Point3d(1000, 500, 0));
  line->setColorIndex(1);
  db::ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(line), id), ErrorStatus::eOk);
  std::string out;
  EXPECT_EQ(writeDxf(db, out), ErrorStatus::eOk);
  return out;
}

TEST(ThumbnailSection, WrittenAfterObjectsAndReadBack) {
  const std::string out = writtenWithRedLine();
  const std::size_t objects = out.find("  2\nOBJECTS\n");
  const std::size_t thumb = out.find("  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n");
  ASSERT_NE(thumb, std::string::npos);
  EXPECT_GT(thumb, objects);
  EXPECT_EQ(out.substr(out.size() - 8), "  0\nEOF\n");

  std::optional<std::string> dib = readThumbnailSection(out);
  ASSERT_TRUE(dib);
  std::optional<render::Image> image = render::decodeDib(*dib);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kThumbnailWidth);
  EXPECT_EQ(image->height, kThumbnailHeight);
  int red = 0, white = 0;
  for (const render::Rgb& c : image->pixels) {
    red += c == render::Rgb{255, 0, 0};
    white += c == render::Rgb{255, 255, 255};
  }
  EXPECT_GT(red, 100);  // the diagonal, corner to corner of the fitted view
  EXPECT_EQ(red + white, kThumbnailWidth * kThumbnailHeight);
  // Eight bits a pixel: two colours used.
  EXPECT_EQ(render::readDibHeader(*dib)->bitsPerPixel, 8);

  // The section does not disturb reading the drawing back.
  ReadResult read = readDxf(out);
  ASSERT_TRUE(read.db);
  EXPECT_TRUE(read.warnings.empty());
}

void addTo(db::Database& db, const char* kind, const db::TypedValues& groups,
           db::ObjectId block = {}) {
  std::unique_ptr<db::Entity> e = db::makeEntity(kind, groups, &db);
  ASSERT_TRUE(e) << kind;
  db::ObjectId id;
  ASSERT_EQ(db.appendEntity(std::move(e), id, block), ErrorStatus::eOk);
}

db::ObjectId addBlock(db::Database& db, const std::string& name) {
  auto block = std::make_unique<db::BlockTableRecord>();
  block->setName(name);
  return db::addRecordTo(db, db.blockTableId(), std::move(block));
}

// Small drawings that draw billions of entities: the save finishes with the drawing whole and
// the preview left out, and says so, instead of taking all the memory there is.
TEST(ThumbnailSection, LeftOutWithAWarningWhenTheDrawingDrawsTooMuch) {
  db::Database grid;
  addTo(grid, "LINE", {{10, geom::Point3d(0, 0, 0)}, {11, geom::Point3d(1, 0, 0)}},
        addBlock(grid, "CELL"));
  addTo(
      grid, "MINSERT",
      {{2, "CELL"}, {10, geom::Point3d(0, 0, 0)}, {70, 32767}, {71, 32767}, {44, 2.0}, {45, 2.0}});
  addTo(grid, "LINE", {{10, geom::Point3d(0, 0, 0)}, {11, geom::Point3d(5, 5, 0)}});

  // Seven levels, each inserting the one below ten times: ten million lines.
  db::Database nested;
  addTo(nested, "LINE", {{10, geom::Point3d(0, 0, 0)}, {11, geom::Point3d(1, 0, 0)}},
        addBlock(nested, "L0"));
  for (int level = 1; level <= 7; ++level) {
    db::ObjectId block = addBlock(nested, "L" + std::to_string(level));
    for (int i = 0; i < 10; ++i)
      addTo(nested, "INSERT",
            {{2, "L" + std::to_string(level - 1)}, {10, geom::Point3d(i * 2, level, 0)}}, block);
  }
  addTo(nested, "INSERT", {{2, "L7"}, {10, geom::Point3d(0, 0, 0)}});

  for (const db::Database* db : {&grid, &nested}) {
    std::string out;
    ASSERT_EQ(writeDxf(*db, out), ErrorStatus::eOk);
    const std::vector<std::string> warnings = lastWriteWarnings();
    EXPECT_FALSE(readThumbnailSection(out));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Preview picture left out of the file: Picture cut short"))
        << warnings[0];
    ReadResult read = readDxf(out);
    ASSERT_TRUE(read.db);
    EXPECT_EQ(read.db->modelSpaceEntities().size(), db->modelSpaceEntities().size());
  }
}

TEST(ThumbnailSection, RefusedWhenItsSizesDoNotHold) {
  const std::string good = "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n3\n310\nA0B1C2\n  0\nENDSEC\n";
  ASSERT_TRUE(readThumbnailSection(good));
  EXPECT_EQ(*readThumbnailSection(good), "\xA0\xB1\xC2");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"count larger than the data", "  2\nTHUMBNAILIMAGE\n 90\n4\n310\nA0B1C2\n  0\nENDSEC\n"},
      {"data beyond the count", "  2\nTHUMBNAILIMAGE\n 90\n2\n310\nA0B1C2\n  0\nENDSEC\n"},
      {"count beyond the limit", "  2\nTHUMBNAILIMAGE\n 90\n99999999999\n310\nA0\n  0\nENDSEC\n"},
      {"negative count", "  2\nTHUMBNAILIMAGE\n 90\n-3\n310\nA0B1C2\n  0\nENDSEC\n"},
      {"odd hex", "  2\nTHUMBNAILIMAGE\n 90\n2\n310\nA0B\n  0\nENDSEC\n"},
      {"not hex", "  2\nTHUMBNAILIMAGE\n 90\n1\n310\nZZ\n  0\nENDSEC\n"},
      {"no data", "  2\nTHUMBNAILIMAGE\n  0\nENDSEC\n"},
      {"the name as a text value", "  1\nTHUMBNAILIMAGE\n 90\n1\n310\nA0\n"},
      {"no section", "  0\nEOF\n"},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(readThumbnailSection(c.text)) << c.what;
}

}  // namespace
}  // namespace host::dxf
