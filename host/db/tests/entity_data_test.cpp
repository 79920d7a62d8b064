/*
 * Tests the calls that build, read, edit, erase and walk drawing objects as lists of group code
 * and value: entmake, entget, entmod, entdel, entnext and entlast. Most tests feed a list to
 * entmake, then check the stored object through peekAs or read it back with entget. Blocks,
 * old-style polylines and inserts with attributes take several entmake calls, so the database
 * carries a pending definition from the opening list to its ENDBLK or SEQEND. Extended data is
 * accepted only for registered applications, which is why the fixture registers three names before
 * each test. The last test checks the application name patterns on plain strings, without a
 * database.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

using dbtest::peekAs;
using dbtest::pt;

// Sets only the code and leaves the value as the default constructor made it. Code -3 is used this
// way: it carries nothing itself and only separates an entity's own groups from the extended data
// after it.
TypedValue marker(int code) {
  TypedValue v;
  v.code = code;
  return v;
}

// Returns void because ASSERT_EQ can only be used in a function that returns nothing. A failure
// leaves this function but not its caller, so SetUp goes on to the next name.
void registerApp(Database& db, const char* name) {
  ObjectId id;
  ASSERT_EQ(entmake(db, {{0, "APPID"}, {2, name}, {70, 0}}, id), ErrorStatus::eOk) << name;
}

// Makes a line from (1,2) to (4,6), end points that later tests compare against. The extra groups
// go at the end of the list, so a -3 section passed in them stays behind the line's own groups. A
// refused list is recorded as a failure, yet the test carries on with the id as entmake left it.
ObjectId makeLine(Database& db, TypedValues extra = {}) {
  TypedValues list{{0, "LINE"}, pt(10, 1, 2), pt(11, 4, 6)};
  list.insert(list.end(), extra.begin(), extra.end());
  ObjectId id;
  EXPECT_EQ(entmake(db, list, id), ErrorStatus::eOk);
  return id;
}

// Dereferences the entity without a check, so the id must name an existing entity.
const LayerTableRecord* layerOf(const Database& db, ObjectId entity) {
  return peekAs<LayerTableRecord>(db, peekAs<Entity>(db, entity)->layerId());
}

// Each test gets its own database with the same three applications registered, so handles, layers
// and pending definitions cannot leak from one test into another.
class EntityData : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* app : {"QV_WALL", "QV_DOOR", "OTHER"})
      registerApp(db, app);
  }
  // A test that stops at a failed ASSERT between BLOCK and ENDBLK, or between POLYLINE and SEQEND,
  // leaves a definition pending. It is dropped here, while the database member still exists.
  void TearDown() override { entmakeAbandon(db); }
  Database db;
};

TEST_F(EntityData, EntgetGivesHeaderFieldsAndTheAskedApplications) {
  // Each 1001 group starts the data of one application, which runs until the next 1001. QV_WALL
  // therefore owns the 1000 and 1040 groups, and QV_DOOR only the 1070.
  ObjectId line = makeLine(db, {marker(-3),
                                {1001, "QV_WALL"},
                                {1000, "W1"},
                                {1040, 2.5},
                                {1001, "QV_DOOR"},
                                {1070, 3},
                                {1001, "OTHER"},
                                {1000, "x"}});
  // The lists are compared as a whole, so the order counts too: identity groups first, then the
  // entity's common groups, then those of the line. No 62 appears, since the line was given no
  // colour of its own.
  const TypedValues head{
      {-1, line},          {0, "LINE"}, {330, db.modelSpaceId()}, {5, line.handle().toHex()},
      {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbLine"},        pt(10, 1, 2),
      pt(11, 4, 6)};
  const TypedValues wall{{1001, "QV_WALL"}, {1000, "W1"}, {1040, 2.5}};
  const TypedValues door{{1001, "QV_DOOR"}, {1070, 3}};
  const TypedValues other{{1001, "OTHER"}, {1000, "x"}};
  struct Case {
    std::vector<std::string> apps;
    std::vector<TypedValues> expected;  // application groups after (-3), none: no (-3)
  };
  // Groups come back in the order the entity stores them, not the order asked for: {"OTHER",
  // "QV_W?LL"} still gives wall before other. Matching ignores case, a comma separates
  // alternatives and a leading ~ negates, so "~QV_*" leaves only OTHER.
  const Case cases[] = {
      {{}, {}},
      {{"QV_WALL"}, {wall}},
      {{"qv_*"}, {wall, door}},
      {{"*"}, {wall, door, other}},
      {{"NOPE"}, {}},
      {{"~QV_*"}, {other}},
      {{"QV_DOOR,OTHER"}, {door, other}},
      {{"OTHER", "QV_W?LL"}, {wall, other}},
  };
  for (const Case& c : cases) {
    TypedValues expected = head;
    // One -3 precedes all the applications together. When nothing matches, as for "NOPE", the
    // marker is left out as well.
    if (!c.expected.empty()) expected.push_back(marker(-3));
    for (const TypedValues& app : c.expected)
      expected.insert(expected.end(), app.begin(), app.end());
    TypedValues got;
    ASSERT_EQ(entget(line, got, c.apps), ErrorStatus::eOk);
    // front() on an empty vector is undefined behaviour, hence the test for the case that asks for
    // no application.
    EXPECT_EQ(got, expected) << (c.apps.empty() ? std::string("(none)") : c.apps.front());
  }
}

TEST_F(EntityData, EntgetMarksPaperSpaceAndRefusesErased) {
  ObjectId model = makeLine(db);
  ObjectId paper = makeLine(db, {{67, 1}});
  TypedValues list;
  ASSERT_EQ(entget(model, list), ErrorStatus::eOk);
  // Group 67 is written only for paper space, so its absence is what marks a model space entity.
  EXPECT_EQ(findGroup(list, 67), nullptr);
  ASSERT_EQ(entget(paper, list), ErrorStatus::eOk);
  ASSERT_NE(findGroup(list, 67), nullptr);
  EXPECT_EQ(findGroup(list, 67)->integer(), 1);
  EXPECT_EQ(findGroup(list, 330)->id(), db.paperSpaceId());

  ASSERT_EQ(entdel(model), ErrorStatus::eOk);
  EXPECT_EQ(entget(model, list), ErrorStatus::eWasErased);
  // The list still held the paper space line's groups from the call before. A refused entget
  // empties it, so a caller cannot mistake old data for the erased entity's.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(entget(ObjectId(), list), ErrorStatus::eNullObjectId);
}

TEST_F(EntityData, EntmakeRefusesBadListsAndMakesNothing) {
  struct Case {
    const char* name;
    TypedValues list;
  };
  // Where the fault lies outside the layer group, most lists also name the layer GHOST, which does
  // not exist. A refusal that came after the layer had been created would leave GHOST behind and
  // be caught below.
  const Case cases[] = {
      {"no kind", {pt(10, 0, 0), pt(11, 1, 1)}},
      {"unknown kind", {{0, "WOBBLE"}, pt(10, 0, 0)}},
      {"missing end point", {{0, "LINE"}, {8, "GHOST"}, pt(10, 0, 0)}},
      {"missing radius", {{0, "CIRCLE"}, {8, "GHOST"}, pt(10, 0, 0)}},
      {"unregistered application",
       {{0, "LINE"},
        {8, "GHOST"},
        pt(10, 0, 0),
        pt(11, 1, 1),
        marker(-3),
        {1001, "NOT_REGGED"},
        {1000, "x"}}},
      {"bad layer name", {{0, "LINE"}, {8, "A*B"}, pt(10, 0, 0), pt(11, 1, 1)}},
      {"unknown linetype", {{0, "LINE"}, {8, "GHOST"}, {6, "DASHEDX"}, pt(10, 0, 0), pt(11, 1, 1)}},
      {"colour out of range", {{0, "LINE"}, {8, "GHOST"}, {62, 300}, pt(10, 0, 0), pt(11, 1, 1)}},
      {"insert of a missing block", {{0, "INSERT"}, {8, "GHOST"}, {2, "NOBLOCK"}, pt(10, 0, 0)}},
      {"vertex without polyline", {{0, "VERTEX"}, pt(10, 0, 0)}},
      {"seqend without polyline", {{0, "SEQEND"}}},
      {"endblk without block", {{0, "ENDBLK"}}},
      {"existing layer record", {{0, "LAYER"}, {2, "0"}, {70, 0}}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, since an unchanged slot count shows that no object of any kind was
    // added, neither the entity nor a layer made for it.
    std::size_t slots = db.slotCount();
    ObjectId id;
    EXPECT_EQ(entmake(db, c.list, id), ErrorStatus::eInvalidInput) << c.name;
    EXPECT_TRUE(id.isNull()) << c.name;
    EXPECT_EQ(db.slotCount(), slots) << c.name;
    EXPECT_TRUE(db.findRecord(Database::kLayerTable, "GHOST").isNull()) << c.name;
  }
}

TEST_F(EntityData, EntmakeLayersAndSpaces) {
  // Group 62 colours the line only. The layer is created because group 8 names it, and it gets
  // colour 7, not the line's 3.
  ObjectId onNew = makeLine(db, {{8, "벽체"}, {62, 3}});
  ObjectId layer = db.findRecord(Database::kLayerTable, "벽체");
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(peekAs<Entity>(db, onNew)->layerId(), layer);
  EXPECT_EQ(peekAs<Entity>(db, onNew)->colorIndex(), 3);
  EXPECT_EQ(layerOf(db, onNew)->colorIndex(), 7);

  // Without group 8 the entity goes on the current layer.
  ASSERT_EQ(db.header().set("CLAYER", TypedValue(8, "벽체")), ErrorStatus::eOk);
  EXPECT_EQ(peekAs<Entity>(db, makeLine(db))->layerId(), layer);

  ObjectId paper = makeLine(db, {{67, 1}});
  EXPECT_EQ(db.peek(paper)->ownerId(), db.paperSpaceId());
  EXPECT_TRUE(peekAs<Entity>(db, paper)->inPaperSpace());
  // entlast looks at both spaces: the newest entity is the answer although it lies in paper space.
  EXPECT_EQ(entlast(db), paper);

  ObjectId withData = makeLine(db, {marker(-3), {1001, "QV_WALL"}, {1000, "W2"}});
  ASSERT_NE(db.peek(withData)->xdata().find("QV_WALL"), nullptr);
  // The application name is the key of the stored data, so the 1001 group is not repeated among
  // the values.
  EXPECT_EQ(*db.peek(withData)->xdata().find("QV_WALL"), (TypedValues{{1000, "W2"}}));

  // (entmake (entget e '("*"))) copies an entity: the name, handle and owner are not taken.
  TypedValues list;
  ASSERT_EQ(entget(withData, list, {"*"}), ErrorStatus::eOk);
  ObjectId copy;
  ASSERT_EQ(entmake(db, list, copy), ErrorStatus::eOk);
  EXPECT_NE(copy, withData);
  EXPECT_NE(copy.handle(), withData.handle());
  EXPECT_EQ(peekAs<Line>(db, copy)->endPoint(), Point3d(4, 6));
  EXPECT_EQ(db.peek(copy)->xdata().toList(), db.peek(withData)->xdata().toList());
}

TEST_F(EntityData, EntmakeOtherKinds) {
  ObjectId id;
  // Data lists carry angles in radians (files keep degrees).
  ASSERT_EQ(
      entmake(
          db,
          {{0, "ARC"}, pt(10, 1, 1), {40, 2.0}, {50, std::numbers::pi / 2}, {51, std::numbers::pi}},
          id),
      ErrorStatus::eOk);
  auto* arc = peekAs<Arc>(db, id);
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->radius(), 2.0);
  EXPECT_NEAR(arc->startAngle(), std::numbers::pi / 2, 1e-12);
  TypedValues arcList;
  ASSERT_EQ(entget(id, arcList), ErrorStatus::eOk);
  ASSERT_NE(findGroup(arcList, 51), nullptr);
  EXPECT_NEAR(findGroup(arcList, 51)->real(), std::numbers::pi, 1e-12);

  ASSERT_EQ(entmake(db, {{0, "CIRCLE"}, {8, "C"}, pt(10, 5, 5), {40, 1}}, id), ErrorStatus::eOk);
  ASSERT_NE(peekAs<Circle>(db, id), nullptr);
  EXPECT_DOUBLE_EQ(peekAs<Circle>(db, id)->radius(), 1.0);

  ASSERT_EQ(entmake(db, {{0, "TEXT"}, pt(10, 0, 0), {40, 2.5}, {1, "문 W1"}, {7, "STANDARD"}}, id),
            ErrorStatus::eOk);
  ASSERT_NE(peekAs<Text>(db, id), nullptr);
  EXPECT_EQ(peekAs<Text>(db, id)->textString(), "문 W1");
  EXPECT_DOUBLE_EQ(peekAs<Text>(db, id)->height(), 2.5);

  // Vertex data follows the group 10 it belongs to. The 42 comes after the second point, so it is
  // the bulge of vertex 1, the segment from (5,0) to (5,5); a bulge of 1 makes that a half circle.
  ASSERT_EQ(entmake(db,
                    {{0, "LWPOLYLINE"},
                     {100, "AcDbEntity"},
                     {100, "AcDbPolyline"},
                     {90, 3},
                     {70, 1},
                     pt(10, 0, 0),
                     pt(10, 5, 0),
                     {42, 1.0},
                     pt(10, 5, 5)},
                    id),
            ErrorStatus::eOk);
  auto* lw = peekAs<LwPolyline>(db, id);
  ASSERT_NE(lw, nullptr);
  ASSERT_EQ(lw->numVerts(), 3u);
  EXPECT_DOUBLE_EQ(lw->bulgeAt(1), 1.0);
  EXPECT_EQ(lw->point2dAt(2), geom::Point2d(5, 5));
}

TEST_F(EntityData, BlockDefinitionsNamedAndAnonymous) {
  ObjectId id;
  std::string name;
  std::size_t modelCount = db.modelSpaceEntities().size();
  // BLOCK only opens a definition. The entities that follow are collected for it instead of going
  // to model space, and ENDBLK is the call that gives the block's id and name.
  ASSERT_EQ(entmake(db, {{0, "BLOCK"}, {2, "DOOR"}, pt(10, 5, 5), {70, 0}}, id), ErrorStatus::eOk);
  EXPECT_TRUE(entmakePending(db));
  // A second BLOCK inside the first is refused and the pending one survives.
  EXPECT_EQ(entmake(db, {{0, "BLOCK"}, {2, "INNER"}, pt(10, 0, 0)}, id),
            ErrorStatus::eInvalidInput);
  ObjectId inBlock;
  ASSERT_EQ(entmake(db, {{0, "LINE"}, {8, "DOORS"}, pt(10, 0, 0), pt(11, 1, 0)}, inBlock),
            ErrorStatus::eOk);
  // Success with a null id is the normal answer inside a definition, so callers must go by the
  // status and not by the id.
  EXPECT_TRUE(inBlock.isNull());
  ASSERT_EQ(entmake(db, {{0, "LINE"}, pt(10, 1, 0), pt(11, 1, 2)}, inBlock), ErrorStatus::eOk);
  EXPECT_EQ(db.modelSpaceEntities().size(), modelCount);
  ASSERT_EQ(entmake(db, {{0, "ENDBLK"}}, id, &name), ErrorStatus::eOk);
  EXPECT_FALSE(entmakePending(db));
  EXPECT_EQ(name, "DOOR");
  auto* door = peekAs<BlockTableRecord>(db, id);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->entities().size(), 2u);
  EXPECT_EQ(door->origin(), Point3d(5, 5, 0));
  EXPECT_EQ(db.peek(door->entities()[0])->ownerId(), id);
  EXPECT_EQ(objectCast<Entity>(db.peek(door->entities()[0]))->layer(), "DOORS");

  std::string first, second;
  for (std::string* out : {&first, &second}) {
    // The name "*U" is only a prefix: each ENDBLK reports the full name that was given, and two
    // definitions made from the same list must end up with different ones.
    ASSERT_EQ(entmake(db, {{0, "BLOCK"}, {2, "*U"}, pt(10, 0, 0), {70, 1}}, id), ErrorStatus::eOk);
    ASSERT_EQ(entmake(db, {{0, "CIRCLE"}, pt(10, 0, 0), {40, 1}}, id), ErrorStatus::eOk);
    ASSERT_EQ(entmake(db, {{0, "ENDBLK"}}, id, out), ErrorStatus::eOk);
    EXPECT_TRUE(peekAs<BlockTableRecord>(db, id)->isAnonymous());
  }
  // rfind with position 0 can match only at the start of the string, so a result of 0 means the
  // name begins with "*U".
  EXPECT_EQ(first.rfind("*U", 0), 0u);
  EXPECT_EQ(second.rfind("*U", 0), 0u);
  EXPECT_NE(first, second);

  // Making DOOR again redefines it.
  ASSERT_EQ(entmake(db, {{0, "BLOCK"}, {2, "door"}, pt(10, 0, 0)}, id), ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "LINE"}, pt(10, 0, 0), pt(11, 9, 9)}, id), ErrorStatus::eOk);
  ObjectId redefined;
  ASSERT_EQ(entmake(db, {{0, "ENDBLK"}}, redefined, &name), ErrorStatus::eOk);
  EXPECT_EQ(redefined, db.findRecord(Database::kBlockTable, "DOOR"));
  ASSERT_EQ(peekAs<BlockTableRecord>(db, redefined)->entities().size(), 1u);
  EXPECT_EQ(peekAs<Line>(db, peekAs<BlockTableRecord>(db, redefined)->entities()[0])->endPoint(),
            Point3d(9, 9, 0));

  // An insert of the new block is accepted now.
  ASSERT_EQ(entmake(db, {{0, "INSERT"}, {2, "DOOR"}, pt(10, 3, 3)}, id), ErrorStatus::eOk);
  EXPECT_EQ(peekAs<BlockReference>(db, id)->blockTableRecord(), redefined);
}

TEST_F(EntityData, EntmakeInsideAnUndoGroupIsUndoneInOneStep) {
  db.undo().beginGroup();
  ObjectId line = makeLine(db, {{8, "TEMP"}});
  db.undo().endGroup();
  ASSERT_TRUE(line.isValid());
  ASSERT_FALSE(db.findRecord(Database::kLayerTable, "TEMP").isNull());
  // One undo step must remove the layer as well as the line, because the layer came into being
  // only through the line's group 8.
  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  EXPECT_FALSE(line.isValid());
  EXPECT_TRUE(db.findRecord(Database::kLayerTable, "TEMP").isNull());

  // Outside a group the layer and the line still make one step.
  ObjectId again = makeLine(db, {{8, "TEMP2"}});
  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  EXPECT_FALSE(again.isValid());
  EXPECT_TRUE(db.findRecord(Database::kLayerTable, "TEMP2").isNull());
}

TEST_F(EntityData, EntmodChangesOnlyTheGivenGroups) {
  ObjectId line = makeLine(
      db, {{62, 2}, marker(-3), {1001, "QV_WALL"}, {1000, "W1"}, {1001, "QV_DOOR"}, {1070, 3}});
  // Group -1 says which entity to change. Start point and colour are not in the list and keep
  // their values, while the unknown layer is created as entmake would do it.
  ASSERT_EQ(entmod({{-1, line},
                    pt(11, 20, 30),
                    {8, "NEWLAYER"},
                    marker(-3),
                    {1001, "QV_WALL"},
                    {1000, "W9"}}),
            ErrorStatus::eOk);
  auto* l = peekAs<Line>(db, line);
  EXPECT_EQ(l->startPoint(), Point3d(1, 2, 0));
  EXPECT_EQ(l->endPoint(), Point3d(20, 30, 0));
  EXPECT_EQ(l->colorIndex(), 2);
  EXPECT_EQ(l->layer(), "NEWLAYER");
  EXPECT_EQ(*l->xdata().find("QV_WALL"), (TypedValues{{1000, "W9"}}));
  // Extended data is replaced application by application: the list names QV_WALL only, so the
  // QV_DOOR data survives.
  EXPECT_EQ(*l->xdata().find("QV_DOOR"), (TypedValues{{1070, 3}}));

  // A full list from entget, edited, goes back unchanged apart from the edit.
  TypedValues list;
  ASSERT_EQ(entget(line, list, {"*"}), ErrorStatus::eOk);
  for (TypedValue& v : list)
    if (v.code == 10) v = pt(10, -1, -1);
  // The list still carries the identity and owner groups that entget put in. They are accepted,
  // and the change is made in place: the pointer taken before this call reads the new start point.
  ASSERT_EQ(entmod(list), ErrorStatus::eOk);
  EXPECT_EQ(l->startPoint(), Point3d(-1, -1, 0));
  EXPECT_EQ(l->endPoint(), Point3d(20, 30, 0));
  EXPECT_EQ(l->objectId(), line);

  // The list must agree with the entity it names: a line cannot be turned into a circle through
  // group 0. The two lists after it fail for an unregistered application and for having no -1
  // group.
  EXPECT_EQ(entmod({{-1, line}, {0, "CIRCLE"}, {40, 1.0}}), ErrorStatus::eInvalidInput);
  EXPECT_EQ(entmod({{-1, line}, marker(-3), {1001, "NOT_REGGED"}, {1000, "x"}}),
            ErrorStatus::eInvalidInput);
  EXPECT_EQ(entmod({pt(10, 0, 0)}), ErrorStatus::eInvalidInput);
}

TEST_F(EntityData, EntmodOnALockedLayerIsRefused) {
  ObjectId line = makeLine(db, {{8, "LOCKED"}});
  LayerTableRecord* layer = nullptr;
  ASSERT_EQ(db.open(layer, db.findRecord(Database::kLayerTable, "LOCKED"), OpenMode::kForWrite),
            ErrorStatus::eOk);
  layer->setLocked(true);
  layer->close();
  // The lock is tested before anything is changed, so the start point stays at (1,2). Deleting is
  // refused with the same status.
  EXPECT_EQ(entmod({{-1, line}, pt(10, 7, 7)}), ErrorStatus::eEntityInLockedLayer);
  EXPECT_EQ(peekAs<Line>(db, line)->startPoint(), Point3d(1, 2, 0));
  EXPECT_EQ(entdel(line), ErrorStatus::eEntityInLockedLayer);
}

TEST_F(EntityData, EntmodRenamesARecordThroughItsTable) {
  ObjectId layer;
  ASSERT_EQ(entmake(db, {{0, "LAYER"}, {2, "OLD"}, {70, 0}, {62, 5}}, layer), ErrorStatus::eOk);
  // The rename has to reach the table's lookup as well as the record: the new name finds the same
  // id, the old one finds nothing, and the colour that was not given stays 5.
  ASSERT_EQ(entmod({{-1, layer}, {2, "RENAMED"}}), ErrorStatus::eOk);
  EXPECT_EQ(db.findRecord(Database::kLayerTable, "RENAMED"), layer);
  EXPECT_TRUE(db.findRecord(Database::kLayerTable, "OLD").isNull());
  EXPECT_EQ(peekAs<LayerTableRecord>(db, layer)->colorIndex(), 5);
  // Layer "0" already exists, and a clash of names has its own status here, unlike the general
  // eInvalidInput that entmake gives for an existing layer.
  EXPECT_EQ(entmod({{-1, layer}, {2, "0"}}), ErrorStatus::eDuplicateRecordName);
}

TEST_F(EntityData, EntdelTogglesAndEntnextWalks) {
  ObjectId a = makeLine(db);
  ObjectId b = makeLine(db, {{67, 1}});
  ObjectId c = makeLine(db);
  // The walk follows the order of creation across both spaces, so the paper space line b comes
  // between a and c. A null id marks the end.
  EXPECT_EQ(entnext(db), a);
  EXPECT_EQ(entnext(db, a), b);
  EXPECT_EQ(entnext(db, b), c);
  EXPECT_EQ(entnext(db, c), ObjectId());

  // Erased entities are skipped by the walk and by entlast. With b and c erased the last is a; the
  // second entdel on b brings it back, and since c is still erased, b is then the last.
  ASSERT_EQ(entdel(b), ErrorStatus::eOk);
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(entnext(db, a), c);
  ASSERT_EQ(entdel(c), ErrorStatus::eOk);
  EXPECT_EQ(entlast(db), a);
  ASSERT_EQ(entdel(b), ErrorStatus::eOk);
  EXPECT_FALSE(b.isErased());
  EXPECT_EQ(entlast(db), b);
}

TEST_F(EntityData, PolylineFromVertexLists) {
  ObjectId before = makeLine(db);
  ObjectId id;
  // Group 66 announces that vertices follow, so the polyline stays pending and has no id until
  // SEQEND completes it.
  ASSERT_EQ(entmake(db, {{0, "POLYLINE"}, {8, "PL"}, {66, 1}, {70, 1}}, id), ErrorStatus::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(entmakePending(db));
  // Only vertices may follow.
  EXPECT_EQ(entmake(db, {{0, "LINE"}, pt(10, 0, 0), pt(11, 1, 1)}, id), ErrorStatus::eInvalidInput);
  for (Point3d p : {Point3d(0, 0), Point3d(10, 0), Point3d(10, 10)})
    ASSERT_EQ(entmake(db, {{0, "VERTEX"}, {8, "PL"}, TypedValue(10, p)}, id), ErrorStatus::eOk);
  ObjectId pline;
  ASSERT_EQ(entmake(db, {{0, "SEQEND"}}, pline), ErrorStatus::eOk);
  EXPECT_FALSE(entmakePending(db));
  ObjectId after = makeLine(db);

  auto* pl = peekAs<Polyline>(db, pline);
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->isClosed());
  ASSERT_EQ(pl->vertices().size(), 3u);
  EXPECT_EQ(peekAs<Vertex>(db, pl->vertices()[1])->location(), Point3d(10, 0));
  EXPECT_EQ(db.peek(pl->vertices()[0])->ownerId(), pline);
  ASSERT_FALSE(pl->seqEnd().isNull());
  // entlast gives top-level entities. The line made after SEQEND is the answer, not a vertex or
  // the SEQEND.
  EXPECT_EQ(entlast(db), after);

  // The walk goes through the vertices and the SEQEND.
  std::vector<ObjectId> walk;
  for (ObjectId e = entnext(db); !e.isNull(); e = entnext(db, e))
    walk.push_back(e);
  // Seven ids in all: the line before, the polyline, its three vertices in order, its SEQEND, and
  // the line after.
  std::vector<ObjectId> expected{before, pline};
  expected.insert(expected.end(), pl->vertices().begin(), pl->vertices().end());
  expected.push_back(pl->seqEnd());
  expected.push_back(after);
  EXPECT_EQ(walk, expected);

  // A vertex cannot be erased by itself. Erasing the polyline takes its vertices along, and the
  // walk then steps from the first line straight to the last.
  EXPECT_EQ(entdel(pl->vertices()[0]), ErrorStatus::eInvalidInput);
  ASSERT_EQ(entdel(pline), ErrorStatus::eOk);
  EXPECT_TRUE(pl->vertices()[2].isErased());
  EXPECT_EQ(entnext(db, before), after);
}

TEST_F(EntityData, InsertWithAttributesInsideABlock) {
  ObjectId id;
  ASSERT_EQ(entmake(db, {{0, "BLOCK"}, {2, "TAG"}, pt(10, 0, 0)}, id), ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "CIRCLE"}, pt(10, 0, 0), {40, 1}}, id), ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "ENDBLK"}}, id), ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "BLOCK"}, {2, "HOLDER"}, pt(10, 0, 0)}, id), ErrorStatus::eOk);
  // Two definitions are pending at once from here: the insert waits for its attributes inside the
  // block HOLDER. SEQEND ends only the insert, and ENDBLK is still needed for the block. TAG had
  // to be finished first, since an insert of a missing block is refused.
  ASSERT_EQ(entmake(db, {{0, "INSERT"}, {2, "TAG"}, {66, 1}, pt(10, 2, 2)}, id), ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "ATTRIB"}, pt(10, 2, 2), {40, 1.0}, {1, "V"}, {2, "NO"}}, id),
            ErrorStatus::eOk);
  ASSERT_EQ(entmake(db, {{0, "SEQEND"}}, id), ErrorStatus::eOk);
  EXPECT_TRUE(id.isNull());  // still inside HOLDER
  ASSERT_EQ(entmake(db, {{0, "ENDBLK"}}, id), ErrorStatus::eOk);
  auto* holder = peekAs<BlockTableRecord>(db, id);
  // The attribute belongs to the insert and not to the block, so HOLDER lists a single entity.
  ASSERT_EQ(holder->entities().size(), 1u);
  auto* insert = peekAs<BlockReference>(db, holder->entities()[0]);
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->blockName(), "TAG");
  ASSERT_EQ(insert->attributes().size(), 1u);
  EXPECT_EQ(db.peek(insert->attributes()[0])->ownerId(), insert->objectId());
}

// Uses TEST and not the fixture, as the matching works on the two strings alone.
TEST(AppPatterns, Wildcards) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // In these patterns # stands for a digit, @ for a letter, a full stop for a character that is
  // neither, and a backquote takes the next character literally. "A.B" thus matches "A_B", and
  // "A`*B" matches "A*B" but not "AXB". Inside brackets a leading ~ negates the set, so "QV[~ABC]"
  // accepts QVD.
  const Case cases[] = {
      {"QV_WALL", "*", true},      {"QV_WALL", "qv_*", true},   {"QV_WALL", "QV_?ALL", true},
      {"QV_WALL", "QV_D*", false}, {"QV_WALL", "~QV_D*", true}, {"QV1", "QV#", true},
      {"QVX", "QV#", false},       {"QVX", "QV@", true},        {"A_B", "A.B", true},
      {"QV_WALL", "X,QV*", true},  {"QVB", "QV[ABC]", true},    {"QVD", "QV[~ABC]", true},
      {"QVD", "QV[A-C]", false},   {"A*B", "A`*B", true},       {"AXB", "A`*B", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesAppPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

}  // namespace
