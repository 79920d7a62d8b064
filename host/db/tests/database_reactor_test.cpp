// Database reactors must hear of every added, changed, erased and restored object once, at its
// close (so that they can open it), with its class name, and of header variables set through
// the database; the layer rules refuse to freeze the current layer and to erase a layer the
// drawing still needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/database_reactor.h"
#include "host/db/layer_rules.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/tables.h"
#include "host/db/undo_journal.h"

using namespace host;
using namespace host::db;

namespace {

// Records each notification of a layer record as "kind class name", and checks the object can
// be opened.
class Recorder : public DatabaseReactor {
 public:
  // The lines stand in the order of the calls, so comparing the whole list checks order and number
  // as well as content.
  std::vector<std::string> heard;
  void objectAppended(const Database& db, const DbObject& o) override { note("appended", db, o); }
  void objectModified(const Database& db, const DbObject& o) override { note("modified", db, o); }
  void objectErased(const Database& db, const DbObject& o, bool erased) override {
    // One callback serves both directions, and the flag tells an erase from a restore.
    note(erased ? "erased" : "unerased", db, o);
  }
  void headerSysVarChanged(const Database&, const std::string& name) override {
    heard.push_back("header " + name);
  }

 private:
  void note(const char* kind, const Database& db, const DbObject& o) {
    // Notices about other classes are dropped, so the expected lists hold layers and header
    // variables alone.
    if (std::string(o.className()) != "AcDbLayerTableRecord") return;
    DbObject* opened = nullptr;
    // Opening needs a database that is not const, while the callback gets a const one. The last
    // argument admits erased objects, without which the notice of an erase would be recorded as
    // not openable.
    const bool opens = const_cast<Database&>(db).openObject(
                           opened, o.objectId(), OpenMode::kForRead, true) == ErrorStatus::eOk;
    // The recorder must not leave the layer open once the callback returns.
    if (opens) opened->close();
    heard.push_back(std::string(kind) + " " + o.className() + " " + db.recordName(o.objectId()) +
                    (opens ? "" : " (not openable)"));
  }
};

ObjectId addLayer(Database& db, const std::string& name) {
  auto record = std::make_unique<LayerTableRecord>();
  record->setName(name);
  return addRecordTo(db, db.layerTableId(), std::move(record));
}

ObjectId addLineOn(Database& db, ObjectId layer, ObjectId block = ObjectId()) {
  auto line = std::make_unique<Line>(geom::Point3d(0, 0, 0), geom::Point3d(10, 0, 0));
  line->setDatabaseDefaults(db);
  // Set after the defaults, so that the requested layer has the last word.
  line->setLayer(layer);
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(line), id, block), ErrorStatus::eOk);
  return id;
}

// Runs one change on a layer opened for write and returns the status of that change. Reactors are
// told at the close, so they have heard of it by the time this returns. The final true lets an
// erased layer be opened, which restoring one requires.
template <class F>
ErrorStatus writeLayer(Database& db, ObjectId id, F&& change) {
  LayerTableRecord* layer = nullptr;
  EXPECT_EQ(db.open(layer, id, OpenMode::kForWrite, true), ErrorStatus::eOk);
  ErrorStatus es = change(*layer);
  layer->close();
  return es;
}

TEST(DatabaseReactor, HearsAppendedModifiedErasedAndRestoredLayersOnceEachAtTheirClose) {
  Database db;
  Recorder r;
  db.addReactor(&r);
  // Each of the four steps ends in one close and must give exactly one line, the first being the
  // append.
  const ObjectId a = addLayer(db, "A");
  writeLayer(db, a, [](LayerTableRecord& l) { return l.setColorIndex(3); });
  writeLayer(db, a, [](LayerTableRecord& l) { return l.erase(); });
  writeLayer(db, a, [](LayerTableRecord& l) { return l.erase(false); });
  // A read open tells nothing.
  LayerTableRecord* read = nullptr;
  ASSERT_EQ(db.open(read, a, OpenMode::kForRead), ErrorStatus::eOk);
  read->close();
  EXPECT_EQ(r.heard, (std::vector<std::string>{
                         "appended AcDbLayerTableRecord A",
                         "modified AcDbLayerTableRecord A",
                         "erased AcDbLayerTableRecord A",
                         "unerased AcDbLayerTableRecord A",
                     }));
  db.removeReactor(&r);
  writeLayer(db, a, [](LayerTableRecord& l) { return l.setColorIndex(4); });
  // The colour change after the removal adds nothing to the four lines.
  EXPECT_EQ(r.heard.size(), 4u);
}

