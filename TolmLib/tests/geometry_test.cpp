/*
 * Compares geometry helpers with results worked out by hand, for the most part in tables of cases
 * that a loop runs through. Tests on plain values need no drawing; those that read entities or the
 * UCS use a fixture that owns a session with one open drawing. Points and vectors pass through
 * near(), which allows a small distance and prints both values on failure. Where a helper must
 * leave its output alone on failure, the output is filled with marker values first. Tests on
 * entities also open them for write afterwards, which shows that the helper closed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "rxDatabase.h"
#include "rxGeometry.h"

namespace {

using host::geom::Point3d;
using host::geom::Vector3d;
using std::numbers::pi;

::testing::AssertionResult near(const Point3d& a, const Point3d& b, double eps = 1e-9) {
  // The limit itself still counts as near. A coordinate that is not a number makes the comparison
  // false and so fails the check.
  if (a.distanceTo(b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}
::testing::AssertionResult near(const Vector3d& a, const Vector3d& b, double eps = 1e-9) {
  // Adding a vector to the origin gives a point with the same coordinates, so both overloads share
  // one tolerance rule and one message.
  return near(Point3d() + a, Point3d() + b, eps);
}

TEST(RxGeometry, RoundingAndAngleNormalisation) {
  // Halves are rounded away from zero on both sides, so -2.5 becomes -3 and not -2.
  EXPECT_EQ(rxRound(-2.5), -3);
  EXPECT_EQ(rxRound(2.5), 3);
  EXPECT_EQ(rxRound(-2.4), -2);
  EXPECT_DOUBLE_EQ(rxRoundTo(1.23456, 2), 1.23);
  // Scaled by 100 this is -123.556, which rounds to -124 and gives -1.24.
  EXPECT_DOUBLE_EQ(rxRoundTo(-1.23556, 2), -1.24);
  // Truncation drops the fraction towards zero, where rounding would give -4.
  EXPECT_EQ(rxTruncate(-3.9), -3);
  struct Case {
    double in, normalized, mod;
  } cases[] = {
      {-pi / 2, 3 * pi / 2, -pi / 2},
      {5 * pi / 2, pi / 2, pi / 2},
      {-5 * pi / 2, 3 * pi / 2, -pi / 2},
      {0, 0, 0},
  };
  // The two functions differ for negative angles. For -5 pi / 2 the normalised angle is 3 pi / 2,
  // never below zero, while the modulo form keeps the sign and gives -pi / 2.
  for (const Case& c : cases) {
    EXPECT_NEAR(rxNormalizeAngle(c.in), c.normalized, 1e-12) << c.in;
    EXPECT_NEAR(rxAngleMod2Pi(c.in), c.mod, 1e-12) << c.in;
  }
  // The direction from (1, 1) to (1, 0) is straight down, reported as 3 pi / 2 and not as -pi / 2.
  EXPECT_NEAR(rxAngle(Point3d(1, 1), Point3d(1, 0)), 3 * pi / 2, 1e-12);
  Point3d p;
  // The run (4, 3) has length 5, and half of it along the same angle ends at (2, 1.5). The common
  // height of 5 is kept.
  rxMidPointPolar({0, 0, 5}, {4, 3, 5}, p);
  EXPECT_TRUE(near(p, {2, 1.5, 5}));
}

TEST(RxGeometry, TolerantComparisons) {
  EXPECT_TRUE(rxPointsEqual({1, 2, 3}, {1, 2, 3 + 1e-11}));
  // The tolerance lies between the two differences tried: 1e-11 still counts as equal, 1e-9 no
  // longer does.
  EXPECT_FALSE(rxPointsEqual({1, 2, 3}, {1, 2, 3 + 1e-9}));
  EXPECT_TRUE(rxRealsEqual(1, 1 + 1e-11));
  // From (0,0) and (0,1) towards (0,5): the same direction; towards (5,0) not.
  EXPECT_FALSE(rxDirectionsDiffer({0, 0}, {0, 1}, {0, 5}));
  EXPECT_TRUE(rxDirectionsDiffer({0, 0}, {0, 1}, {5, 0}));
}

TEST(RxGeometry, PointSideOfLine) {
  // Seen along the direction from s to e, 1 is the right side, 0 the left and 2 on the line, so
  // exchanging s and e swaps 0 and 1. The line has no ends: (0, 50) is on the line through (0, 0)
  // and (0, 10). A distance of 0.00005 counts as on it, 0.001 does not. A line without length has
  // no sides and gives 2.
  struct Case {
    Point3d s, e, p;
    int side;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, -1}, 1},    {{0, 0}, {10, 0}, {5, 1}, 0},
      {{0, 0}, {10, 0}, {5, 0}, 2},     {{0, 0}, {10, 0}, {5, 0.00005}, 2},
      {{0, 0}, {10, 0}, {5, 0.001}, 0}, {{10, 0}, {0, 0}, {5, 1}, 1},
      {{0, 0}, {0, 10}, {-1, 5}, 0},    {{0, 0}, {0, 10}, {1, 5}, 1},
      {{0, 10}, {0, 0}, {-1, 5}, 1},    {{0, 0}, {0, 10}, {0, 50}, 2},
      {{3, 3}, {3, 3}, {7, 1}, 2},      {{0, 0}, {10, 10}, {0, 1}, 0},
      {{0, 0}, {-10, -10}, {0, 1}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rxPointSideOfLine(c.s, c.e, c.p), c.side)
        << "(" << c.p.x << "," << c.p.y << ") against (" << c.s.x << "," << c.s.y << ")-(" << c.e.x
        << "," << c.e.y << ")";
}

TEST(RxGeometry, PointOnLineIncludingVerticalLines) {
  // At x = 4 this line has y = 2, so 2.00005 is within the tolerance and 2.001 in the next check
  // is outside.
  EXPECT_TRUE(rxIsPointOnLine({0, 0}, {10, 5}, {4, 2.00005}));
  EXPECT_FALSE(rxIsPointOnLine({0, 0}, {10, 5}, {4, 2.001}));
  // A line parallel to the Y axis is decided by X (no division by its zero run).
  EXPECT_TRUE(rxIsPointOnLine({2, 0}, {2, 10}, {2.00005, 37}));
  EXPECT_FALSE(rxIsPointOnLine({2, 0}, {2, 10}, {2.001, 3}));
  // In space by the parameter of Z; a flat line refuses a point above it.
  EXPECT_TRUE(rxIsPointOnLine({0, 0, 0}, {10, 10, 10}, {4, 4, 4}));
  EXPECT_FALSE(rxIsPointOnLine({0, 0, 0}, {10, 10, 10}, {4, 5, 4}));
  // In plan the point is on the line, so its height alone must refuse it.
  EXPECT_FALSE(rxIsPointOnLine({0, 0, 0}, {10, 0, 0}, {4, 0, 1}));
}

TEST(RxGeometry, PointInPolygon) {
  // The first corner is not repeated at the end; the polygon closes itself from the last point to
  // the first.
  std::vector<Point3d> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(rxPointInPolygon(square, {5, 5}));
  EXPECT_FALSE(rxPointInPolygon(square, {15, 5}));
  EXPECT_FALSE(rxPointInPolygon(square, {5, -1}));
  // An L shape: the notch is outside.
  std::vector<Point3d> ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  EXPECT_TRUE(rxPointInPolygon(ell, {2, 8}));
  // This point is inside the bounding box of the L, so a test of extents alone would get it wrong.
  EXPECT_FALSE(rxPointInPolygon(ell, {8, 8}));
}

TEST(RxGeometry, CircleThroughThreePoints) {
  Point3d c;
  double r = 0;
  // The circle is found in plan and takes its height from the first point: the centre is at z = 7,
  // and the heights 1 and 2 of the other points play no part.
  ASSERT_TRUE(rxCircleThroughThreePoints({5, 0, 7}, {0, 5, 1}, {-5, 0, 2}, c, r));
  EXPECT_TRUE(near(c, {0, 0, 7}));
  EXPECT_NEAR(r, 5, 1e-12);
  ASSERT_TRUE(rxCircleThroughThreePoints({3, 1}, {1, 3}, {-1, 1}, c, r));
  EXPECT_TRUE(near(c, {1, 1}));
  EXPECT_NEAR(r, 2, 1e-12);
  // Collinear or coincident points have no circle: outputs stay as they were.
  c = {9, 9, 9};
  r = 42;
  EXPECT_FALSE(rxCircleThroughThreePoints({0, 0}, {1, 1}, {2, 2}, c, r));
  EXPECT_FALSE(rxCircleThroughThreePoints({0, 0}, {0, 0}, {2, 5}, c, r));
  // The first and third points coincide here, the first and second in the line above. Either pair
  // leaves too few different points to fix a circle.
  EXPECT_FALSE(rxCircleThroughThreePoints({0, 0}, {5, 0}, {0, 0}, c, r));
  EXPECT_TRUE(near(c, {9, 9, 9}));
  EXPECT_EQ(r, 42);
}

TEST(RxGeometry, PerpendicularFootAndDistance) {
  Point3d f;
  ASSERT_TRUE(rxPerpendicularFoot({0, 0}, {10, 10}, {0, 10}, f));
  EXPECT_TRUE(near(f, {5, 5}));
  // The foot is (5, 5), five units away in both x and y, so the distance is the root of 50.
  EXPECT_NEAR(rxDistanceToLine({0, 0}, {10, 10}, {0, 10}), std::sqrt(50.0), 1e-12);
  // The point lies far above the segment, yet the distance is 4, measured to the endless vertical
  // line at x = 3.
  EXPECT_NEAR(rxDistanceToLine({3, -5}, {3, 5}, {7, 100}), 4, 1e-12);
}

TEST(RxGeometry, IntersectLines) {
  // Lines are endless here, so a meeting point may lie beyond both segments. The nearly parallel
  // pair falls by 0.001 over 1000 units, so from y = 1 it reaches the axis only at x = 1,000,000
  // and still counts as meeting. The skew pair crosses in plan at (5, 0) but is one unit apart in
  // height, so it does not meet.
  struct Case {
    const char* what;
    Point3d a1, a2, b1, b2;
    bool meets;
    Point3d at;
  } cases[] = {
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
      {"beyond the segments", {0, 0}, {1, 0}, {5, 3}, {5, 4}, true, {5, 0}},
      {"vertical and horizontal", {2, -1}, {2, 1}, {0, 7}, {1, 7}, true, {2, 7}},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}},
      {"coincident", {0, 0}, {10, 0}, {3, 0}, {20, 0}, false, {}},
      {"opposite directions", {0, 0}, {10, 0}, {10, 1}, {0, 1}, false, {}},
      {"nearly parallel still meet", {0, 0}, {1000, 0}, {0, 1}, {1000, 0.999}, true, {1000000, 0}},
      {"no length", {1, 1}, {1, 1}, {0, 0}, {0, 5}, false, {}},
      {"skew in space", {0, 0, 0}, {10, 0, 0}, {5, -5, 1}, {5, 5, 1}, false, {}},
      {"meet in space", {0, 0, 0}, {10, 0, 10}, {5, -5, 5}, {5, 5, 5}, true, {5, 0, 5}},
  };
  for (const Case& c : cases) {
    // The markers show that a pair without a meeting point leaves the output untouched.
    Point3d out{-1, -1, -1};
    EXPECT_EQ(rxIntersectLines(c.a1, c.a2, c.b1, c.b2, out), c.meets) << c.what;
    EXPECT_TRUE(near(out, c.meets ? c.at : Point3d(-1, -1, -1), 1e-6)) << c.what;
  }
}

TEST(RxGeometry, IntersectLineCircle) {
  // In these rows the first point is the one towards the end farther from the centre. With ends
  // (-100, 3) and (2, 3) that is (-4, 3); when both ends are equally far, it is the crossing
  // towards b. Contact is decided at four decimals: 5.00004 rounds to the radius of 5 and touches,
  // 5.00006 rounds to 5.0001 and misses. The touching point is on the line, at y = 5.00004.
  struct Case {
    const char* what;
    Point3d a, b, c;
    double r;
    int count;
    Point3d first, second;
  } cases[] = {
      {"through the centre, from the left", {-10, 0}, {10, 0}, {0, 0}, 5, 2, {5, 0}, {-5, 0}},
      {"through the centre, from the right", {10, 0}, {-10, 0}, {0, 0}, 5, 2, {-5, 0}, {5, 0}},
      // The end nearer the centre decides the direction, not the start.
      {"end nearer the centre", {-100, 3}, {2, 3}, {0, 0}, 5, 2, {-4, 3}, {4, 3}},
      {"secant", {-10, 3}, {10, 3}, {0, 0}, 5, 2, {4, 3}, {-4, 3}},
      {"tangent", {-10, 5}, {10, 5}, {0, 0}, 5, 1, {0, 5}, {}},
      {"tangent within four decimals",
       {-10, 5.00004},
       {10, 5.00004},
       {0, 0},
       5,
       1,
       {0, 5.00004},
       {}},
      {"just apart", {-10, 5.00006}, {10, 5.00006}, {0, 0}, 5, 0, {}, {}},
      {"apart", {-10, 8}, {10, 8}, {0, 0}, 5, 0, {}, {}},
      {"vertical line", {3, -10}, {3, 10}, {0, 0}, 5, 2, {3, 4}, {3, -4}},
      {"no length", {1, 1}, {1, 1}, {0, 0}, 5, 0, {}, {}},
  };
  for (const Case& c : cases) {
    Point3d p1, p2;
    // The count decides which outputs carry a result, so a wrong count stops the test before the
    // points are compared.
    ASSERT_EQ(rxIntersectLineCircle(c.a, c.b, c.c, c.r, p1, p2), c.count) << c.what;
    if (c.count >= 1) {
      EXPECT_TRUE(near(p1, c.first, 1e-6)) << c.what;
    }
    if (c.count == 2) {
      EXPECT_TRUE(near(p2, c.second, 1e-6)) << c.what;
    }
  }
}

// Makes a full circle in the plane z = 0 with its normal up. The arcs in the next test are set
// from three points instead.
RxCircArc3d circle(double x, double y, double r) {
  return RxCircArc3d({x, y, 0}, {0, 0, 1}, r);
}

TEST(RxGeometry, IntersectArcs) {
  RxCircArc3d upper, lower, cw;
  // The middle point chooses the half: both arcs share their ends, and (0, 5) or (0, -5) decides
  // which way round they go.
  ASSERT_TRUE(upper.set({5, 0}, {0, 5}, {-5, 0}));
  ASSERT_TRUE(lower.set({-5, 0}, {0, -5}, {5, 0}));
  // Clockwise from (0,5) over (5,0) to (0,-5): its normal points down.
  ASSERT_TRUE(cw.set({0, 5}, {5, 0}, {0, -5}));
  EXPECT_TRUE(near(cw.normal(), {0, 0, -1}));
  // Circles of radius 5 about (0, 0) and (6, 0) cross at x = 3, and 3, 4, 5 gives y = 4 and -4.
  // The upper arc keeps just the first of these. Identical circles share all their points and
  // report none. In the crossing planes row the second circle stands upright at x = 5 and meets
  // the plane z = 0 at y = 0 and y = 6, of which only (5, 0) is on the first circle.
  struct Case {
    const char* what;
    RxCircArc3d a, b;
    int count;
    Point3d first, second;
  } cases[] = {
      {"circles crossing twice", circle(0, 0, 5), circle(6, 0, 5), 2, {3, 4}, {3, -4}},
      {"touching outside", circle(0, 0, 5), circle(10, 0, 5), 1, {5, 0}, {}},
      {"touching inside", circle(0, 0, 5), circle(2, 0, 3), 1, {5, 0}, {}},
      {"apart", circle(0, 0, 5), circle(20, 0, 5), 0, {}, {}},
      {"concentric", circle(0, 0, 5), circle(0, 0, 3), 0, {}, {}},
      {"the same circle", circle(0, 0, 5), circle(0, 0, 5), 0, {}, {}},
      {"upper arc against a circle", upper, circle(6, 0, 5), 1, {3, 4}, {}},
      {"halves meet at their ends", upper, lower, 2, {5, 0}, {-5, 0}},
      {"clockwise arc", cw, circle(6, 0, 5), 2, {3, 4}, {3, -4}},
      {"other plane height", circle(0, 0, 5), RxCircArc3d({6, 0, 1}, {0, 0, 1}, 5), 0, {}, {}},
      {"crossing planes", circle(0, 0, 5), RxCircArc3d({5, 3, 0}, {1, 0, 0}, 3), 1, {5, 0}, {}},
  };
  for (const Case& c : cases) {
    Point3d p1{-1, -1, -1}, p2{-1, -1, -1};
    ASSERT_EQ(rxIntersectArcs(c.a, c.b, p1, p2), c.count) << c.what;
    if (c.count >= 1) {
      EXPECT_TRUE(near(p1, c.first, 1e-6)) << c.what;
    }
    if (c.count == 2) {
      EXPECT_TRUE(near(p2, c.second, 1e-6)) << c.what;
    }
  }
}

// Gives each test a session with one new drawing. The session owns that drawing and db just points
// into it, so db is valid as long as the fixture lives.
class RxGeometryDb : public ::testing::Test {
 protected:
  void SetUp() override { db = &session.newDocument().database(); }
  // Hands the entity over to the drawing; from then on the tests reach it through its id.
  host::db::ObjectId add(std::unique_ptr<host::db::Entity> e) {
    host::db::ObjectId id;
    EXPECT_EQ(db->appendEntity(std::move(e), id), host::ErrorStatus::eOk);
    return id;
  }
  host::db::ObjectId arc(double start, double end, Point3d c = {}, double r = 1) {
    return add(std::make_unique<host::db::Arc>(c, r, start, end));
  }
  // Not left open: a write open succeeds.
  bool closed(host::db::ObjectId id) {
    host::db::DbObject* o = nullptr;
    if (db->openObject(o, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
      return false;
    // Closes its own open again, so the check leaves no trace and can be repeated on the same id.
    o->close();
    return true;
  }
  // Moves the UCS origin to (10, 5) and turns the axes a quarter counter-clockwise: UCS X points
  // along world Y, and UCS Y along negative world X. UCS (1, 0) is therefore world (10, 6).
  void rotateUcs() {
    db->header().set("UCSORG", host::db::TypedValue(10, Point3d(10, 5, 0)));
    db->header().set("UCSXDIR", host::db::TypedValue(10, Point3d(0, 1, 0)));
    db->header().set("UCSYDIR", host::db::TypedValue(10, Point3d(-1, 0, 0)));
  }
  host::editor::Session session;
  host::db::Database* db = nullptr;
};

TEST_F(RxGeometryDb, ArcMidPoint) {
  // The midpoint is the start angle plus half the counter-clockwise sweep. From pi / 2 to 0 the
  // sweep is 3 pi / 2, so the midpoint is at 5 pi / 4. Averaging the two angles would give pi / 4,
  // on the wrong side. In the last row the angles span 3 pi, which counts as a half turn.
  struct Case {
    double start, end;
    Point3d mid;
  } cases[] = {
      {0, pi, {0, 1}},
      {3 * pi / 2, pi / 2, {1, 0}},
      {0, 3 * pi / 2, {-std::sqrt(0.5), std::sqrt(0.5)}},
      {pi / 2, 0, {-std::sqrt(0.5), -std::sqrt(0.5)}},
      {-pi / 2, 5 * pi / 2, {1, 0}},
  };
  for (const Case& c : cases) {
    Point3d p;
    host::db::ObjectId id = arc(c.start, c.end);
    ASSERT_TRUE(rxGetArcMidPoint(id, p)) << c.start;
    EXPECT_TRUE(near(p, c.mid)) << c.start << " to " << c.end;
    EXPECT_TRUE(closed(id));
  }
  // An arc with a downward normal lies mirrored in the world.
  auto flipped = std::make_unique<host::db::Arc>(Point3d(0, 0, 0), 1, 0, pi);
  // The arc's own X axis now points to world -X while its Y axis stays, so the midpoint at a
  // quarter turn is still (0, 1).
  flipped->setNormal({0, 0, -1});
  Point3d p;
  ASSERT_TRUE(rxGetArcMidPoint(add(std::move(flipped)), p));
  EXPECT_TRUE(near(p, {0, 1}));
  // Anything but an arc leaves the point alone.
  p = {7, 7, 7};
  host::db::ObjectId line = add(std::make_unique<host::db::Line>(Point3d(), Point3d(1, 0)));
  EXPECT_FALSE(rxGetArcMidPoint(line, p));
  EXPECT_FALSE(rxGetArcMidPoint(host::db::ObjectId(), p));
  EXPECT_TRUE(near(p, {7, 7, 7}));
  EXPECT_TRUE(closed(line));
}

TEST_F(RxGeometryDb, IntersectLineEntitiesClosesBoth) {
  host::db::ObjectId a = add(std::make_unique<host::db::Line>(Point3d(0, 0), Point3d(1, 1)));
  host::db::ObjectId b = add(std::make_unique<host::db::Line>(Point3d(10, 0), Point3d(9, 1)));
  host::db::ObjectId c = add(std::make_unique<host::db::Line>(Point3d(0, 3), Point3d(5, 8)));
  host::db::ObjectId circle = add(std::make_unique<host::db::Circle>(Point3d(0, 0), 5.0));
  Point3d p{-1, -1, -1};
  // The lines y = x and y = 10 - x meet at (5, 5), beyond the ends of both entities.
  ASSERT_TRUE(rxIntersectLineEntities(a, b, p));
  EXPECT_TRUE(near(p, {5, 5}));
  p = {-1, -1, -1};
  EXPECT_FALSE(rxIntersectLineEntities(a, c, p));  // parallel
  EXPECT_FALSE(rxIntersectLineEntities(a, circle, p));
  EXPECT_FALSE(rxIntersectLineEntities(circle, a, p));
  EXPECT_FALSE(rxIntersectLineEntities(host::db::ObjectId(), a, p));
  EXPECT_TRUE(near(p, {-1, -1, -1}));
  // Runs after the refused calls as well, so an early exit that forgot to close one of the two
  // entities would show here.
  for (host::db::ObjectId id : {a, b, c, circle})
    EXPECT_TRUE(closed(id));
}

TEST_F(RxGeometryDb, RotatedUcsConversions) {
  rotateUcs();
  Point3d out;
  ASSERT_EQ(rxUcsToWcs({1, 0, 0}, out, false), host::RTNORM);
  EXPECT_TRUE(near(out, {10, 6, 0}));
  // The last argument turns the input into a displacement: the axes still rotate it, but the
  // origin (10, 5) is not added.
  ASSERT_EQ(rxUcsToWcs({1, 0, 0}, out, true), host::RTNORM);
  EXPECT_TRUE(near(out, {0, 1, 0}));
  ASSERT_EQ(rxWcsToUcs({10, 6, 2}, out, false), host::RTNORM);
  EXPECT_TRUE(near(out, {1, 0, 2}));
  // With a normal of +Z the entity system is the world. World (1, 0) minus the origin is (-9, -5),
  // which is -5 along UCS X and 9 along UCS Y.
  ASSERT_EQ(rxEcsToUcs({1, 0, 0}, out, {0, 0, 1}, false), host::RTNORM);
  EXPECT_TRUE(near(out, {-5, 9, 0}));
  // The same UCS point is world (1, 0, 0). In a system with normal -Z the X axis is world -X, so x
  // comes out as -1.
  ASSERT_EQ(rxUcsToEcs({-5, 9, 0}, out, {0, 0, -1}, false), host::RTNORM);
  EXPECT_TRUE(near(out, {-1, 0, 0}));
  // A normal of zero length defines no plane, so the conversion reports an error.
  EXPECT_EQ(rxWcsToEcs({1, 2, 3}, out, {0, 0, 0}, false), host::RTERROR);
  EXPECT_TRUE(near(rxDcsToUcs({10, 6, 0}), {1, 0, 0}));

  // The matrix helpers agree with the conversions.
  EXPECT_TRUE(near(rxUcsToWcsPoint({1, 0, 0}), {10, 6, 0}));
  EXPECT_TRUE(near(rxWcsToUcsPoint({10, 6, 0}), {1, 0, 0}));
  EXPECT_TRUE(near(rxUcsToWcsVector({1, 0, 0}), {0, 1, 0}));
  std::vector<Point3d> pts{{0, 0, 0}, {1, 0, 0}};
  rxUcsToWcsPoints(pts);
  EXPECT_TRUE(near(pts[1], {10, 6, 0}));
  // Both list functions change the points in place, so converting back must restore the values the
  // list began with.
  rxWcsToUcsPoints(pts);
  EXPECT_TRUE(near(pts[0], {0, 0, 0}));
  Vector3d axis;
  rxGetUcsXAxis(axis, db);
  EXPECT_TRUE(near(axis, {0, 1, 0}));
  rxGetUcsZAxis(axis, db);
  EXPECT_TRUE(near(axis, {0, 0, 1}));
  // Without a database this function falls back to the world axis, even though a rotated UCS is
  // set in the drawing.
  rxGetUcsXAxis(axis, nullptr);
  EXPECT_TRUE(near(axis, {1, 0, 0}));
  host::geom::Matrix3d m;
  rxUcsToWcsMatrixAt(m, {1, 0, 0}, db);
  // The system at UCSORG + (1, 0, 0) in world terms, with the UCS axes.
  EXPECT_TRUE(near(m.apply({11, 5, 0}), {0, 0, 0}));
  // The matrix takes world coordinates into the shifted system: one unit along world Y from its
  // origin is one unit along its X axis.
  EXPECT_TRUE(near(m.apply({11, 6, 0}), {1, 0, 0}));
  rxUcsToWcsMatrix(m, nullptr);
  EXPECT_TRUE(m.isIdentity());

  // An entity made in UCS coordinates lands in the world.
  host::db::Line line(Point3d(0, 0), Point3d(2, 0));
  // The line was never added to a drawing. Its end, two units along UCS X, goes to (10, 5) plus
  // (0, 2), and the opposite transform below brings it back.
  ASSERT_EQ(rxTransformUcsToWcs(&line), host::ErrorStatus::eOk);
  EXPECT_TRUE(near(line.endPoint(), {10, 7, 0}));
  ASSERT_EQ(rxTransformWcsToUcs(&line), host::ErrorStatus::eOk);
  EXPECT_TRUE(near(line.endPoint(), {2, 0, 0}));
}

TEST_F(RxGeometryDb, PaperUcsNormal) {
  EXPECT_TRUE(near(rxPaperUcsNormal(), {0, 0, 1}));
  db->header().set("PUCSXDIR", host::db::TypedValue(10, Point3d(0, 1, 0)));
  db->header().set("PUCSYDIR", host::db::TypedValue(10, Point3d(1, 0, 0)));
  EXPECT_TRUE(near(rxPaperUcsNormal(db), {0, 0, -1}));
  Vector3d n;
  // Unlike rxGetUcsXAxis, a null database here means the current drawing, so the paper UCS set
  // above is still found.
  EXPECT_TRUE(near(rxPaperUcsNormalRef(nullptr, n), {0, 0, -1}));
}

TEST(RxGeometry, EntitySystemAxes) {
  // The X axis is Z x N in general, but Y x N when N is close to Z, because Z x N would then be
  // nearly zero. For N = (1, 0, 0) the first rule gives (0, 1, 0); for (0.01, 0, 1), where 0.01 is
  // below 1/64, the second gives (1, 0, -0.01).
  struct Case {
    Vector3d n, x;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {-1, 0, 0}},
      // Within 1/64 of Z in X and Y: Y x N.
      {{0.01, 0, 1}, Vector3d(1, 0, -0.01).normal()},
  };
  for (const Case& c : cases) {
    Vector3d x;
    rxEcsXAxis(c.n, x);
    EXPECT_TRUE(near(x, c.x)) << c.n.x << "," << c.n.y << "," << c.n.z;
    host::geom::Matrix3d m;
    rxArbitraryAxisMatrix({}, c.n, m);
    EXPECT_TRUE(near(m.applyVector({1, 0, 0}), c.x));
    // The last normal in the table does not have length 1, so it is scaled before the comparison:
    // the matrix has unit axes whatever the length of N.
    EXPECT_TRUE(near(m.applyVector({0, 0, 1}), c.n.normal()));
  }
  // With the normal turned down, X and Z change sign and Y stays.
  EXPECT_TRUE(near(rxEcsToWcsPoint({1, 2, 3}, {0, 0, -1}), {-1, 2, -3}));
  RxPlane plane;
  Vector3d x;
  rxEcsPlaneAt({0, 0, -1}, plane, x);
  EXPECT_TRUE(near(plane.normal(), {0, 0, -1}));
  EXPECT_TRUE(near(x, {-1, 0, 0}));
}

TEST(RxGeometry, BulgeToArcRunsFromTheSegmentStart) {
  // A bulge is the tangent of a quarter of the arc's angle: 1 is a half circle and tan(pi / 8) a
  // quarter circle. A positive bulge turns counter-clockwise, so from (0, 0) to (2, 0) the arc
  // passes below, through (1, -1).
  struct Case {
    const char* what;
    Point3d s, e;
    double bulge;
    Vector3d extrusion;
    Point3d mid;
  } cases[] = {
      {"half circle to the left", {0, 0, 2}, {2, 0, 2}, 1, {0, 0, 1}, {1, -1, 2}},
      {"half circle clockwise", {0, 0}, {2, 0}, -1, {0, 0, 1}, {1, 1}},
      {"quarter", {1, 0}, {0, 1}, std::tan(pi / 8), {0, 0, 1}, {std::sqrt(0.5), std::sqrt(0.5)}},
      {"in a flipped system", {0, 0}, {2, 0}, 1, {0, 0, -1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    RxCircArc3d arc;
    ASSERT_TRUE(rxBulgeToArc(c.s, c.e, c.bulge, c.extrusion, arc)) << c.what;
    // Ends go in as coordinates of the entity system and the arc comes out in world terms, so the
    // expected ends are converted first. In the flipped row (2, 0) becomes (-2, 0).
    EXPECT_TRUE(near(arc.startPoint(), rxEcsToWcsPoint(c.s, c.extrusion))) << c.what;
    EXPECT_TRUE(near(arc.endPoint(), rxEcsToWcsPoint(c.e, c.extrusion))) << c.what;
    EXPECT_TRUE(near(arc.pointAt(arc.startAngle() + arc.sweep() / 2), c.mid)) << c.what;
  }
  RxCircArc3d untouched(Point3d(9, 9, 9), {0, 0, 1}, 3);
  // A bulge of 0 is a straight segment. In the next call the ends differ in height and share no
  // plane across the extrusion. Both are refused, and the arc keeps its old values.
  EXPECT_FALSE(rxBulgeToArc({0, 0}, {2, 0}, 0, {0, 0, 1}, untouched));
  EXPECT_FALSE(rxBulgeToArc({0, 0, 0}, {2, 0, 1}, 1, {0, 0, 1}, untouched));
  EXPECT_TRUE(near(untouched.center(), {9, 9, 9}));
}

TEST(RxGeometry, Matrices) {
  RxMatrix t, r, s, m;
  Point3d p;
  rxMakeTranslationMatrix({1, 2, 3}, t);
  rxTransformPoint(t, {10, 10, 10}, p);
  EXPECT_TRUE(near(p, {11, 12, 13}));
  Vector3d v;
  // A vector has no place, so a translation leaves it unchanged, while the point above was moved.
  rxTransformVector(t, {1, 0, 0}, v);
  EXPECT_TRUE(near(v, {1, 0, 0}));
  struct Case {
    int axis;
    // A positive quarter turn takes Y to Z about axis 0, Z to X about axis 1 and X to Y about axis
    // 2.
    Vector3d in, out;
  } rotations[] = {{0, {0, 1, 0}, {0, 0, 1}}, {1, {0, 0, 1}, {1, 0, 0}}, {2, {1, 0, 0}, {0, 1, 0}}};
  for (const Case& c : rotations) {
    rxMakeRotationMatrix(pi / 2, c.axis, r);
    rxTransformVector(r, c.in, v);
    EXPECT_TRUE(near(v, c.out)) << c.axis;
  }
  rxMakeScaleMatrix(2, 3, 4, s);
  // The right factor acts first: (1, 1, 1) is scaled to (2, 3, 4) and then moved to (3, 5, 7).
  rxMultiplyMatrices(t, s, m);  // scale first, then move
  rxTransformPoint(m, {1, 1, 1}, p);
  EXPECT_TRUE(near(p, {3, 5, 7}));
  // In this order the move comes first: (2, 3, 4) is then scaled to (4, 9, 16). As s is both
  // factor and result, the product must not overwrite entries it has yet to read.
  rxMultiplyMatrices(s, t, s);  // output aliasing an input
  rxTransformPoint(s, {1, 1, 1}, p);
  EXPECT_TRUE(near(p, {4, 9, 16}));
}

TEST(RxGeometry, DragMatricesWorkAboutTheBasePoint) {
  Point3d base{10, 10, 0}, p;
  rxTransformPoint(qv::dragMatrix(kRxDragMove, base, {13, 14, 0}), base, p);
  EXPECT_TRUE(near(p, {13, 14, 0}));
  // Scaling by the cursor's distance keeps the base point; on the base point it is 0.0001.
  RxMatrix m = qv::dragMatrix(kRxDragScale, base, {12, 10, 0});
  rxTransformPoint(m, base, p);
  EXPECT_TRUE(near(p, base));
  // The cursor is 2 units from the base, so the factor is 2, and a point 1 unit away moves out to
  // 2 units.
  rxTransformPoint(m, {11, 10, 0}, p);
  EXPECT_TRUE(near(p, {12, 10, 0}));
  m = qv::dragMatrix(kRxDragScale, base, base);
  // A factor of zero would collapse the drawing to a point and could not be undone; the small
  // value still leaves (20, 10) at 10.001.
  EXPECT_DOUBLE_EQ(m[0][0], 0.0001);
  rxTransformPoint(m, {20, 10, 0}, p);
  EXPECT_TRUE(near(p, {10.001, 10, 0}));
  // The cursor is straight above the base, which is a turn of pi / 2: one unit to the right of the
  // base becomes one unit above it.
  m = qv::dragMatrix(kRxDragRotateZ, base, {10, 20, 0});
  rxTransformPoint(m, {11, 10, 0}, p);
  EXPECT_TRUE(near(p, {10, 11, 0}));
}

}  // namespace
