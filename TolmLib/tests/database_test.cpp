// Database wrappers: error lines, typed opens, handles, cloning, reactors and the old-style
// polyline and mesh readers.
#include <gtest/gtest.h>

#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "rxDatabase.h"
#include "testing/headless_host.h"

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;
using host::db::Polyline;
using host::db::Vertex;
using host::geom::Point3d;

namespace {

// A vertex to make: location, bulge, flags and widths.
struct V {
  Point3d p;
  double bulge = 0;
  int flags = 0;
  double startWidth = 0, endWidth = 0;
};

class DatabaseTest : public ::testing::Test {
 protected:
  ObjectId append(std::unique_ptr<host::db::Entity> e) {
    ObjectId id;
    EXPECT_EQ(host_.db().appendEntity(std::move(e), id), ErrorStatus::eOk);
    return id;
  }
  ObjectId line() { return append(std::make_unique<host::db::Line>(Point3d(), Point3d(1, 0))); }
  // An old-style polyline with vertices (flags per vertex) appended to model space.
  ObjectId polyline(int flags, const std::vector<V>& vertices, int m = 0, int n = 0) {
    auto pl = std::make_unique<Polyline>(flags);
    if (m) pl->setMeshCounts(m, n);
    ObjectId id = append(std::move(pl));
    Polyline* open = nullptr;
    EXPECT_EQ(host_.db().open(open, id, OpenMode::kForWrite), ErrorStatus::eOk);
    for (const V& v : vertices) {
      auto vertex = std::make_unique<Vertex>(v.p, v.bulge, v.flags);
      vertex->setWidths(v.startWidth, v.endWidth);
      ObjectId vid;
      EXPECT_EQ(open->appendVertex(std::move(vertex), vid), ErrorStatus::eOk);
    }
    open->close();
    return id;
  }
  const Polyline& read(ObjectId id) { return *dynamic_cast<const Polyline*>(host_.db().peek(id)); }