TEST(DatabaseReactor, HearsWhatUndoPutsBack) {
  Database db;
  const ObjectId a = addLayer(db, "A");
  // Recording starts after layer A is in, so the first group holds just its colour change and undo
  // cannot take A away.
  db.undo().setRecording(true);
  db.undo().beginGroup();
  writeLayer(db, a, [](LayerTableRecord& l) { return l.setColorIndex(3); });
  db.undo().endGroup();
  db.undo().beginGroup();
  const ObjectId b = addLayer(db, "B");
  db.undo().endGroup();
  // Added after both groups, so that what it hears comes from the undos alone.
  Recorder r;
  db.addReactor(&r);
  // Undo works backwards: the first call takes out layer B, the second gives A its old colour.
  ASSERT_EQ(db.undo().undo(), ErrorStatus::eOk);
  ASSERT_EQ(db.undo().undo(), ErrorStatus::eOk);
  db.removeReactor(&r);
  ASSERT_FALSE(b.isNull());
  EXPECT_NE(std::find(r.heard.begin(), r.heard.end(), "modified AcDbLayerTableRecord A"),
            r.heard.end())
      << ::testing::PrintToString(r.heard);
  // Only the start of the line is compared, which leaves the recorded name of the removed layer
  // open.
  EXPECT_NE(std::find_if(r.heard.begin(), r.heard.end(),
                         [](const std::string& s) {
                           return s.rfind("erased AcDbLayerTableRecord", 0) == 0;
                         }),
            r.heard.end())
      << ::testing::PrintToString(r.heard);
}

TEST(DatabaseReactor, HearsHeaderVariablesSetThroughTheDatabaseAndTheCurrentLayer) {
  Database db;
  const ObjectId a = addLayer(db, "A");
  const ObjectId frozen = addLayer(db, "F");
  writeLayer(db, frozen, [](LayerTableRecord& l) { return l.setFrozen(true); });
  // Attached after the layers are set up, so that their notices stay out of the expected list.
  Recorder r;
  db.addReactor(&r);
  EXPECT_EQ(db.setHeaderVar("ltscale", TypedValue(40, 2.0)), ErrorStatus::eOk);
  EXPECT_EQ(db.setCurrentLayer(a), ErrorStatus::eOk);
  // The header keeps the current layer by name, not by id.
  EXPECT_EQ(db.header().string("CLAYER"), "A");
  // A frozen layer and a null id are refused with different statuses, and CLAYER keeps its value.
  EXPECT_EQ(db.setCurrentLayer(frozen), ErrorStatus::eInvalidLayer);
  EXPECT_EQ(db.setCurrentLayer(ObjectId()), ErrorStatus::eInvalidInput);
  EXPECT_EQ(db.header().string("CLAYER"), "A");
  // The name arrives in capitals although it was set in lower case. The two refused calls have
  // left no line.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"header LTSCALE", "header CLAYER"}));
  db.removeReactor(&r);
}

TEST(DatabaseReactor, AReactorMayRemoveItselfWhileItIsTold) {
  // Takes itself off the list in the middle of a notification, while the database is still going
  // through its reactors.
  struct Leaver : DatabaseReactor {
    Database* db = nullptr;
    int told = 0;
    void objectModified(const Database&, const DbObject&) override {
      ++told;
      db->removeReactor(this);
    }
  };
  Database db;
  const ObjectId a = addLayer(db, "A");
  Leaver first, second;
  first.db = second.db = &db;
  db.addReactor(&first);
  db.addReactor(&second);
  // Stepping through the live list by index would skip the second reactor: once the first is gone,
  // the second moves to place 0 while the loop goes on to place 1. The later change then finds no
  // reactors, so both counts stay at 1.
  writeLayer(db, a, [](LayerTableRecord& l) { return l.setColorIndex(3); });
  writeLayer(db, a, [](LayerTableRecord& l) { return l.setColorIndex(4); });
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 1);
  EXPECT_TRUE(db.reactors().empty());
}

