// PURGE removes what nothing refers to, by kind and name, with or without asking each time.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using db::ObjectId;
using geom::Point3d;

class PurgeTest : public ::testing::Test {
 protected:
  PurgeTest() {
    registerHostCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    db::Database& d = db();
    for (const char* name : {"A1", "A2", "B1"}) {
      auto layer = std::make_unique<db::LayerTableRecord>();
      layer->setName(name);
      layer->setLinetypeId(d.continuousLinetype());
      db::addRecordTo(d, d.layerTableId(), std::move(layer));
    }
    auto line = std::make_unique<db::Line>(Point3d(0, 0), Point3d(1, 1));
    line->setLayer(d.findRecord(db::Database::kLayerTable, "A2"));
    ObjectId id;
    d.appendEntity(std::move(line), id);

    for (const char* name : {"T1", "T2"}) {
      auto style = std::make_unique<db::TextStyleTableRecord>();
      style->setName(name);
      db::addRecordTo(d, d.textStyleTableId(), std::move(style));
    }
    auto text = std::make_unique<db::Text>();
    text->setTextString("거실");
    text->setTextStyle(d.findRecord(db::Database::kTextStyleTable, "T2"));
    d.appendEntity(std::move(text), id);

    for (const char* name : {"USED", "UNUSED"}) {
      auto block = std::make_unique<db::BlockTableRecord>();
      block->setName(name);
      ObjectId b = db::addRecordTo(d, d.blockTableId(), std::move(block));
      d.appendEntity(std::make_unique<db::Line>(Point3d(0, 0), Point3d(5, 0)), id, b);
    }
    d.appendEntity(std::make_unique<db::BlockReference>(
                       d.findRecord(db::Database::kBlockTable, "USED"), Point3d(9, 9)),
                   id);
  }

  db::Database& db() { return session_.currentDocument()->database(); }
  bool has(db::Database::TableIndex t, const char* name) {
    return !db().findRecord(t, name).isNull();
  }
  bool run(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input_.push(a);
    return session_.run();
  }

  editor::Session session_;
  editor::QueueInput input_;
};

TEST_F(PurgeTest, ModuleSequencesPurgeOnlyWhatNothingUses) {
  ASSERT_TRUE(run({"_.purge", "_la", "A*", "_n"}));
  EXPECT_FALSE(has(db::Database::kLayerTable, "A1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "A2"));  // a line is on it
  EXPECT_TRUE(has(db::Database::kLayerTable, "B1"));  // not named
  EXPECT_TRUE(has(db::Database::kLayerTable, "0"));

  ASSERT_TRUE(run({"purge", "ST", "*", "N"}));
  EXPECT_FALSE(has(db::Database::kTextStyleTable, "T1"));
  EXPECT_TRUE(has(db::Database::kTextStyleTable, "T2"));
  EXPECT_TRUE(has(db::Database::kTextStyleTable, "STANDARD"));

  ASSERT_TRUE(run({"_.purge", "_b", "*", "_n"}));
  EXPECT_FALSE(has(db::Database::kBlockTable, "UNUSED"));
  EXPECT_TRUE(has(db::Database::kBlockTable, "USED"));
  EXPECT_TRUE(has(db::Database::kBlockTable, "*Model_Space"));
  EXPECT_NE(session_.transcript().text().find("Deleting block \"UNUSED\"."), std::string::npos);
}

TEST_F(PurgeTest, VerifyAsksForEachName) {
  ASSERT_TRUE(run({"purge", "LA", "*", "Y", "Y", "N"}));
  EXPECT_FALSE(has(db::Database::kLayerTable, "A1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "B1"));
  EXPECT_NE(session_.transcript().text().find("Purge layer \"B1\"? <N>"), std::string::npos);
}

TEST_F(PurgeTest, AllRemovesWhatAPurgedBlockLeftUnused) {
  // A layer used only inside the unused block goes once the block has gone.
  ObjectId block = db().findRecord(db::Database::kBlockTable, "UNUSED");
  auto inner = std::make_unique<db::Line>(Point3d(0, 0), Point3d(0, 5));
  inner->setLayer(db().findRecord(db::Database::kLayerTable, "B1"));
  ObjectId id;
  db().appendEntity(std::move(inner), id, block);
  ASSERT_TRUE(run({"-purge", "a", "*", "n"}));
  EXPECT_FALSE(has(db::Database::kBlockTable, "UNUSED"));
  EXPECT_FALSE(has(db::Database::kLayerTable, "B1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "A2"));
}

}  // namespace
}  // namespace host::commands
