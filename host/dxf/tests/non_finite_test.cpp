// Numbers that overflow (a block at scale 1e308, a text 1e308 high): the file written must read
// back, so no infinite value is written and the reader takes infinite extents from others.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/entity_copy.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/write_warnings.h"

namespace host::dxf {
namespace {

using geom::Point3d;

constexpr double kInf = std::numeric_limits<double>::infinity();

void addEntity(db::Database& db, const char* kind, const db::TypedValues& groups,
               db::ObjectId block = {}) {
  std::unique_ptr<db::Entity> e = db::makeEntity(kind, groups, &db);
  ASSERT_TRUE(e) << kind;
  db::ObjectId id;
  ASSERT_EQ(db.appendEntity(std::move(e), id, block), ErrorStatus::eOk);
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(NonFiniteNumbers, HugeScalesSaveWithTheExtentsOfTheRestAndReadBack) {
  db::Database db;
  auto block = std::make_unique<db::BlockTableRecord>();
  block->setName("B");
  db::ObjectId blockId = db::addRecordTo(db, db.blockTableId(), std::move(block));
  addEntity(db, "LINE", {{10, Point3d(0, 0, 0)}, {11, Point3d(10, 10, 0)}}, blockId);
  addEntity(db, "LINE", {{10, Point3d(-5, 2, 0)}, {11, Point3d(10, 20, 3)}});
  addEntity(db, "INSERT",
            {{2, "B"}, {10, Point3d(0, 0, 0)}, {41, 1e308}, {42, 1e308}, {43, 1e308}});
  addEntity(db, "TEXT", {{10, Point3d(0, 0, 0)}, {40, 1e308}, {1, "HUGE"}});

  std::string out;
  ASSERT_EQ(writeDxf(db, out), ErrorStatus::eOk);
  const std::vector<std::string> warnings = lastWriteWarnings();
  EXPECT_FALSE(has(out, "inf")) << "no infinite value written";
  EXPECT_TRUE(has(out, "  9\n$EXTMAX\n 10\n10.0\n 20\n20.0\n 30\n3.0\n"));
  ReadResult read = readDxf(out);
  ASSERT_TRUE(read.db) << (read.error ? read.error->text() : "");
  EXPECT_EQ(read.db->modelSpaceEntities().size(), 3u);
}

TEST(NonFiniteNumbers, AnInfiniteHeaderValueIsLeftOutAndSaid) {
  db::Database db;
  addEntity(db, "LINE", {{10, Point3d(0, 0, 0)}, {11, Point3d(1, 1, 0)}});
  ASSERT_EQ(db.header().set("TEXTSIZE", db::TypedValue(40, kInf)), ErrorStatus::eOk);
  std::string out;
  ASSERT_EQ(writeDxf(db, out), ErrorStatus::eOk);
  const std::vector<std::string> warnings = lastWriteWarnings();
  EXPECT_FALSE(has(out, "inf"));
  EXPECT_FALSE(has(out, "$TEXTSIZE"));
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "Header variable $TEXTSIZE left out: it is not a finite number."});
  ReadResult read = readDxf(out);
  ASSERT_TRUE(read.db) << (read.error ? read.error->text() : "");
  EXPECT_EQ(read.db->modelSpaceEntities().size(), 1u);
}

// Another writer's file with infinite extents opens with a warning; an infinite value the
// drawing needs still refuses the file, naming its line.
TEST(NonFiniteNumbers, TheReaderTakesInfiniteExtentsWithAWarningOnly) {
  const std::string extents =
      "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMAX\n 10\ninf\n 20\n1.0\n 30\n0.0\n"
      "  9\n$EXTMIN\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      " 11\n1.0\n 21\n1.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  ReadResult read = readDxf(extents);
  ASSERT_TRUE(read.db) << (read.error ? read.error->text() : "");
  EXPECT_EQ(read.db->modelSpaceEntities().size(), 1u);
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_TRUE(has(read.warnings[0], "$EXTMAX")) << read.warnings[0];

  std::string size = extents;
  const std::string point = "$EXTMAX\n 10\ninf\n 20\n1.0\n 30\n0.0";
  size.replace(size.find(point), point.size(), "$TEXTSIZE\n 40\ninf");
  read = readDxf(size);
  EXPECT_FALSE(read.db);
}

}  // namespace
}  // namespace host::dxf
