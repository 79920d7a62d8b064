// A drawing file as a block of the working drawing: defined from the file once, a block of
// that name already there used as it stands, and files that cannot give a block refused.
#include "runtime/drawing_block.h"

#include <gtest/gtest.h>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/dxf/dxf_writer.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::db::Database;
using host::db::ObjectId;

// A drawing of one line from the origin to (len, 0).
void writeLineDrawing(const std::filesystem::path& path, double len) {
  Database source;
  ObjectId id;
  source.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d{0, 0, 0},
                                                       host::geom::Point3d{len, 0, 0}),
                      id, source.modelSpaceId());
  ASSERT_EQ(host::dxf::writeDxfFile(source, path), host::ErrorStatus::eOk);
}

std::size_t blockEntities(Database& db, ObjectId block) {
  const auto* record = host::db::objectCast<host::db::BlockTableRecord>(db.peek(block));
  return record ? record->entities().size() : 0;
}

class DrawingBlock : public ::testing::Test {
 protected:
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
};

TEST_F(DrawingBlock, DefinedOnceFromTheFileThenTakenFromTheDrawing) {
  writeLineDrawing(install.root() / "LAMP.dxf", 10);
  // A ".dwg" path reads our ".dxf" beside it, the name found in any case.
  const ObjectId block = qv::blockFromDrawingFile((install.root() / "lamp.DWG").string());
  ASSERT_FALSE(block.isNull());
  EXPECT_EQ(host.db().recordName(block), "lamp");
  EXPECT_EQ(blockEntities(host.db(), block), 1u);

  writeLineDrawing(install.root() / "LAMP.dxf", 99);  // changed on disk: not read again
  EXPECT_EQ(qv::blockFromDrawingFile((install.root() / "LAMP.dxf").string()), block);
}

TEST_F(DrawingBlock, FilesThatGiveNoBlockAreRefused) {
  install.writeFile("BAD.dxf", "0\nSECTION\n");
  EXPECT_TRUE(qv::blockFromDrawingFile((install.root() / "BAD.dxf").string()).isNull());
  EXPECT_TRUE(qv::blockFromDrawingFile((install.root() / "NONE.dxf").string()).isNull());
  EXPECT_TRUE(qv::blockFromDrawingFile("").isNull());

  // A drawing that inserts a block of its own name would make the block insert itself.
  Database source;
  auto record = std::make_unique<host::db::BlockTableRecord>();
  record->setName("SELF");
  const ObjectId inner = host::db::addRecordTo(source, source.blockTableId(), std::move(record));
  ObjectId id;
  source.appendEntity(
      std::make_unique<host::db::Line>(host::geom::Point3d{0, 0, 0}, host::geom::Point3d{1, 0, 0}),
      id, inner);
  source.appendEntity(std::make_unique<host::db::BlockReference>(inner, host::geom::Point3d{}), id,
                      source.modelSpaceId());
  ASSERT_EQ(host::dxf::writeDxfFile(source, install.root() / "SELF.dxf"), host::ErrorStatus::eOk);
  EXPECT_TRUE(qv::blockFromDrawingFile((install.root() / "SELF.dxf").string()).isNull());
  EXPECT_TRUE(host.db().findRecord(Database::kBlockTable, "SELF").isNull());
}

}  // namespace
