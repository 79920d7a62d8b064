/*
 * Checks the two ways content moves between drawings: wblock builds a new database from chosen
 * entities, and insertAsBlock turns a source drawing's model space into one block definition of a
 * destination. The tests fill their drawings through entmake lists, run the transfer, then read
 * the result back with peekAs and findRecord. They mostly look at references: a layer, linetype,
 * text style, application or nested block must arrive when something copied needs it and stay
 * behind otherwise. Where both drawings hold the same layer or named block, the destination's
 * record has to win.
 */
#include <gtest/gtest.h>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/db/entity_data.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/db/undo_journal.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

using dbtest::peekAs;
using dbtest::pt;

// Passes one entmake list to the database and returns the id it reports. Calls depend on order:
// lists given between BLOCK and ENDBLK become parts of that definition, and a POLYLINE runs
// through its VERTEX lists to SEQEND. A refused list is reported by its first group and the test
// goes on, because a function that returns a value cannot use ASSERT.
ObjectId make(Database& db, const TypedValues& list, std::string* name = nullptr) {
  ObjectId id;
  EXPECT_EQ(entmake(db, list, id, name), ErrorStatus::eOk) << list.front().str();
  return id;
}

const LayerTableRecord* layerNamed(const Database& db, std::string_view name) {
  return peekAs<LayerTableRecord>(db, db.findRecord(Database::kLayerTable, name));
}

std::vector<ObjectId> liveEntities(const Database& db, ObjectId block) {
  std::vector<ObjectId> out;
  for (ObjectId id : peekAs<BlockTableRecord>(db, block)->entities())
    if (!id.isErased()) out.push_back(id);
  return out;
}

// A knob block on layer HW inside a door block, and an anonymous block.
void defineBlocks(Database& db, std::string* anonymousName) {
  // KNOB is completed before DOOR starts because DOOR's INSERT refers to it by name. No LAYER list
  // is given for HW, so the circle's group 8 is what brings that layer into being.
  make(db, {{0, "BLOCK"}, {2, "KNOB"}, pt(10, 0, 0)});
  make(db, {{0, "CIRCLE"}, {8, "HW"}, pt(10, 0, 0), {40, 0.1}});
  make(db, {{0, "ENDBLK"}});
  make(db, {{0, "BLOCK"}, {2, "DOOR"}, pt(10, 0, 0)});
  make(db, {{0, "LINE"}, pt(10, 0, 0), pt(11, 0.9, 0)});
  make(db, {{0, "INSERT"}, {2, "KNOB"}, pt(10, 0.8, 0)});
  make(db, {{0, "ENDBLK"}});
  // The name *U with flag 1 asks for an anonymous block. Its real name is generated, so it is
  // taken from the ENDBLK call and handed to the caller for later INSERT lists.
  make(db, {{0, "BLOCK"}, {2, "*U"}, pt(10, 0, 0), {70, 1}});
  make(db, {{0, "LINE"}, pt(10, 0, 0), pt(11, 0, 7)});
  make(db, {{0, "ENDBLK"}}, anonymousName);
}

