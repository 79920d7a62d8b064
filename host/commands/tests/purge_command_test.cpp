// PURGE removes what nothing refers to, by kind and name, with or without asking each time.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using db::ObjectId;
using geom::Point3d;

class PurgeTest : public ::testing::Test {
 protected:
  // Builds pairs of one used and one unused record, so that a purge has something to take and
  // something to leave: A2, T2 and USED are referred to, while A1, T1 and UNUSED are not. B1 is a
  // further unused layer whose name falls outside the pattern A*.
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

    // Both blocks hold a line, so having contents does not count as being used. Only the reference
    // inserted below sets USED apart.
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
  // The answers are queued first and the session then runs on them. Answers left over by one call
  // would be read by the next, so each sequence has to use up exactly what its command asks for.
  bool run(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input_.push(a);
    return session_.run();
  }

  editor::Session session_;
  editor::QueueInput input_;
};

TEST_F(PurgeTest, ModuleSequencesPurgeOnlyWhatNothingUses) {
  // A* matches both A1 and A2, so A2 survives because of its line and not because of the pattern.
  // The closing "_n" turns off the question for each name.
  ASSERT_TRUE(run({"_.purge", "_la", "A*", "_n"}));
  EXPECT_FALSE(has(db::Database::kLayerTable, "A1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "A2"));  // a line is on it
  EXPECT_TRUE(has(db::Database::kLayerTable, "B1"));  // not named
  EXPECT_TRUE(has(db::Database::kLayerTable, "0"));

  // The same command also takes its options without the underscore and in capitals. With the
  // pattern * it is use, or being a standard record, that keeps a style.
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

TEST_F(PurgeTest, ScriptedCallsOfEachKindByName) {
  // 5.151: "_.purge" kind name "_n" for layers, blocks, linetypes, text styles and dimension
  // styles; 11.111: "purge" "ST" "*" "N".
  db::Database& d = db();
  for (const char* name : {"LT1", "LT2"}) {
    auto linetype = std::make_unique<db::LinetypeTableRecord>();
    linetype->setName(name);
    db::addRecordTo(d, d.linetypeTableId(), std::move(linetype));
  }
  // This line refers to LT2, so the pattern LT* in the linetype case may take only LT1.
  auto line = std::make_unique<db::Line>(Point3d(0, 0), Point3d(2, 2));
  line->setLinetype(d.findRecord(db::Database::kLinetypeTable, "LT2"));
  ObjectId id;
  d.appendEntity(std::move(line), id);
  auto dimStyle = std::make_unique<db::DimStyleTableRecord>();
  dimStyle->setName("D1");
  db::addRecordTo(d, d.dimStyleTableId(), std::move(dimStyle));

  struct Case {
    std::vector<const char*> answers;
    db::Database::TableIndex table;
    const char* gone;
    const char* kept;
  };
  // The cases run in order on one drawing, and what one purges stays purged. T1 goes in the
  // fourth, so the last case mainly shows that a call with the pattern * returns RTNORM and leaves
  // T2 alone.
  const Case cases[] = {
      {{"_.purge", "_la", "A1", "_n"}, db::Database::kLayerTable, "A1", "A2"},
      {{"_.purge", "_b", "UNUSED", "_n"}, db::Database::kBlockTable, "UNUSED", "USED"},
      {{"_.purge", "_lt", "LT*", "_n"}, db::Database::kLinetypeTable, "LT1", "LT2"},
      {{"_.purge", "_st", "T1", "_n"}, db::Database::kTextStyleTable, "T1", "STANDARD"},
      {{"_.purge", "_d", "D1", "_n"}, db::Database::kDimStyleTable, "D1", "STANDARD"},
      {{"purge", "ST", "*", "N"}, db::Database::kTextStyleTable, "T1", "T2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers[1]);
    std::vector<editor::InputToken> tokens;
    for (const char* a : c.answers)
      tokens.push_back(editor::InputToken::typed(a));
    int rc = 0;
    // The command is called from inside another command, as a module would do it. The lambda holds
    // tokens and rc by reference, and both live for one pass of the loop, so CALL has to run
    // within the same pass.
    session_.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] {
      rc = session_.command(tokens);
      // When the call returns, the whole sequence must have been taken, with no command left
      // waiting for answers.
      EXPECT_FALSE(session_.commandCalls().pending());
    });
    ASSERT_TRUE(run({"CALL"}));
    EXPECT_EQ(rc, RTNORM);
    EXPECT_FALSE(has(c.table, c.gone));
    EXPECT_TRUE(has(c.table, c.kept));
  }
}

TEST_F(PurgeTest, VerifyAsksForEachName) {
  // The first Y asks for verification, and the next two answers go to A1 and B1. A2 is in use and
  // gets no question, so two answers are enough. The refused B1 stays.
  ASSERT_TRUE(run({"purge", "LA", "*", "Y", "Y", "N"}));
  EXPECT_FALSE(has(db::Database::kLayerTable, "A1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "B1"));
  EXPECT_NE(session_.transcript().text().find("Purge layer \"B1\"? <N>"), std::string::npos);
}

TEST_F(PurgeTest, AllRemovesWhatAPurgedBlockLeftUnused) {
  // A layer used only inside the unused block goes once the block has gone.
  ObjectId block = db().findRecord(db::Database::kBlockTable, "UNUSED");
  // B1 is now referred to, but only from inside UNUSED. Judged before the block is removed it
  // would count as used, so All has to look at the layers again, or only then, once the block and
  // its line are gone.
  auto inner = std::make_unique<db::Line>(Point3d(0, 0), Point3d(0, 5));
  inner->setLayer(db().findRecord(db::Database::kLayerTable, "B1"));
  ObjectId id;
  db().appendEntity(std::move(inner), id, block);
  // This also covers the spelling with a leading hyphen. A2 stays, since its line is in model
  // space and not in a purged block.
  ASSERT_TRUE(run({"-purge", "a", "*", "n"}));
  EXPECT_FALSE(has(db::Database::kBlockTable, "UNUSED"));
  EXPECT_FALSE(has(db::Database::kLayerTable, "B1"));
  EXPECT_TRUE(has(db::Database::kLayerTable, "A2"));
}

}  // namespace
}  // namespace host::commands
