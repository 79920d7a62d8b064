// Lines, segments, rays, circles and arcs: projection, containment, construction; tolerance.
#include <gtest/gtest.h>

#include "geom_test_util.h"
#include "host/geom/arc.h"
#include "host/geom/line.h"
#include "host/geom/tolerance.h"

namespace host::geom {
namespace {

TEST(Line, ProjectionAndDistance) {
  LineSeg2d s{{1, 1}, {5, 1}};
  EXPECT_DOUBLE_EQ(s.paramOf({3, 7}), 0.5);
  EXPECT_DOUBLE_EQ(s.paramOf({-3, 0}), -1);  // unclamped
  EXPECT_EQ(s.closestPoint({3, 7}), (Point2d{3, 1}));
  EXPECT_EQ(s.closestPoint({-3, 0}), (Point2d{1, 1}));  // clamped to the start
  EXPECT_EQ(s.closestPoint({9, 4}), (Point2d{5, 1}));
  EXPECT_DOUBLE_EQ(s.distanceTo({8, 5}), 5);
  EXPECT_DOUBLE_EQ(s.line().distanceTo({8, 5}), 4);
  EXPECT_EQ(s.midpoint(), (Point2d{3, 1}));
  EXPECT_EQ(s.direction(), (Vector2d{1, 0}));

  Line2d l = Line2d::through({0, 0}, {2, 2});
  EXPECT_TRUE(near(l.closestPoint({2, 0}), Point2d{1, 1}));
  EXPECT_EQ(l.sideOf({0, 1}), 1);
  EXPECT_EQ(l.sideOf({1, 0}), -1);
  EXPECT_EQ(l.sideOf({3, 3 + 1e-12}), 0);

  Ray2d r{{0, 0}, {0, 2}};
  EXPECT_EQ(r.closestPoint({1, -5}), (Point2d{0, 0}));
  EXPECT_EQ(r.closestPoint({1, 50}), (Point2d{0, 50}));
  EXPECT_FALSE(r.isOn({0, -1}));
  EXPECT_TRUE(r.isOn({0, 1e6}));
}

TEST(Line, IsOnUsesPointTolerance) {
  LineSeg2d s{{0, 0}, {10, 0}};
  EXPECT_TRUE(s.isOn({5, 5e-11}));
  EXPECT_FALSE(s.isOn({5, 1e-9}));
  EXPECT_TRUE(s.isOn({10 + 5e-11, 0}));
  EXPECT_FALSE(s.isOn({10 + 1e-9, 0}));
  EXPECT_TRUE(s.line().isOn({-100, 0}));
  EXPECT_TRUE(s.isOn({5, 1e-4}, Tolerance{1e-3, 1e-3}));
}

TEST(Line, DegenerateSegmentIsItsPoint) {
  LineSeg2d s{{2, 2}, {2, 2}};
  EXPECT_EQ(s.closestPoint({5, 6}), (Point2d{2, 2}));
  EXPECT_DOUBLE_EQ(s.distanceTo({5, 6}), 5);
  EXPECT_EQ(s.paramOf({5, 6}), 0);
}

TEST(Line, ThreeDimensional) {
  Line3d l = Line3d::through({0, 0, 0}, {0, 0, 2});
  EXPECT_EQ(l.closestPoint({3, 4, 1}), (Point3d{0, 0, 1}));
  EXPECT_DOUBLE_EQ(l.distanceTo({3, 4, 1}), 5);
  LineSeg3d s{{0, 0, 0}, {2, 2, 2}};
  EXPECT_TRUE(near(s.closestPoint({10, 10, 10}), Point3d{2, 2, 2}));
  EXPECT_TRUE(near(s.closestPoint({1, 1, 1}), Point3d{1, 1, 1}));
  EXPECT_TRUE(s.isOn({1, 1, 1}));
  EXPECT_FALSE(s.isOn({1, 1, 1.001}));
  EXPECT_EQ(s.midpoint(), (Point3d{1, 1, 1}));
}

TEST(Arc, SweepWrapsAndFullCircles) {
  EXPECT_NEAR(CircArc2d({0, 0}, 1, toRadians(270), toRadians(90)).sweep(), kPi, 1e-12);
  EXPECT_NEAR(CircArc2d({0, 0}, 1, toRadians(-90), toRadians(90)).sweep(), kPi, 1e-12);
  EXPECT_TRUE(CircArc2d({0, 0}, 1, 1.0, 1.0).isFullCircle());
  EXPECT_TRUE(CircArc2d({0, 0}, 1, 0.1, 0.1 + kTwoPi).isFullCircle());
  EXPECT_TRUE(CircArc2d::fullCircle({0, 0}, 1).isFullCircle());
  EXPECT_NEAR(CircArc2d({0, 0}, 2, 0, kHalfPi).length(), kPi, 1e-12);
}

TEST(Arc, ContainsAngleAcrossZero) {
  CircArc2d a{{0, 0}, 1, toRadians(300), toRadians(30)};
  EXPECT_TRUE(a.containsAngle(toRadians(0)));
  EXPECT_TRUE(a.containsAngle(toRadians(-10)));
  EXPECT_TRUE(a.containsAngle(toRadians(30)));
  EXPECT_FALSE(a.containsAngle(toRadians(31)));
  EXPECT_FALSE(a.containsAngle(toRadians(180)));
  EXPECT_TRUE(a.containsAngle(toRadians(31), toRadians(2)));
  EXPECT_TRUE(near(a.midpoint(), Point2d{std::cos(toRadians(345)), std::sin(toRadians(345))}));
}

TEST(Arc, IsOnAndClosestPoint) {
  CircArc2d a{{1, 1}, 2, 0, kHalfPi};  // from (3,1) to (1,3)
  EXPECT_TRUE(a.isOn({1 + std::sqrt(2.0), 1 + std::sqrt(2.0)}));
  EXPECT_TRUE(a.isOn({3, 1 - 5e-11}));  // past the start by less than the tolerance
  EXPECT_FALSE(a.isOn({3, 1 - 1e-6}));
  EXPECT_FALSE(a.isOn({-1, 1}));  // on the circle, off the arc
  EXPECT_TRUE(a.circle().isOn({-1, 1}));
  EXPECT_TRUE(near(a.closestPoint({5, 5}), Point2d{1 + std::sqrt(2.0), 1 + std::sqrt(2.0)}));
  EXPECT_TRUE(near(a.closestPoint({1, -5}), Point2d{3, 1}));    // nearer the start
  EXPECT_TRUE(near(a.closestPoint({-5, 1.5}), Point2d{1, 3}));  // nearer the end
  EXPECT_TRUE(near(a.tangentAt(0), Vector2d{0, 1}));
  EXPECT_TRUE(near(a.tangentAt(kHalfPi), Vector2d{-1, 0}));
}

TEST(Arc, Extents) {
  Extents2d quarter = CircArc2d{{0, 0}, 1, toRadians(45), toRadians(135)}.extents();
  EXPECT_TRUE(near(quarter.min(), Point2d{-std::sqrt(0.5), std::sqrt(0.5)}));
  EXPECT_TRUE(near(quarter.max(), Point2d{std::sqrt(0.5), 1}));
  Extents2d wrap = CircArc2d{{0, 0}, 1, toRadians(270), toRadians(90)}.extents();
  EXPECT_TRUE(near(wrap.min(), Point2d{0, -1}));
  EXPECT_TRUE(near(wrap.max(), Point2d{1, 1}));
}

struct ThreePointCase {
  const char* name;
  Point2d a, b, c;
  Point2d center;
  double radius;
  friend void PrintTo(const ThreePointCase& c, std::ostream* os) { *os << c.name; }
};

class ArcThroughPoints : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(ArcThroughPoints, StartsAtFirstPassesSecondEndsAtThird) {
  const ThreePointCase& t = GetParam();
  auto arc = arcThroughPoints(t.a, t.b, t.c);
  ASSERT_TRUE(arc);
  EXPECT_TRUE(near(arc->center, t.center));
  EXPECT_NEAR(arc->radius, t.radius, 1e-9);
  EXPECT_TRUE(arc->isOn(t.b));
  // The ends are a and c (swapped when the points turn clockwise).
  bool forward = near(arc->startPoint(), t.a);
  EXPECT_TRUE(near(forward ? arc->endPoint() : arc->startPoint(), t.c));
  EXPECT_TRUE(near(forward ? arc->startPoint() : arc->endPoint(), t.a));
  EXPECT_FALSE(arc->isOn(arc->pointAt(arc->startAngle - 0.01)));
}

const ThreePointCase kThreePoints[] = {
    {"Ccw", {1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1},
    {"Cw", {-1, 0}, {0, 1}, {1, 0}, {0, 0}, 1},
    {"MajorArcCw", {1, 0}, {0, -1}, {0, 1}, {0, 0}, 1},
    {"MajorArcCcw", {0, 5}, {-3, 2}, {3, 2}, {0, 2}, 3},
    {"Offset", {11, 20}, {10, 21}, {9, 20}, {10, 20}, 1},
};
INSTANTIATE_TEST_SUITE_P(Arc, ArcThroughPoints, ::testing::ValuesIn(kThreePoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arc, ThroughPointsFailsWhenDegenerate) {
  EXPECT_FALSE(arcThroughPoints({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(arcThroughPoints({0, 0}, {1, 5e-11}, {2, 0}));  // collinear within tolerance
  EXPECT_FALSE(arcThroughPoints({0, 0}, {0, 0}, {2, 0}));
  EXPECT_FALSE(arcThroughPoints({0, 0}, {1, 1}, {0, 0}));
  EXPECT_FALSE(circleThroughPoints({0, 0}, {3, 0}, {1, 0}));
  auto c = circleThroughPoints({0, 0}, {1, 1e-6}, {2, 0});
  ASSERT_TRUE(c);
  EXPECT_GT(c->radius, 1e5);
}

class ToleranceTest : public ::testing::Test {
 protected:
  void TearDown() override { setGlobalTolerance(saved_); }
  Tolerance saved_ = globalTolerance();
};

TEST_F(ToleranceTest, GlobalToleranceDrivesDefaults) {
  EXPECT_FALSE(isEqual(Point2d{0, 0}, Point2d{0, 5e-4}));
  globalTolerance().equalPoint = 1e-3;
  EXPECT_TRUE(isEqual(Point2d{0, 0}, Point2d{0, 5e-4}));
  EXPECT_TRUE(isEqual(Point3d{0, 0, 1}, Point3d{0, 0, 1.0005}));
  EXPECT_TRUE(LineSeg2d({0, 0}, {1, 0}).isOn({0.5, 5e-4}));
  setGlobalTolerance({});
  EXPECT_DOUBLE_EQ(globalTolerance().equalPoint, 1e-10);
}

TEST(Tolerance, DirectionPredicates) {
  Vector3d x{2, 0, 0};
  EXPECT_TRUE(isParallel(x, Vector3d{-5, 0, 0}));
  EXPECT_FALSE(isCodirectional(x, Vector3d{-5, 0, 0}));
  EXPECT_TRUE(isCodirectional(x, Vector3d{5, 1e-11, 0}));
  EXPECT_FALSE(isParallel(x, Vector3d{5, 1e-6, 0}));
  EXPECT_TRUE(isPerpendicular(x, Vector3d{0, 3, 4}));
  EXPECT_FALSE(isPerpendicular(x, Vector3d{1e-6, 3, 0}));
  EXPECT_FALSE(isParallel(x, Vector3d{}));
  EXPECT_FALSE(isPerpendicular(x, Vector3d{}));
  EXPECT_TRUE(isParallel(Vector2d{1, 1}, Vector2d{-3, -3}));
  EXPECT_TRUE(isPerpendicular(Vector2d{1, 1}, Vector2d{-3, 3}));
  EXPECT_TRUE(isEqual(Vector3d{1, 0, 0}, Vector3d{1, 5e-11, 0}));
  EXPECT_TRUE(isZero(5e-11));
  EXPECT_FALSE(isZero(1e-9));
}

}  // namespace
}  // namespace host::geom