TEST(Wblock, CopiesEntitiesWithWhatTheyNeed) {
  Database src;
  // DASHED is named by the layer below and by no entity, so it can reach the new drawing only by
  // way of the layer's own reference.
  make(src, {{0, "LTYPE"}, {2, "DASHED"}, {70, 0}, {3, "- - -"}, {72, 65}, {73, 0}, {40, 0.0}});
  make(src, {{0, "LAYER"}, {2, "벽체"}, {70, 0}, {62, 3}, {6, "DASHED"}});
  make(src, {{0, "LAYER"}, {2, "OTHER"}, {70, 0}, {62, 4}});
  make(src, {{0, "STYLE"}, {2, "GOTHIC"}, {70, 0}, {40, 0.0}, {3, "gothic.ttf"}});
  std::string anonymous;
  defineBlocks(src, &anonymous);
  make(src, {{0, "APPID"}, {2, "QV_WALL"}, {70, 0}});
  make(src, {{0, "APPID"}, {2, "QV_UNUSED"}, {70, 0}});
  ObjectId a = make(src, {{0, "LINE"},
                          {8, "벽체"},
                          pt(10, 10, 0),
                          pt(11, 20, 0),
                          TypedValue(-3, ""),
                          {1001, "QV_WALL"},
                          {1000, "W1"}});
  ObjectId b = make(src, {{0, "LINE"}, {8, "벽체"}, pt(10, 10, 5), pt(11, 20, 5)});
  make(src, {{0, "LINE"}, {8, "OTHER"}, pt(10, 0, 0), pt(11, 1, 0)});
  ObjectId text = make(src, {{0, "TEXT"}, {7, "GOTHIC"}, pt(10, 10, 10), {40, 2.0}, {1, "거실"}});
  ObjectId door = make(src, {{0, "INSERT"}, {2, "DOOR"}, pt(10, 12, 0)});
  ObjectId anon = make(src, {{0, "INSERT"}, {2, anonymous.c_str()}, pt(10, 13, 0)});

  // The base point becomes the new origin: x loses 10, so the first line runs from 0 to 10 instead
  // of 10 to 20, and the door at x 12 lands at 2.
  std::unique_ptr<Database> out = wblock(src, {a, b, text, door, anon}, Point3d(10, 0, 0));
  ASSERT_NE(out, nullptr);

  const LayerTableRecord* wall = layerNamed(*out, "벽체");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->colorIndex(), 3);
  // Both sides would be null if the linetype had been dropped, and two null ids compare equal; the
  // null check on the next line rules that out.
  EXPECT_EQ(wall->linetypeId(), out->findRecord(Database::kLinetypeTable, "DASHED"));
  EXPECT_FALSE(wall->linetypeId().isNull());
  EXPECT_NE(layerNamed(*out, "HW"), nullptr);  // named inside a nested block
  EXPECT_EQ(layerNamed(*out, "OTHER"), nullptr);
  EXPECT_FALSE(out->findRecord(Database::kRegAppTable, "QV_WALL").isNull());
  EXPECT_TRUE(out->findRecord(Database::kRegAppTable, "QV_UNUSED").isNull());

  std::vector<ObjectId> ms = out->modelSpaceEntities();
  // The copies stand in the order of the ids passed in, so index 0 is the first line and index 4
  // the anonymous insert.
  ASSERT_EQ(ms.size(), 5u);
  auto* l0 = peekAs<Line>(*out, ms[0]);
  ASSERT_NE(l0, nullptr);
  EXPECT_EQ(l0->startPoint(), Point3d(0, 0));
  EXPECT_EQ(l0->endPoint(), Point3d(10, 0));
  EXPECT_EQ(l0->layerId(), out->findRecord(Database::kLayerTable, "벽체"));
  EXPECT_EQ(l0->xdata().toList(), (TypedValues{{1001, "QV_WALL"}, {1000, "W1"}}));
  EXPECT_EQ(peekAs<Line>(*out, ms[1])->startPoint(), Point3d(0, 5));

  auto* t = peekAs<Text>(*out, ms[2]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->textString(), "거실");
  EXPECT_EQ(t->textStyle(), out->findRecord(Database::kTextStyleTable, "GOTHIC"));
  EXPECT_EQ(peekAs<TextStyleTableRecord>(*out, t->textStyle())->fileName(), "gothic.ttf");

  auto* insert = peekAs<BlockReference>(*out, ms[3]);
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->position(), Point3d(2, 0));
  ObjectId outDoor = out->findRecord(Database::kBlockTable, "DOOR");
  ASSERT_EQ(insert->blockTableRecord(), outDoor);
  std::vector<ObjectId> doorParts = liveEntities(*out, outDoor);
  ASSERT_EQ(doorParts.size(), 2u);
  auto* knobRef = peekAs<BlockReference>(*out, doorParts[1]);
  ASSERT_NE(knobRef, nullptr);
  EXPECT_EQ(knobRef->blockTableRecord(), out->findRecord(Database::kBlockTable, "KNOB"));
  EXPECT_FALSE(knobRef->blockTableRecord().isNull());

  auto* anonRef = peekAs<BlockReference>(*out, ms[4]);
  ASSERT_NE(anonRef, nullptr);
  auto* anonBlock = peekAs<BlockTableRecord>(*out, anonRef->blockTableRecord());
  ASSERT_NE(anonBlock, nullptr);
  EXPECT_TRUE(anonBlock->isAnonymous());
  EXPECT_EQ(liveEntities(*out, anonBlock->objectId()).size(), 1u);

  // Nothing of the source leaks into the new drawing, and it starts with an empty journal.
  for (ObjectId id : ms)
    EXPECT_EQ(peekAs<Entity>(*out, id)->layerId().database(), out.get());
  EXPECT_EQ(out->undo().stepCount(), 0u);
  EXPECT_EQ(src.modelSpaceEntities().size(), 6u);
}

