/*
 * Builds polylines, block inserts, grid inserts and attributes, and checks that each behaves as
 * one entity although it owns or refers to others. The round trip works on loose objects and uses
 * the database to turn ids into names and back. Most other tests append an owner to a database,
 * change it while it is open for write, and read the outcome through peek. Two fixtures supply the
 * starting drawings, an open polyline with one arc segment and a block of two lines, and gtest
 * builds them anew for each test. Extents, explode and crossesRect are checked against coordinates
 * worked out by hand or against each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host/db/arc.h"
#include "host/db/attribute.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/list_filer.h"
#include "host/db/minsert.h"
#include "host/db/object_factory.h"
#include "host/db/polyline.h"
#include "host/db/seqend.h"
#include "host/db/spatial_index.h"
#include "host/db/tables.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/undo_journal.h"
#include "host/db/vertex.h"

using namespace host;
using namespace host::db;
using geom::Point3d;

namespace {

using dbtest::expectNear;
using dbtest::groupsOf;
using dbtest::kTol;

// Writes, reads into a fresh object of the same kind, writes again.
void expectRoundTrip(const DbObject& o, Database* db) {
  TypedValues first = groupsOf(o, db);
  // A grid of inserts files as an INSERT whose groups tell it apart.
  std::string kind = o.dxfName();
  if (kind == "INSERT" && isGridInsert(first)) kind = "MINSERT";
  std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make(kind);
  // A fatal assertion leaves just this helper, so the caller's loop goes on with the next object.
  ASSERT_NE(fresh, nullptr) << o.dxfName();
  ListFiler in(db, first);
  fresh->dxfInFields(in);
  // Comparing the two group lists covers each filed field without naming it. A group left out of
  // both writings would still compare equal, so the caller also looks for particular groups by
  // value.
  EXPECT_EQ(groupsOf(*fresh, db), first) << o.dxfName();
}

// The new block holds the given lines in their given order, and explode tests index the pieces by
// that order. An empty list gives an empty block to which a test can append its own entities.
ObjectId addBlock(Database& db, const std::string& name,
                  const std::vector<std::pair<Point3d, Point3d>>& lines, Point3d origin = {}) {
  auto rec = std::make_unique<BlockTableRecord>();
  rec->setName(name);
  rec->setOrigin(origin);
  ObjectId id = addRecordTo(db, db.blockTableId(), std::move(rec));
  for (auto& [a, b] : lines) {
    ObjectId lineId;
    // The function returns a value, and gtest's ASSERT macros work only in functions returning
    // void, so this has to be an EXPECT.
    EXPECT_EQ(db.appendEntity(std::make_unique<Line>(a, b), lineId, id), ErrorStatus::eOk);
  }
  return id;
}

// Null means either that there is no piece i or that the piece is not a line, so a caller can use
// null to show that a segment became something else. The pointer is borrowed and lasts as long as
// the vector keeps the piece.
const Line* lineAt(const std::vector<std::unique_ptr<Entity>>& pieces, std::size_t i) {
  return i < pieces.size() ? dynamic_cast<const Line*>(pieces[i].get()) : nullptr;
}

// Each kind gets values unlike its defaults, so that a field lost in reading shows up in the
// second writing. The objects stay outside the database, and the block alone has to be in it so
// that the insert can refer to it.
TEST(ComplexEntities, RoundTripThroughDataLists) {
  Database db;
  ObjectId block = addBlock(db, "DOOR", {{{0, 0}, {1, 0}}});

  Polyline pline2d(Polyline::kClosed);
  pline2d.setElevation(3.5);
  pline2d.setDefaultWidths(0.5, 1.0);
  pline2d.setNormal({0, 0, -1});
  Polyline mesh(Polyline::kPolygonMesh | Polyline::kMeshClosedInN);
  mesh.setMeshCounts(3, 4);
  mesh.setSmoothDensities(6, 6);
  mesh.setSmoothType(6);
  Polyline face(Polyline::kPolyFaceMesh);
  face.setMeshCounts(8, 6);

  Vertex v2d({1, 2, 0}, 0.25);
  v2d.setWidths(0.1, 0.2);
  // The tangent direction goes with this flag. It is set in radians here and looked up in degrees
  // further down.
  v2d.setFlags(Vertex::kTangentDefined);
  v2d.setTangent(geom::kHalfPi);
  Vertex v3d({1, 2, 3}, 0, Vertex::k3dPolylineVertex);
  Vertex faceRecord({}, 0, Vertex::kPolyFaceVertex);
  faceRecord.setFaceIndex(0, 1);
  // Slots count from 0 while the stored vertex numbers count from 1. The sign has to survive
  // filing, since DXF marks an invisible edge by a negative number.
  faceRecord.setFaceIndex(1, -2);
  faceRecord.setFaceIndex(2, 3);

  BlockReference insert(block, {5, 6, 0});
  insert.setScaleFactors({2, 3, 4});
  insert.setRotation(geom::toRadians(30));
  MInsertBlock minsert;
  minsert.setBlockTableRecord(block);
  minsert.setColumns(3);
  minsert.setRows(2);
  minsert.setColumnSpacing(10);
  minsert.setRowSpacing(7.5);

  AttributeReference attrib;
  attrib.setTag("NO");
  attrib.setValue("D1");
  attrib.setPosition({1, 1, 0});
  attrib.setAlignmentPoint({2, 1, 0});
  attrib.setHorizontalMode(1);
  attrib.setVerticalMode(2);
  attrib.setRotation(geom::toRadians(45));
  attrib.setAttributeFlags(AttributeText::kInvisible | AttributeText::kPreset);
  attrib.setFieldLength(8);
  AttributeDefinition attdef;
  attdef.setTag("NO");
  attdef.setPrompt("Door number");
  attdef.setDefaultValue("D?");
  attdef.setWidthFactor(0.8);

  SequenceEnd seqend;
  for (const DbObject* o :
       std::initializer_list<const DbObject*>{&pline2d, &mesh, &face, &v2d, &v3d, &faceRecord,
                                              &insert, &minsert, &attrib, &attdef, &seqend})
    expectRoundTrip(*o, &db);

  // The groups the files need, in the places readers look for them.
  TypedValues g = groupsOf(insert, &db);
  auto has = [&](const TypedValues& list, const TypedValue& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  // The insert holds the block's id, but group 2 carries the block's name.
  EXPECT_TRUE(has(g, TypedValue(2, "DOOR")));
  auto rotation =
      std::find_if(g.begin(), g.end(), [](const TypedValue& v) { return v.code == 50; });
  // Without a match the iterator is at the end and must not be dereferenced, so the test stops
  // here.
  ASSERT_NE(rotation, g.end());
  EXPECT_NEAR(rotation->real(), 30, 1e-12);  // degrees in the groups
  EXPECT_FALSE(has(g, TypedValue(66, 1)));   // no attributes
  TypedValues p = groupsOf(pline2d, &db);
  EXPECT_TRUE(has(p, TypedValue(100, "AcDb2dPolyline")));
  // The polyline carries group 66 although no vertex has been appended to it, whereas the insert
  // above writes 66 only when it has attributes.
  EXPECT_TRUE(has(p, TypedValue(66, 1)));
  // The elevation is filed as the z of an otherwise zero point, hence (0, 0, 3.5).
  EXPECT_TRUE(has(p, TypedValue(10, Point3d(0, 0, 3.5))));
  EXPECT_TRUE(has(groupsOf(mesh, &db), TypedValue(100, "AcDbPolygonMesh")));
  EXPECT_TRUE(has(groupsOf(faceRecord, &db), TypedValue(100, "AcDbFaceRecord")));
  // The tangent of half pi radians comes out as 90 degrees.
  EXPECT_TRUE(has(groupsOf(v2d, &db), TypedValue(50, 90.0)));
  EXPECT_TRUE(has(groupsOf(minsert, &db), TypedValue(100, "AcDbMInsertBlock")));
  TypedValues a = groupsOf(attdef, &db);
  EXPECT_TRUE(has(a, TypedValue(100, "AcDbAttributeDefinition")));
  EXPECT_TRUE(has(a, TypedValue(3, "Door number")));
}

// Holds an open polyline through (0,0), (10,0), (10,10) and (0,10). A bulge belongs to the segment
// that starts at its vertex, so the 1 on the second vertex bends the stretch from (10,0) to
// (10,10). vertexIds keeps the ids in append order, and the tests index into it.
struct PolylineFixture : ::testing::Test {
  Database db;
  ObjectId plineId;
  std::vector<ObjectId> vertexIds;

  void SetUp() override {
    // The polyline goes into the database before it gets vertices, because appendVertex refuses an
    // owner that is not in one.
    ASSERT_EQ(db.appendEntity(std::make_unique<Polyline>(), plineId), ErrorStatus::eOk);
    Polyline* pl = nullptr;
    ASSERT_EQ(db.open(pl, plineId, OpenMode::kForWrite), ErrorStatus::eOk);
    const std::pair<Point3d, double> pts[] = {
        {{0, 0}, 0}, {{10, 0}, 1}, {{10, 10}, 0}, {{0, 10}, 0}};
    for (auto [p, bulge] : pts) {
      ObjectId id;
      EXPECT_EQ(pl->appendVertex(std::make_unique<Vertex>(p, bulge), id), ErrorStatus::eOk);
      vertexIds.push_back(id);
    }
    // Closed here so that each test can open the polyline in the mode it needs.
    pl->close();
  }

  // The cast is unchecked, so the id must be that of a vertex. peek needs no open and also returns
  // erased objects, which lets the erase test read where a vertex ended up.
  Point3d location(ObjectId id) { return static_cast<const Vertex*>(db.peek(id))->location(); }
  const Polyline& pline() { return *static_cast<const Polyline*>(db.peek(plineId)); }
};

TEST_F(PolylineFixture, VerticesAreOwnedAndClosedBySeqEnd) {
  EXPECT_EQ(pline().vertices(), vertexIds);
  // SetUp appended vertices only, so the end marker was made by the database code and not by the
  // test.
  ASSERT_FALSE(pline().seqEnd().isNull());
  EXPECT_EQ(db.peek(pline().seqEnd())->ownerId(), plineId);
  for (ObjectId id : vertexIds) {
    EXPECT_EQ(db.peek(id)->ownerId(), plineId);
    EXPECT_EQ(static_cast<const Entity*>(db.peek(id))->layerId(), db.layerZero());
  }
  // Vertices are no model-space entities of their own.
  EXPECT_EQ(db.modelSpaceEntities(), std::vector<ObjectId>{plineId});

  Polyline* pl = nullptr;
  ASSERT_EQ(db.open(pl, plineId, OpenMode::kForRead), ErrorStatus::eOk);
  ObjectId id;
  // The polyline is in the database but open for read, which is enough to look at it and not
  // enough to add to it.
  EXPECT_EQ(pl->appendVertex(std::make_unique<Vertex>(), id), ErrorStatus::eNotOpenForWrite);
  pl->close();
  Polyline loose;
  // This polyline is not open for write either, yet the status names the missing database, so a
  // caller can tell the two refusals apart.
  EXPECT_EQ(loose.appendVertex(std::make_unique<Vertex>(), id), ErrorStatus::eNotInDatabase);
}

// Vertices and the end marker each carry a layer of their own. Setting the layer on the polyline
// has to be passed on to them, or the parts would stay on layer 0 after the owner has moved to
// WALL.
TEST_F(PolylineFixture, ALayerSetWithSubEntitiesReachesTheVerticesAndTheSeqEnd) {
  auto layer = std::make_unique<LayerTableRecord>();
  ASSERT_EQ(layer->setName("WALL"), ErrorStatus::eOk);
  const ObjectId wall = addRecordTo(db, db.layerTableId(), std::move(layer));
  Polyline* pl = nullptr;
  ASSERT_EQ(db.open(pl, plineId, OpenMode::kForWrite), ErrorStatus::eOk);
  // The polyline is already open for write when it is handed over, and closing it remains the
  // caller's task.
  EXPECT_EQ(ComplexEntity::setLayerWithSubEntities(*pl, wall), ErrorStatus::eOk);
  pl->close();
  EXPECT_EQ(pline().layerId(), wall);
  for (ObjectId id : vertexIds)
    EXPECT_EQ(static_cast<const Entity*>(db.peek(id))->layerId(), wall);
  EXPECT_EQ(static_cast<const Entity*>(db.peek(pline().seqEnd()))->layerId(), wall);
}

TEST_F(PolylineFixture, ExtentsAndExplodeFollowTheBulge) {
  // The bulge 1 from (10,0) to (10,10) is a half circle to the right, out to x = 15.
  geom::Extents3d ext;
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The chord is
  // 10 long, which puts the centre at (10,5) with radius 5 and the farthest point at (15,5). A box
  // over the vertices alone would end at x = 10.
  ASSERT_TRUE(pline().extents(ext));
  expectNear(ext.min(), {0, 0, 0});
  expectNear(ext.max(), {15, 10, 0});

  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(pline().explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 3u);  // open: three segments, the middle one an arc
  ASSERT_NE(lineAt(pieces, 0), nullptr);
  expectNear(lineAt(pieces, 0)->endPoint(), {10, 0, 0});
  EXPECT_EQ(lineAt(pieces, 1), nullptr);
  // The kind name is compared only if the factory knows ARC; the check above already shows that
  // the piece is not a line.
  if (ObjectFactory::instance().find("ARC")) {
    EXPECT_STREQ(pieces[1]->dxfName(), "ARC");
  }
  expectNear(lineAt(pieces, 2)->startPoint(), {10, 10, 0});

  EXPECT_TRUE(pline().crossesRect({14, 4}, {16, 6}));   // on the arc
  EXPECT_FALSE(pline().crossesRect({2, 2}, {8, 8}));    // inside, touching nothing
  EXPECT_FALSE(pline().crossesRect({-5, 4}, {-1, 6}));  // beyond the open end
}

// The transform and the erase share one undo group, so a single undo has to bring back the
// polyline, its vertices, the end marker, the old geometry and the entry in the spatial index.
TEST_F(PolylineFixture, TransformEraseAndUndoInOneGroup) {
  db.undo().beginGroup();
  Polyline* pl = nullptr;
  ASSERT_EQ(db.open(pl, plineId, OpenMode::kForWrite), ErrorStatus::eOk);
  // A mirror turns the bulges round.
  ASSERT_EQ(pl->transformBy(geom::Matrix3d::mirroring({0, 0}, {0, 1}) *
                            geom::Matrix3d::translation({5, 0, 0})),
            ErrorStatus::eOk);
  EXPECT_EQ(pl->erase(), ErrorStatus::eOk);
  pl->close();
  db.undo().endGroup();

  // The right-hand matrix acts first: (10,0) moves to (15,0) and is then mirrored to (-15,0). The
  // other order would give (-5,0). The vertex is erased by now but still readable.
  expectNear(location(vertexIds[1]), {-15, 0, 0});
  EXPECT_DOUBLE_EQ(static_cast<const Vertex*>(db.peek(vertexIds[1]))->bulge(), -1);
  for (ObjectId id : vertexIds)
    EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(pline().seqEnd().isErased());
  EXPECT_TRUE(db.modelSpaceEntities().empty());

  // One call is enough because both changes were made between beginGroup and endGroup.
  ASSERT_EQ(db.undo().undo(), ErrorStatus::eOk);
  EXPECT_FALSE(plineId.isErased());
  for (ObjectId id : vertexIds)
    EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(pline().seqEnd().isErased());
  expectNear(location(vertexIds[1]), {10, 0, 0});
  EXPECT_DOUBLE_EQ(static_cast<const Vertex*>(db.peek(vertexIds[1]))->bulge(), 1);
  // The rectangle holds the arc's outermost point (15,5), so the index must have the polyline back
  // at its unmirrored place.
  EXPECT_EQ(db.spatialIndex().crossing({14, 4}, {16, 6}), std::vector<ObjectId>{plineId});
}

TEST(ComplexEntities, ThreeDPolylineAndMeshes) {
  Database db;
  ObjectId id;
  ASSERT_EQ(
      db.appendEntity(std::make_unique<Polyline>(Polyline::k3dPolyline | Polyline::kClosed), id),
      ErrorStatus::eOk);
  Polyline* pl = nullptr;
  ASSERT_EQ(db.open(pl, id, OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId v;
  for (Point3d p : {Point3d(0, 0, 0), Point3d(4, 0, 1), Point3d(4, 3, 2)})
    ASSERT_EQ(pl->appendVertex(std::make_unique<Vertex>(p), v), ErrorStatus::eOk);
  // The vertex was made without flags, so appendVertex must have marked it to match its 3-D owner.
  // After the loop v holds the last vertex.
  EXPECT_EQ(static_cast<const Vertex*>(db.peek(v))->flags() & Vertex::k3dPolylineVertex,
            Vertex::k3dPolylineVertex);
  ASSERT_EQ(pl->transformBy(geom::Matrix3d::translation({0, 0, 10})), ErrorStatus::eOk);
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(pl->explode(pieces), ErrorStatus::eOk);
  // Three vertices on a closed polyline give three segments, the last running from the third
  // vertex back to the first.
  ASSERT_EQ(pieces.size(), 3u);
  // The vertex (4,3,2) was lifted by 10 before the explode, so z is 12; the closing end is the
  // first vertex at z = 10.
  expectNear(lineAt(pieces, 2)->startPoint(), {4, 3, 12});
  expectNear(lineAt(pieces, 2)->endPoint(), {0, 0, 10});
  // The vertices stay the same and just the kind changes, so the refusal below comes from the
  // flags alone.
  pl->setFlags(Polyline::kPolygonMesh);
  pieces.clear();
  EXPECT_EQ(pl->explode(pieces), ErrorStatus::eNotApplicable);
  pl->close();
}

TEST(ComplexEntities, ThreeDPolylineVerticesTellTheirTypeByTheirFlags) {
  // A spline-fit 3-D polyline holds its frame's control points (16) and the fitted vertices
  // (8) beside the ones the user placed.
  struct Case {
    int flags;
    Vertex::Vertex3dType type;
  };
  // The last row shows that an extra curve-fit vertex still counts as simple: of the flags tried
  // here, just the two spline flags change the type.
  const Case cases[] = {
      {Vertex::k3dPolylineVertex, Vertex::Vertex3dType::kSimple},
      {Vertex::k3dPolylineVertex | Vertex::kSplineFrame, Vertex::Vertex3dType::kControl},
      {Vertex::k3dPolylineVertex | Vertex::kSplineFitted, Vertex::Vertex3dType::kFit},
      {Vertex::k3dPolylineVertex | Vertex::kCurveFitExtra, Vertex::Vertex3dType::kSimple},
  };
  for (const Case& c : cases) {
    // Prints the flags with a failure, since all rows share one assertion.
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(Vertex(Point3d(1, 2, 3), 0, c.flags).vertex3dType(), c.type);
  }
}

// The block PART is an L of two lines from its origin, 10 along X and 5 along Y. The unequal
// lengths make swapped axes visible, and the explode tests count on the X line coming first.
struct InsertFixture : ::testing::Test {
  Database db;
  ObjectId block;
  void SetUp() override { block = addBlock(db, "PART", {{{0, 0}, {10, 0}}, {{0, 0}, {0, 5}}}); }
  // Takes ownership of the insert, so the caller has to reach it through the returned id
  // afterwards. A grid insert passes through here as well, being a kind of BlockReference.
  ObjectId insert(std::unique_ptr<BlockReference> ref) {
    ObjectId id;
    EXPECT_EQ(db.appendEntity(std::move(ref), id), ErrorStatus::eOk);
    return id;
  }
};

TEST_F(InsertFixture, ExtentsAndExplodeUnderRotationAndScale) {
  auto ref = std::make_unique<BlockReference>(block, Point3d(100, 100, 0));
  ref->setRotation(geom::kHalfPi);
  ref->setScaleFactors({2, 2, 2});
  ObjectId id = insert(std::move(ref));
  auto& br = *static_cast<const BlockReference*>(db.peek(id));
  EXPECT_EQ(br.blockName(), "PART");

  // (10,0) -> 2x -> (20,0) -> 90 degrees -> (0,20) -> +(100,100); (0,5) -> (-10,0) -> (90,100).
  geom::Extents3d ext;
  ASSERT_TRUE(br.extents(ext));
  expectNear(ext.min(), {90, 100, 0});
  expectNear(ext.max(), {100, 120, 0});

  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(br.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  expectNear(lineAt(pieces, 0)->startPoint(), {100, 100, 0});
  expectNear(lineAt(pieces, 0)->endPoint(), {100, 120, 0});
  expectNear(lineAt(pieces, 1)->endPoint(), {90, 100, 0});
  // The pieces belong to the caller and are in no database, so they have no id.
  EXPECT_TRUE(pieces[0]->objectId().isNull());

  // The X line of the block now stands at x = 100 from y = 100 to 120 and passes through this
  // rectangle.
  EXPECT_TRUE(br.crossesRect({99, 110}, {101, 111}));
  EXPECT_FALSE(br.crossesRect({95, 105}, {99, 110}));  // inside the box, off both lines
  // A window has to contain the whole box, here (90,100) to (100,120), with a margin of 1 on each
  // side.
  EXPECT_EQ(db.spatialIndex().window({89, 99}, {101, 121}), std::vector<ObjectId>{id});
}

TEST_F(InsertFixture, ExtentsAreThoseOfTheExplodedPieces) {
  // Lines and arcs are measured in place, other kinds by placed copies: all must give what the
  // pieces an explode makes give, under any placement the insert can take.
  struct Case {
    double rotation;
    geom::Vector3d scale, normal;
  };
  const Case cases[] = {
      {0.3, {1, 1, 1}, {0, 0, 1}},
      {1.1, {2.5, 2.5, 2.5}, {0, 0, 1}},
      {4.0, {-2, 2, 2}, {0, 0, 1}},
      {0.7, {1.5, -3, 1}, {0, 0, 1}},  // the arc an ellipse
      {2.2, {1e-3, 1e-3, 1e-3}, geom::Vector3d(1, 2, 3).normal()},
  };
  ObjectId arcId;
  // The arc goes into the block, so each insert yields three pieces. Its sweep from 0.2 to 2.9
  // radians passes 90 degrees, so its top at (3, 5.5) lies between the ends, and a box over the
  // end points alone would be too small.
  ASSERT_EQ(db.appendEntity(std::make_unique<Arc>(Point3d(3, 1, 0), 4.5, 0.2, 2.9), arcId, block),
            ErrorStatus::eOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    auto ref = std::make_unique<BlockReference>(block, Point3d(1234.5678, -0.1, 7));
    ref->setRotation(c.rotation);
    ref->setScaleFactors(c.scale);
    ref->setNormal(c.normal);
    ObjectId id = insert(std::move(ref));
    auto& br = *static_cast<const BlockReference*>(db.peek(id));
    std::vector<std::unique_ptr<Entity>> pieces;
    ASSERT_EQ(br.explode(pieces), ErrorStatus::eOk);
    ASSERT_EQ(pieces.size(), 3u);
    // expected starts empty and grows to the union of the pieces' boxes, while box is refilled for
    // each piece.
    geom::Extents3d expected, box, ext;
    for (const auto& p : pieces)
      if (p->extents(box)) expected.addExtents(box);
    ASSERT_TRUE(br.extents(ext));
    expectNear(ext.min(), expected.min(), 1e-9);
    expectNear(ext.max(), expected.max(), 1e-9);
  }
}

TEST_F(InsertFixture, ArcsOfAnUnevenlyScaledBlockCountAsEllipses) {
  // A quarter of the unit circle scaled 2 along X is a quarter ellipse: x = 2 cos t, y = sin t.
  Database local;
  // A separate database keeps this block apart from the fixture's, and the empty list leaves it
  // without lines, so the arc is its sole content.
  ObjectId quarter = addBlock(local, "QUARTER", {});
  ObjectId arcId;
  ASSERT_EQ(local.appendEntity(std::make_unique<Arc>(Point3d(0, 0, 0), 1, 0, geom::kHalfPi), arcId,
                               quarter),
            ErrorStatus::eOk);
  struct Case {
    double rotation;
    geom::Vector3d scale;
    Point3d min, max, on;  // on: the point at t = 45 degrees
  };
  // The sine and cosine of 45 degrees, about 0.7071. In the first case the point is (2 * 0.7071,
  // 0.7071), or about (1.414, 0.707).
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {0, {2, 1, 1}, {0, 0, 0}, {2, 1, 0}, {2 * h, h, 0}},
      {geom::kHalfPi, {2, 1, 1}, {-1, 0, 0}, {0, 2, 0}, {-h, 2 * h, 0}},  // (-sin t, 2 cos t)
      {0, {1, -3, 1}, {0, -3, 0}, {1, 0, 0}, {h, -3 * h, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // The insert stands far from the origin, so the small curve has to be measured correctly among
    // very large coordinates.
    auto ref = std::make_unique<BlockReference>(quarter, Point3d(1e7, 2e7, 0));
    ref->setRotation(c.rotation);
    ref->setScaleFactors(c.scale);
    ObjectId id;
    ASSERT_EQ(local.appendEntity(std::move(ref), id), ErrorStatus::eOk);
    auto& br = *static_cast<const BlockReference*>(local.peek(id));
    geom::Extents3d ext;
    ASSERT_TRUE(br.extents(ext));
    // Doubles near 2e7 lie about 3.7e-9 apart, so the tolerance is 1e-8 here instead of the 1e-9
    // used nearer the origin.
    expectNear(ext.min(), c.min + geom::Vector3d(1e7, 2e7, 0), 1e-8);
    expectNear(ext.max(), c.max + geom::Vector3d(1e7, 2e7, 0), 1e-8);
    // Exploded, the arc is that quarter ellipse, on the arc's layer; a crossing finds it.
    std::vector<std::unique_ptr<Entity>> pieces;
    ASSERT_EQ(br.explode(pieces), ErrorStatus::eOk);
    ASSERT_EQ(pieces.size(), 1u);
    auto* ellipse = dynamic_cast<const Ellipse*>(pieces[0].get());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->layerId(), static_cast<const Entity*>(local.peek(arcId))->layerId());
    geom::Extents3d box;
    ASSERT_TRUE(ellipse->extents(box));
    expectNear(box.min(), ext.min(), 1e-8);
    expectNear(box.max(), ext.max(), 1e-8);
    // Adds the insertion point, so that the cases can be written around the origin, and tests a
    // square reaching r to each side of p.
    auto near = [&](const Point3d& p, double r) {
      const geom::Point2d at = (p + geom::Vector3d(1e7, 2e7, 0)).to2d();
      return br.crossesRect(at - geom::Vector2d(r, r), at + geom::Vector2d(r, r));
    };
    EXPECT_TRUE(near(c.on, 0.01));
    // In the first case the middle is (1, 0.5), where (x/2)^2 + y^2 is 0.5 and not the 1 it has on
    // the curve. A hit here would mean that the box was tested instead of the curve.
    EXPECT_FALSE(near(c.min + (c.max - c.min) * 0.5, 0.01));  // inside the box, off the curve
  }
}

TEST_F(InsertFixture, BlockOriginAndArrayCells) {
  BlockTableRecord* btr = nullptr;
  ASSERT_EQ(db.open(btr, block, OpenMode::kForWrite), ErrorStatus::eOk);
  // The block's origin lands on the insertion point, so its content shifts by (0,-5): the lines
  // now run from (0,-5) to (10,-5) and from (0,-5) to (0,0).
  btr->setOrigin({0, 5, 0});
  btr->close();
  auto m = std::make_unique<MInsertBlock>();
  m->setBlockTableRecord(block);
  m->setColumns(3);
  m->setRows(2);
  m->setColumnSpacing(20);
  m->setRowSpacing(30);
  ObjectId id = insert(std::move(m));
  auto& mi = *static_cast<const MInsertBlock*>(db.peek(id));
  geom::Extents3d ext;
  ASSERT_TRUE(mi.extents(ext));
  // Three columns 20 apart add 40 to the right edge, 10 + 40 = 50, and two rows 30 apart add 30 to
  // the top, 0 + 30 = 30. The bottom stays at -5.
  expectNear(ext.min(), {0, -5, 0});
  expectNear(ext.max(), {50, 30, 0});
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(mi.explode(pieces), ErrorStatus::eOk);
  // Six cells of two lines each.
  ASSERT_EQ(pieces.size(), 12u);
  // Piece 10 is the first line of the sixth and last cell, so its start (0,-5) moves by (2 * 20, 1
  // * 30) to (40,25).
  expectNear(lineAt(pieces, 10)->startPoint(), {40, 25, 0});  // row 1, column 2
}

TEST_F(InsertFixture, TransformKeepsThePlacementOfEveryPoint) {
  // A non-uniform scale keeps the placement only along the insert's own axes (rotation 0).
  const std::pair<geom::Matrix3d, double> cases[] = {
      {geom::Matrix3d::rotation(0.7, geom::Vector3d::zAxis(), {3, 4, 0}) *
           geom::Matrix3d::scaling(1.5),
       0.3},
      {geom::Matrix3d::mirroring({0, 0}, {1, 1}), 0.3},
      {geom::Matrix3d::translation({1, 2, 3}) * geom::Matrix3d::rotation(0.4, {1, 0, 0}), 0.3},
      {geom::Matrix3d::scaling(2, 3, 1, {0, 0, 0}), 0},
  };
  for (const auto& [m, rotation] : cases) {
    auto ref = std::make_unique<BlockReference>(block, Point3d(7, -2, 0));
    ref->setRotation(rotation);
    // The insert starts out mirrored and unevenly scaled, so the transform has to combine with a
    // placement that is not plain.
    ref->setScaleFactors({1, -2, 1});
    // Where the points should end up, taken now because transformBy changes the insert's own
    // placement.
    geom::Matrix3d before = m * ref->blockTransform();
    ASSERT_EQ(ref->transformBy(m), ErrorStatus::eOk);
    geom::Matrix3d after = ref->blockTransform();
    // An affine map is fixed by the origin and one point along each axis, so agreement on these
    // four means agreement everywhere.
    for (Point3d p : {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(0, 5, 0), Point3d(0, 0, 1)})
      expectNear(after.apply(p), before.apply(p), 1e-9);
  }
  auto mirrored = std::make_unique<BlockReference>(block, Point3d());
  ASSERT_EQ(mirrored->transformBy(geom::Matrix3d::mirroring({0, 0}, {0, 1})), ErrorStatus::eOk);
  // The same mirror could be stored as a negative y scale with a turn of 180 degrees. The test
  // pins the form with a negative x scale, no rotation and an unchanged normal.
  EXPECT_DOUBLE_EQ(mirrored->scaleFactors().x, -1);
  EXPECT_NEAR(mirrored->rotation(), 0, kTol);
  EXPECT_EQ(mirrored->normal(), geom::Vector3d(0, 0, 1));
}

TEST_F(InsertFixture, AttributesFollowTheInsert) {
  ObjectId id = insert(std::make_unique<BlockReference>(block, Point3d(0, 0, 0)));
  BlockReference* br = nullptr;
  ASSERT_EQ(db.open(br, id, OpenMode::kForWrite), ErrorStatus::eOk);
  auto attr = std::make_unique<AttributeReference>();
  attr->setTag("NO");
  attr->setValue("12");
  attr->setPosition({0, 20, 0});
  ObjectId attrId;
  ASSERT_EQ(br->appendAttribute(std::move(attr), attrId), ErrorStatus::eOk);
  TypedValues g = groupsOf(*br, &db);
  // Group 66 appears now that the insert owns an attribute; the round trip shows that it is absent
  // without one.
  EXPECT_NE(std::find(g.begin(), g.end(), TypedValue(66, 1)), g.end());
  ASSERT_EQ(br->transformBy(geom::Matrix3d::translation({5, 0, 0})), ErrorStatus::eOk);
  geom::Extents3d ext;
  ASSERT_TRUE(br->extents(ext));
  // The block's own lines reach just y = 5, so this height can come only from the attribute.
  EXPECT_NEAR(ext.max().y, 22.5, kTol);  // the attribute's text height above y = 20
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(br->explode(pieces), ErrorStatus::eOk);
  EXPECT_EQ(pieces.size(), 2u);  // the attribute gives no piece
  EXPECT_EQ(br->erase(), ErrorStatus::eOk);
  br->close();
  // The move of the insert took the attribute from (0,20) to (5,20), and the erase that followed
  // left the position readable.
  expectNear(static_cast<const AttributeReference*>(db.peek(attrId))->position(), {5, 20, 0});
  EXPECT_TRUE(attrId.isErased());
}

}  // namespace
