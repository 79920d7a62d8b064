/*
 * Checks the wall module's plane geometry against values worked out by hand, first on bare points
 * and arcs, then on entities in a database. Several tests fill the output point with a marker
 * value first, to show that a refused call leaves it alone. Others give the inputs different
 * heights, to show that the work is done in plan and which input the result's height comes from.
 */
#include "walls/wall_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "rxPlaneGeometry.h"

namespace {

using host::geom::Point3d;
using qv::walls::ArcMidPoint;
using qv::walls::CircleThroughThreePoints;
using qv::walls::GetAngleBetweenPoints;
using qv::walls::GetPointSide;
using qv::walls::GetPolarPoint;
using qv::walls::IntersectArcs;
using qv::walls::IntersectLineCircle;
using qv::walls::IntersectLineIds;
using qv::walls::IntersectLines;
constexpr double kPi = std::numbers::pi;

bool near(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) < 1e-6;
}

TEST(WallGeometry, AnglesAndPolarPoints) {
  // Angles run counterclockwise from the x axis and stay positive: straight down is 270 degrees,
  // not -90.
  EXPECT_NEAR(GetAngleBetweenPoints({0, 0}, {0, -5}), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(GetAngleBetweenPoints({1, 1}, {-1, 1}), kPi, 1e-12);
  Point3d p;
  GetPolarPoint({1, 1, 4}, kPi / 2, 3, p);
  EXPECT_TRUE(near(p, {1, 4, 4}));
}

TEST(WallGeometry, PointSideIsDecidedInThePlane) {
  struct Case {
    Point3d s, e, p;
    // 0 is left of the direction from s to e, 1 is right, 2 is on the line. A line of no length
    // also gives 2.
    int side;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, 1}, 0},
      {{0, 0}, {10, 0}, {5, -1}, 1},
      {{0, 0}, {10, 0}, {5, 0.00009}, 2},
      {{0, 0}, {0, -10}, {1, -5}, 0},
      {{4, 4}, {4, 4}, {0, 0}, 2},
      // Heights do not matter here (they do to the utility library's side test).
      {{0, 0, 0}, {10, 0, 0}, {5, 0.00005, 3}, 2},
      {{0, 0, 0}, {10, 0, 5}, {5, 1, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetPointSide(c.s, c.e, c.p), c.side);
  // The same input gives 2 above and 0 here, so the two functions cannot stand in for each other.
  EXPECT_EQ(rxPointSideOfLine({0, 0, 0}, {10, 0, 0}, {5, 0.00005, 3}), 0);
}

TEST(WallGeometry, CircleThroughThreePointsRefusesCollinearPoints) {
  Point3d c{1, 2, 3};
  double r = 9;
  EXPECT_FALSE(CircleThroughThreePoints({0, 0}, {5, 0}, {10, 0}, c, r));
  EXPECT_TRUE(near(c, {1, 2, 3}));
  ASSERT_TRUE(CircleThroughThreePoints({0, 0, 2}, {10, 10, 0}, {20, 0, 0}, c, r));
  // All three points lie 10 from (10, 0); the height 2 is that of the first point.
  EXPECT_TRUE(near(c, {10, 0, 2}));
  EXPECT_NEAR(r, 10, 1e-9);
}

TEST(WallGeometry, LineCircleOrderAndTouching) {
  Point3d a, b;
  // Seen from the end nearer the centre, (1,2), looking towards (1,-20).
  ASSERT_EQ(IntersectLineCircle({1, -20}, {1, 2}, {0, 0}, std::sqrt(2.0), a, b), 2);
  // The line x = 1 cuts the circle of radius sqrt(2) at y = -1 and y = 1; the point farther from
  // that end comes first.
  EXPECT_TRUE(near(a, {1, -1}));
  EXPECT_TRUE(near(b, {1, 1}));
  // A wall face 0.00003 inside the radius still counts as touching at four decimals.
  ASSERT_EQ(IntersectLineCircle({-5, 2.99997}, {5, 2.99997}, {0, 0}, 3, a, b), 1);
  // Strictly the line cuts the circle about 0.013 either side of x = 0. One point is wanted
  // instead, the foot of the perpendicular from the centre, which keeps the line's own y.
  EXPECT_TRUE(near(a, {0, 2.99997}));
  EXPECT_EQ(IntersectLineCircle({-5, 3.0002}, {5, 3.0002}, {0, 0}, 3, a, b), 0);
}

TEST(WallGeometry, LinesAndArcs) {
  Point3d p{-1, -1, -1};
  EXPECT_FALSE(IntersectLines({0, 0}, {10, 0}, {0, 300}, {10, 300}, p));
  EXPECT_TRUE(near(p, {-1, -1, -1}));
  // The lines count as endless: the second runs from y = 300 to 301 and still meets the first at y
  // = 0.
  ASSERT_TRUE(IntersectLines({0, 0}, {10, 0}, {4, 300}, {4, 301}, p));
  EXPECT_TRUE(near(p, {4, 0}));
  // Plan work: lines at other heights meet, at the first line's start height.
  ASSERT_TRUE(IntersectLines({0, 0, 0}, {10, 0, 0}, {4, 300, 2500}, {4, 301, 2500}, p));
  EXPECT_TRUE(near(p, {4, 0, 0}));
  ASSERT_TRUE(IntersectLines({0, 0, 7}, {10, 0, -3}, {4, 300, 0}, {4, 301, 9}, p));
  // The height is the first line's start height, 7, not the 3 that its slope would give at x = 4.
  EXPECT_TRUE(near(p, {4, 0, 7}));
  Point3d c1, c2;
  ASSERT_EQ(IntersectLineCircle({-10, 0, 0}, {10, 0, 0}, {0, 0, 3000}, 5, c1, c2), 2);
  EXPECT_TRUE(near(c1, {5, 0, 0}));

  // Two wall arcs built from their three points, as the wall path carries them.
  RxCircArc3d first, second;
  ASSERT_TRUE(first.set({0, 0}, {1000, 1000}, {2000, 0}));
  // The second bows down onto the first's crown.
  ASSERT_TRUE(second.set({0, 2000}, {1000, 1000}, {2000, 2000}));
  Point3d q1, q2;
  // The centres (1000, 0) and (1000, 2000) lie 2000 apart, the sum of the two radii, so the arcs
  // touch at one point.
  ASSERT_EQ(IntersectArcs(first, second, q1, q2), 1);
  EXPECT_TRUE(near(q1, {1000, 1000}));
  RxCircArc3d apart;
  ASSERT_TRUE(apart.set({5000, 0}, {6000, 1000}, {7000, 0}));
  EXPECT_EQ(IntersectArcs(first, apart, q1, q2), 0);
}

class WallGeometryDb : public ::testing::Test {
 protected:
  // The session owns the document; db only points into it and is valid as long as the session
  // lives.
  void SetUp() override { db = &session.newDocument().database(); }
  host::db::ObjectId add(std::unique_ptr<host::db::Entity> e) {
    host::db::ObjectId id;
    EXPECT_EQ(db->appendEntity(std::move(e), id), host::ErrorStatus::eOk);
    return id;
  }
  host::editor::Session session;
  host::db::Database* db = nullptr;
};

TEST_F(WallGeometryDb, EntityHelpers) {
  host::db::ObjectId l1 = add(std::make_unique<host::db::Line>(Point3d(0, 0), Point3d(2, 0)));
  host::db::ObjectId l2 = add(std::make_unique<host::db::Line>(Point3d(5, 5), Point3d(5, 6)));
  host::db::ObjectId arc = add(std::make_unique<host::db::Arc>(Point3d(10, 10), 2, 0, kPi));
  Point3d p{-1, -1, -1};
  ASSERT_TRUE(IntersectLineIds(l1, l2, p));
  // The crossing lies beyond the end of l1, which stops at x = 2.
  EXPECT_TRUE(near(p, {5, 0}));
  host::db::ObjectId high =
      add(std::make_unique<host::db::Line>(Point3d(7, 5, 900), Point3d(7, 6, 900)));
  ASSERT_TRUE(IntersectLineIds(l1, high, p));
  EXPECT_TRUE(near(p, {7, 0}));
  // The marker is set again so that the check after both refusals, an arc and a null id, covers
  // them together.
  p = {-1, -1, -1};
  EXPECT_FALSE(IntersectLineIds(l1, arc, p));
  EXPECT_FALSE(IntersectLineIds(host::db::ObjectId(), l2, p));
  EXPECT_TRUE(near(p, {-1, -1, -1}));

  // A half circle gives the same point every time.
  ASSERT_TRUE(ArcMidPoint(arc, p));
  EXPECT_TRUE(near(p, {10, 12}));
  Point3d again;
  ASSERT_TRUE(ArcMidPoint(arc, again));
  EXPECT_EQ(p, again);
  EXPECT_FALSE(ArcMidPoint(l1, p));

  // Nothing stays open.
  for (host::db::ObjectId id : {l1, l2, high, arc}) {
    host::db::DbObject* o = nullptr;
    // Opening for write is the probe, as an entity still held open would not give eOk. The
    // assertion also stops the test before a null pointer is closed.
    ASSERT_EQ(db->openObject(o, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    o->close();
  }
}

}  // namespace