TEST(Wblock, LockedLayersStayLockedAndBadIdsGiveNothing) {
  Database src;
  make(src, {{0, "LAYER"}, {2, "LOCKED"}, {70, 4}});
  ObjectId a = make(src, {{0, "LINE"}, {8, "LOCKED"}, pt(10, 5, 5), pt(11, 6, 6)});
  // Flag 4 locks the layer in the source. The copied line still has to move by the base point,
  // from (5,5) to (0,0), and the layer must be locked afterwards.
  std::unique_ptr<Database> out = wblock(src, {a}, Point3d(5, 5, 0));
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(layerNamed(*out, "LOCKED")->isLocked());
  EXPECT_EQ(peekAs<Line>(*out, out->modelSpaceEntities()[0])->startPoint(), Point3d(0, 0));

  ObjectId gone = make(src, {{0, "LINE"}, pt(10, 0, 0), pt(11, 1, 0)});
  ASSERT_EQ(entdel(gone), ErrorStatus::eOk);
  // A null result stands for refusal: here an erased line, then a layer record, which is not an
  // entity, and further down a vertex taken without its polyline.
  EXPECT_EQ(wblock(src, {gone}, Point3d()), nullptr);
  EXPECT_EQ(wblock(src, {src.layerZero()}, Point3d()), nullptr);
  make(src, {{0, "POLYLINE"}});
  make(src, {{0, "VERTEX"}, pt(10, 0, 0)});
  make(src, {{0, "VERTEX"}, pt(10, 1, 0)});
  // The id is taken from the SEQEND call, which completes the polyline and reports its header;
  // entnext from there steps to the first vertex.
  ObjectId pline = make(src, {{0, "SEQEND"}});
  ObjectId vertex = entnext(src, pline);
  ASSERT_NE(vertex, ObjectId());
  EXPECT_EQ(wblock(src, {vertex}, Point3d()), nullptr);
  std::unique_ptr<Database> withPline = wblock(src, {pline}, Point3d(0, 0, 0));
  ASSERT_NE(withPline, nullptr);
  // The polyline, its two vertices and the SEQEND.
  ObjectId first = withPline->modelSpaceEntities().at(0);
  std::vector<ObjectId> walk;
  for (ObjectId e = first; !e.isNull(); e = entnext(*withPline, e))
    walk.push_back(e);
  EXPECT_EQ(walk.size(), 4u);
}