  qvtest::HeadlessHost host_;
};

TEST_F(DatabaseTest, ErrorLineOnlyForFailures) {
  host_.takeOutput();
  rxPrintError(ErrorStatus::eOk);
  EXPECT_EQ(host_.takeOutput(), "");
  rxPrintError(ErrorStatus::eKeyNotFound);
  EXPECT_EQ(host_.takeOutput(), "\nARX_ERROR: eKeyNotFound");
  host_.presenter().answerMessageBox(1, "ARX ERROR: eWasErased");
  rxShowError(ErrorStatus::eWasErased);
  rxShowError(ErrorStatus::eOk);  // no box
  EXPECT_EQ(host_.presenter().pending(), 0u);
  EXPECT_FALSE(host_.presenter().failed());
}

TEST_F(DatabaseTest, TypedOpensCloseWhatIsOfAnotherClass) {
  ObjectId circle = append(std::make_unique<host::db::Circle>(Point3d(), 2));
  host::db::Line* l = nullptr;
  EXPECT_EQ(rxOpenLine(l, circle, OpenMode::kForWrite), ErrorStatus::eNotThatKindOfClass);
  EXPECT_EQ(l, nullptr);
  // Nothing left open: a write open succeeds.
  auto* ent = rxOpenEntity(circle, OpenMode::kForWrite);
  ASSERT_NE(ent, nullptr);
  ent->erase();
  ent->close();
  host_.takeOutput();
  EXPECT_EQ(rxOpenEntity(circle, OpenMode::kForRead), nullptr);  // erased
  EXPECT_EQ(host_.takeOutput(), "\nARX_ERROR: eWasErased");
  host::db::DbObject* obj = nullptr;
  EXPECT_EQ(rxOpenDbObject(obj, circle, OpenMode::kForRead, true), ErrorStatus::eOk);
  obj->close();
  EXPECT_EQ(rxOpenObject(ObjectId(), OpenMode::kForRead), nullptr);

  RxEntityName name;
  ObjectId back;
  ObjectId id = line();
  EXPECT_EQ(rxGetAdsName(id, name), ErrorStatus::eOk);
  EXPECT_EQ(rxGetObjectId(name, back), ErrorStatus::eOk);
  EXPECT_EQ(back, id);
  auto* byName = rxOpenEntityByName(name, OpenMode::kForRead);
  ASSERT_NE(byName, nullptr);
  byName->close();
  EXPECT_EQ(rxGetObjectId(RxEntityName(), back), ErrorStatus::eNullObjectId);
}

TEST_F(DatabaseTest, HandlesToIdsAndBack) {
  ObjectId id = line();
  std::string text = rxIdHandleText(id);
  ASSERT_FALSE(text.empty());
  ObjectId found;
  EXPECT_EQ(rxHandleToId(text, found, true), ErrorStatus::eOk);
  EXPECT_EQ(found, id);
  host_.takeOutput();
  EXPECT_EQ(rxHandleToId("FFFFFF", found, false), ErrorStatus::eInvalidInput);
  EXPECT_EQ(host_.takeOutput(), "");
  EXPECT_EQ(rxHandleToId("FFFFFF", found, true), ErrorStatus::eInvalidInput);
  EXPECT_EQ(host_.takeOutput(),
            "\nARX_ERROR: eInvalidInput\nERROR: Could not translate handle to object Id.");
  EXPECT_EQ(rxHandleToId("not hex", found, false), ErrorStatus::eInvalidInput);
  EXPECT_EQ(rxIdHandleText(ObjectId()), "");
}

TEST_F(DatabaseTest, CloningReportsAndTransformsPrimaryClones) {
  ObjectId a = line();
  ObjectId b = append(std::make_unique<host::db::Circle>(Point3d(5, 5), 1));
  auto& db = host_.db();
  std::size_t before = db.modelSpaceEntities().size();
  host_.takeOutput();
  EXPECT_EQ(rxCloneIds({a, b}, db.modelSpaceId(), true), ErrorStatus::eOk);
  EXPECT_EQ(host_.takeOutput(), "\nCloned: AcDbLine\nCloned: AcDbCircle");
  EXPECT_EQ(db.modelSpaceEntities().size(), before + 2);

  EXPECT_EQ(
      rxCloneTransformed(b, db.modelSpaceId(), host::geom::Matrix3d::translation({10, 0, 0}), true),
      ErrorStatus::eOk);
  EXPECT_EQ(host_.takeOutput(), "\nCloned And Transformed: AcDbCircle");
  const auto* copy = dynamic_cast<const host::db::Circle*>(db.peek(db.lastEntity()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->center(), Point3d(15, 5));

  // An erased id refuses the whole call.
  auto* e = rxOpenEntity(a, OpenMode::kForWrite);
  e->erase();
  e->close();
  EXPECT_NE(rxClone(a, db.modelSpaceId(), false), ErrorStatus::eOk);
}

TEST_F(DatabaseTest, Reactors) {
  ObjectId target = line(), reactor = line();
  EXPECT_EQ(rxAddReactor(target, reactor), ErrorStatus::eOk);
  EXPECT_TRUE(rxHasReactor(*host_.db().peek(target), reactor));
  EXPECT_FALSE(rxHasReactor(*host_.db().peek(reactor), target));
  EXPECT_EQ(rxAddReactor(ObjectId(), reactor), ErrorStatus::eInvalidInput);
}

TEST_F(DatabaseTest, TwoDimensionalPolylineReaders) {
  ObjectId id = polyline(
      Polyline::kClosed,
      {{{0, 0}, 0.5}, {{10, 0}}, {{99, 99}, 0, Vertex::kSplineFrame}, {{10, 10}}, {{0, 10}}});
  RxPoint3dArray pts;
  RxDoubleArray bulges;
  rxGet2dPolylineVertices(read(id), pts, bulges, true);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts.back(), pts.front());
  EXPECT_EQ(bulges.back(), 0);
  EXPECT_EQ(bulges.front(), 0.5);
  EXPECT_EQ(pts[2], Point3d(10, 10));  // the control vertex skipped

  RxPoint3dArray all;
  RxDoubleArray allBulges;
  rxGet2dPolylinePointsAndBulges(read(id), all, allBulges);
  EXPECT_EQ(all.size(), 5u);  // every vertex, control ones included, no repeat

  EXPECT_FALSE(rxHas2dPolylineWidth(read(id)));
  V wide{{0, 0}, 0, 0, 0, 2};
  V wideControl{{5, 5}, 0, Vertex::kSplineFrame, 1, 1};
  EXPECT_TRUE(rxHas2dPolylineWidth(read(polyline(0, {wide, {{1, 0}}}))));
  EXPECT_FALSE(rxHas2dPolylineWidth(read(polyline(0, {wideControl, {{1, 0}}}))));

  RxPoint3dArray dp;
  RxIntArray types;
  RxDoubleArray db, sw, ew;
  int hasWidth = 0;
  rxGet2dPolylineVertexData(read(polyline(Polyline::kClosed, {wide, {{1, 0}}})), dp, types, db, sw,
                            ew, hasWidth);
  EXPECT_EQ(hasWidth, 1);
  ASSERT_EQ(dp.size(), 3u);
  EXPECT_EQ(ew.back(), 2);  // the first vertex's widths repeated

  // Vertex types, not the file's flags: a spline-fit vertex is 2, a curve-fit one 3 (its
  // flag 1 must not read as the type of a spline control vertex). The arrays need not be of
  // one length: the closing repeat takes each array's own first entry.
  types.clear();
  sw.assign(5, 9.0);
  rxGet2dPolylineVertexData(
      read(polyline(Polyline::kClosed,
                    {{{0, 0}, 0, Vertex::kSplineFitted},
                     {{5, 5}, 0, Vertex::kSplineFrame},
                     {{1, 0}, 0, Vertex::kCurveFitExtra | Vertex::kTangentDefined},
                     {{2, 0}}})),
      dp, types, db, sw, ew, hasWidth);
  EXPECT_EQ(types, (RxIntArray{2, 3, 0, 2}));
  EXPECT_EQ(sw, (RxDoubleArray{9, 9, 9, 9, 9, 0, 0, 0, 0}));
}

TEST_F(DatabaseTest, PolygonMeshClosedBothWays) {
  std::vector<V> grid;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      grid.push_back({{double(i), double(j)}, 0, Vertex::kMeshVertex});
  ObjectId id =
      polyline(Polyline::kPolygonMesh | Polyline::kClosed | Polyline::kMeshClosedInN, grid, 3, 4);
  RxPoint3dArray pts;
  int m = 0, n = 0;
  ASSERT_TRUE(rxGetPolygonMeshVertices(read(id), pts, m, n));
  EXPECT_EQ(m, 4);
  EXPECT_EQ(n, 5);
  ASSERT_EQ(pts.size(), 20u);
  EXPECT_EQ(pts[4], pts[0]);  // each row closed
  EXPECT_EQ(pts[9], pts[5]);
  EXPECT_EQ(pts[15], pts[0]);  // the first row again
  EXPECT_EQ(pts[19], pts[4]);
}

TEST_F(DatabaseTest, LightweightPolylineWidthsAndSegments) {
  host::db::LwPolyline pl;
  pl.addVertex({0, 0});
  pl.addVertex({1, 0}, 0, 0, 0.5);
  pl.addVertex({1, 1});
  EXPECT_TRUE(rxHasPolylineWidth(pl));
  EXPECT_FALSE(rxHasPolylineWidthIn(pl, 2, 3));
  EXPECT_TRUE(rxHasPolylineWidthIn(pl, 1, 2));
  EXPECT_EQ(rxPolylineSegmentCount(pl), 2);
  pl.setClosed(true);
  EXPECT_EQ(rxPolylineSegmentCount(pl), 3);
  EXPECT_EQ(rxPolylineSegmentCount(host::db::LwPolyline()), 0);
}

}  // namespace
