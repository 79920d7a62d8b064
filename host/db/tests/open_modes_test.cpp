#include <gtest/gtest.h>

#include "host/base/abort.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/db/undo_journal.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

ObjectId appendLine(Database& db, Point3d a, Point3d b) {
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::make_unique<Line>(a, b), id), ErrorStatus::eOk);
  return id;
}

TEST(OpenModes, RefusalsTheModulesRelyOn) {
  Database db;
  ObjectId id = appendLine(db, {0, 0}, {10, 0});

  DbObject* obj = nullptr;
  EXPECT_EQ(db.openObject(obj, ObjectId(), OpenMode::kForRead), ErrorStatus::eNullObjectId);
  EXPECT_EQ(obj, nullptr);

  Line* reader = nullptr;
  ASSERT_EQ(db.open(reader, id, OpenMode::kForRead), ErrorStatus::eOk);
  Line* writer = nullptr;
  EXPECT_EQ(db.open(writer, id, OpenMode::kForWrite), ErrorStatus::eWasOpenForRead);
  Line* second = nullptr;
  EXPECT_EQ(db.open(second, id, OpenMode::kForRead), ErrorStatus::eOk);
  second->close();
  reader->close();

  ASSERT_EQ(db.open(writer, id, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(db.open(reader, id, OpenMode::kForRead), ErrorStatus::eWasOpenForWrite);
  writer->close();

  LayerTableRecord* wrongClass = nullptr;
  EXPECT_EQ(db.open(wrongClass, id, OpenMode::kForRead), ErrorStatus::eNotThatKindOfClass);
  EXPECT_EQ(wrongClass, nullptr);
  // The refused open left nothing open behind it.
  ASSERT_EQ(db.open(writer, id, OpenMode::kForWrite), ErrorStatus::eOk);
  writer->close();
}

TEST(OpenModes, LockedLayerRefusesWriting) {
  Database db;
  ObjectId id = appendLine(db, {0, 0}, {10, 0});
  LayerTableRecord* layer = nullptr;
  ASSERT_EQ(db.open(layer, db.layerZero(), OpenMode::kForWrite), ErrorStatus::eOk);
  layer->setLocked(true);
  layer->close();

  Line* line = nullptr;
  EXPECT_EQ(db.open(line, id, OpenMode::kForWrite), ErrorStatus::eEntityInLockedLayer);
  ASSERT_EQ(db.open(line, id, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(line->upgradeOpen(), ErrorStatus::eEntityInLockedLayer);
  line->close();
}

TEST(OpenModes, EraseAndUnerase) {
  Database db;
  ObjectId id = appendLine(db, {0, 0}, {10, 0});
  Line* line = nullptr;
  ASSERT_EQ(db.open(line, id, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(line->erase(), ErrorStatus::eOk);
  line->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(db.open(line, id, OpenMode::kForRead), ErrorStatus::eWasErased);
  ASSERT_EQ(db.open(line, id, OpenMode::kForWrite, true), ErrorStatus::eOk);
  EXPECT_EQ(line->erase(false), ErrorStatus::eOk);
  line->close();
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(db.lastEntity(), id);
}

TEST(OpenModes, FailedCloseGoesToTheAbortRoutine) {
  Database db;
  ObjectId id = appendLine(db, {0, 0}, {10, 0});
  Line* line = nullptr;
  ASSERT_EQ(db.open(line, id, OpenMode::kForRead), ErrorStatus::eOk);
  line->close();
  std::string seen;
  auto old = setAbortHandler([&](const std::string& m) {
    seen = m;
    throw std::runtime_error(m);
  });
  EXPECT_THROW(line->close(), std::runtime_error);
  setAbortHandler(old);
  EXPECT_EQ(seen, "Failed AcDbObject::close()");
}

TEST(Undo, RestoresExactlyAndKeepsIdsValid) {
  Database db;
  ObjectId keep = appendLine(db, {0, 0}, {10, 0});
  db.undo().beginGroup();
  ObjectId added = appendLine(db, {5, 5}, {6, 6});
  Line* line = nullptr;
  ASSERT_EQ(db.open(line, keep, OpenMode::kForWrite), ErrorStatus::eOk);
  line->setEndPoint({20, 0});
  line->close();
  ASSERT_EQ(db.open(line, keep, OpenMode::kForWrite), ErrorStatus::eOk);
  line->erase();
  line->close();
  db.undo().endGroup();

  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  EXPECT_FALSE(added.isValid());
  ASSERT_EQ(db.open(line, keep, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(line->endPoint(), Point3d(10, 0));
  line->close();
  EXPECT_EQ(db.modelSpaceEntities(), std::vector<ObjectId>{keep});
  EXPECT_EQ(db.spatialIndex().size(), 1u);
  EXPECT_EQ(db.lastEntity(), keep);
}

}  // namespace