TEST(InsertAsBlock, DestinationKeepsItsNames) {
  Database src;
  make(src, {{0, "LAYER"}, {2, "WALL"}, {70, 0}, {62, 1}});
  make(src, {{0, "LAYER"}, {2, "NEWONE"}, {70, 0}, {62, 2}});
  std::string srcAnonymous;
  defineBlocks(src, &srcAnonymous);
  // INSBASE becomes the origin of the new block, while the entities keep their coordinates: the
  // line still ends at (4,0) and does not shift by (2,3).
  ASSERT_EQ(src.header().set("INSBASE", TypedValue(10, Point3d(2, 3, 0))), ErrorStatus::eOk);
  make(src, {{0, "LINE"}, {8, "WALL"}, pt(10, 0, 0), pt(11, 4, 0)});
  make(src, {{0, "CIRCLE"}, {8, "NEWONE"}, pt(10, 1, 1), {40, 1}});
  make(src, {{0, "INSERT"}, {2, srcAnonymous.c_str()}, pt(10, 0, 0)});
  make(src, {{0, "INSERT"}, {2, "DOOR"}, pt(10, 5, 0)});

  Database dest;
  make(dest, {{0, "LAYER"}, {2, "WALL"}, {70, 0}, {62, 5}});
  // This anonymous block is the first of its drawing, as the source's is of its own, so both get
  // the same generated name.
  std::string destAnonymous;
  make(dest, {{0, "BLOCK"}, {2, "*U"}, pt(10, 0, 0), {70, 1}});
  make(dest, {{0, "CIRCLE"}, pt(10, 0, 0), {40, 9}});
  make(dest, {{0, "ENDBLK"}}, &destAnonymous);
  make(dest, {{0, "BLOCK"}, {2, "DOOR"}, pt(10, 0, 0)});
  make(dest, {{0, "CIRCLE"}, pt(10, 0, 0), {40, 8}});
  make(dest, {{0, "ENDBLK"}});
  ASSERT_EQ(srcAnonymous, destAnonymous);  // the clash the copy must avoid
  ObjectId destDoor = dest.findRecord(Database::kBlockTable, "DOOR");

  ObjectId plan;
  ASSERT_EQ(insertAsBlock(dest, "PLAN", src, plan), ErrorStatus::eOk);
  auto* block = peekAs<BlockTableRecord>(dest, plan);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->name(), "PLAN");
  EXPECT_EQ(block->origin(), Point3d(2, 3, 0));
  std::vector<ObjectId> parts = liveEntities(dest, plan);
  ASSERT_EQ(parts.size(), 4u);

  EXPECT_EQ(layerNamed(dest, "WALL")->colorIndex(), 5);
  ASSERT_NE(layerNamed(dest, "NEWONE"), nullptr);
  EXPECT_EQ(layerNamed(dest, "NEWONE")->colorIndex(), 2);
  EXPECT_EQ(peekAs<Entity>(dest, parts[0])->layerId(),
            dest.findRecord(Database::kLayerTable, "WALL"));
  EXPECT_EQ(peekAs<Line>(dest, parts[0])->endPoint(), Point3d(4, 0));

  // The source's anonymous block came in under a new number; DOOR kept the destination's.
  auto* anonRef = peekAs<BlockReference>(dest, parts[2]);
  ASSERT_NE(anonRef, nullptr);
  EXPECT_NE(anonRef->blockTableRecord(), dest.findRecord(Database::kBlockTable, destAnonymous));
  std::vector<ObjectId> anonParts = liveEntities(dest, anonRef->blockTableRecord());
  ASSERT_EQ(anonParts.size(), 1u);
  auto* anonLine = peekAs<Line>(dest, anonParts[0]);
  ASSERT_NE(anonLine, nullptr);
  EXPECT_EQ(anonLine->endPoint(), Point3d(0, 7));
  EXPECT_EQ(peekAs<BlockReference>(dest, parts[3])->blockTableRecord(), destDoor);
  EXPECT_EQ(liveEntities(dest, destDoor).size(), 1u);
  // KNOB was needed only by the source's DOOR. As the destination's DOOR was kept, nothing that
  // came across refers to KNOB, so it must not be copied.
  EXPECT_TRUE(dest.findRecord(Database::kBlockTable, "KNOB").isNull());

  ObjectId again;
  // Lower-case plan collides with PLAN, so block names compare without case. A refusal leaves the
  // returned id null.
  EXPECT_EQ(insertAsBlock(dest, "plan", src, again), ErrorStatus::eDuplicateRecordName);
  EXPECT_TRUE(again.isNull());
  EXPECT_EQ(insertAsBlock(dest, "DOOR", src, again), ErrorStatus::eDuplicateRecordName);
  EXPECT_EQ(insertAsBlock(dest, "A*B", src, again), ErrorStatus::eInvalidSymbolTableName);
}

TEST(InsertAsBlock, UndoneInOneStepAndRefusesSelfReference) {
  Database src;
  make(src, {{0, "LAYER"}, {2, "NEWONE"}, {70, 0}});
  make(src, {{0, "LINE"}, {8, "NEWONE"}, pt(10, 0, 0), pt(11, 4, 0)});
  Database dest;
  ObjectId plan;
  ASSERT_EQ(insertAsBlock(dest, "PLAN", src, plan), ErrorStatus::eOk);
  // The layer brought along goes with the block, so both belong to one undo step.
  ASSERT_EQ(dest.undo().undo(1), ErrorStatus::eOk);
  EXPECT_TRUE(dest.findRecord(Database::kBlockTable, "PLAN").isNull());
  EXPECT_TRUE(dest.findRecord(Database::kLayerTable, "NEWONE").isNull());

  // A drawing whose model space uses a block of the new name would contain itself.
  make(src, {{0, "BLOCK"}, {2, "PLAN"}, pt(10, 0, 0)});
  make(src, {{0, "LINE"}, pt(10, 0, 0), pt(11, 1, 0)});
  make(src, {{0, "ENDBLK"}});
  make(src, {{0, "INSERT"}, {2, "PLAN"}, pt(10, 0, 0)});
  std::size_t slots = dest.slotCount();
  // The undo above freed the name PLAN in the destination, so the refusal comes from the source's
  // own PLAN. An equal slot count shows that it happens before an object is created.
  EXPECT_EQ(insertAsBlock(dest, "PLAN", src, plan), ErrorStatus::eSelfReference);
  EXPECT_EQ(dest.slotCount(), slots);
  // A drawing cannot be inserted into itself either, even under an unused block name.
  EXPECT_EQ(insertAsBlock(src, "OTHER", src, plan), ErrorStatus::eSelfReference);
}

}  // namespace