TEST(LayerRules, TheCurrentLayerIsNotFrozenAndOtherLayersAre) {
  Database db;
  const ObjectId a = addLayer(db, "A");
  ASSERT_EQ(db.setCurrentLayer(a), ErrorStatus::eOk);
  EXPECT_EQ(writeLayer(db, a, [](LayerTableRecord& l) { return l.setFrozen(true); }),
            ErrorStatus::eInvalidLayer);
  // The refusal has to leave the record untouched, not just return an error.
  EXPECT_FALSE(dynamic_cast<const LayerTableRecord*>(db.peek(a))->isFrozen());
  // Layer 0 may be frozen because A is current. The rule then holds from the other side: a frozen
  // layer cannot become current.
  EXPECT_EQ(writeLayer(db, db.layerZero(), [](LayerTableRecord& l) { return l.setFrozen(true); }),
            ErrorStatus::eOk);
  EXPECT_EQ(db.setCurrentLayer(db.layerZero()), ErrorStatus::eInvalidLayer);
}

TEST(LayerRules, OnlyAnUnusedLayerThatIsNeitherStandardNorCurrentIsErased) {
  Database db;
  // Carries no entity, so what protects it is its name.
  const ObjectId defpoints = addLayer(db, "Defpoints");
  const ObjectId current = addLayer(db, "CUR");
  const ObjectId inModel = addLayer(db, "MODEL");
  const ObjectId inBlock = addLayer(db, "BLOCKED");
  const ObjectId empty = addLayer(db, "EMPTY");
  const ObjectId once = addLayer(db, "ONCE");
  ASSERT_EQ(db.setCurrentLayer(current), ErrorStatus::eOk);
  addLineOn(db, inModel);
  auto block = std::make_unique<BlockTableRecord>();
  block->setName("B1");
  const ObjectId blockId = addRecordTo(db, db.blockTableId(), std::move(block));
  // No insert places this block, yet a line in its definition is enough to keep the layer.
  addLineOn(db, inBlock, blockId);
  // An erased entity no longer holds its layer.
  const ObjectId gone = addLineOn(db, once);
  Entity* e = nullptr;
  ASSERT_EQ(db.open(e, gone, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(e->erase(), ErrorStatus::eOk);
  e->close();

  const auto erase = [&](ObjectId id) {
    return writeLayer(db, id, [](LayerTableRecord& l) { return l.erase(); });
  };
  // Each is refused for its own reason: the first two are standard layers, the third is current,
  // and the last two hold a line in model space and in a block.
  for (ObjectId refused : {db.layerZero(), defpoints, current, inModel, inBlock}) {
    EXPECT_EQ(erase(refused), ErrorStatus::eCannotBeErasedByCaller) << db.recordName(refused);
    EXPECT_FALSE(refused.isErased());
  }
  EXPECT_TRUE(layerHasEntities(db, inBlock));
  EXPECT_FALSE(layerHasEntities(db, empty));
  // A line moved to another layer leaves its old one (the index keeps each entity's layer).
  const ObjectId moved = addLineOn(db, empty);
  // Shows that the layer counts as used before the move, so that the later answer is a real
  // change.
  EXPECT_TRUE(layerHasEntities(db, empty));
  ASSERT_EQ(db.open(e, moved, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(e->setLayer(once), ErrorStatus::eOk);
  e->close();
  EXPECT_FALSE(layerHasEntities(db, empty));
  EXPECT_TRUE(layerHasEntities(db, once));
  // The moved line would keep its new layer from being erased below, so it has to go first.
  ASSERT_EQ(db.open(e, moved, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(e->erase(), ErrorStatus::eOk);
  e->close();
  EXPECT_EQ(erase(empty), ErrorStatus::eOk);
  // This layer has held two lines in turn, and both are erased by now.
  EXPECT_EQ(erase(once), ErrorStatus::eOk);
  EXPECT_TRUE(empty.isErased());
}

}  // namespace
