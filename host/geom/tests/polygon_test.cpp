// Polygon and bulged polyline areas, point containment, and bounding boxes.
#include "host/geom/polygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom_test_util.h"

namespace host::geom {
namespace {

Polyline2d polygonOf(std::vector<PolylineVertex2d> v, bool closed = true) {
  Polyline2d p;
  p.vertices = std::move(v);
  p.closed = closed;
  return p;
}

struct AreaCase {
  std::string name;
  Polyline2d shape;
  double signedArea;
  friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }
};

const AreaCase kAreaCases[] = {
    {"RectangleCcw", polygonOf({{{0, 0}}, {{4, 0}}, {{4, 3}}, {{0, 3}}}), 12},
    {"RectangleCw", polygonOf({{{0, 0}}, {{0, 3}}, {{4, 3}}, {{4, 0}}}), -12},
    {"RectangleFarFromOrigin",
     polygonOf({{{1e7, 1e7}}, {{1e7 + 4, 1e7}}, {{1e7 + 4, 1e7 + 3}}, {{1e7, 1e7 + 3}}}), 12},
    {"Triangle", polygonOf({{{0, 0}}, {{2, 0}}, {{0, 2}}}), 2},
    {"TwoPointsOnly", polygonOf({{{0, 0}}, {{2, 0}}}), 0},
    {"SlotCcw", polygonOf({{{0, 0}}, {{4, 0}, 1}, {{4, 2}}, {{0, 2}, 1}}), 8 + kPi},
    {"SlotCw", polygonOf({{{0, 0}, -1}, {{0, 2}}, {{4, 2}, -1}, {{4, 0}}}), -(8 + kPi)},
    {"CircleFromTwoBulges", polygonOf({{{0, 0}, 1}, {{2, 0}, 1}}), kPi},
    {"SquareWithBite", polygonOf({{{0, 0}, -1}, {{2, 0}}, {{2, 2}}, {{0, 2}}}), 4 - kPi / 2},
    {"QuarterArcSector", polygonOf({{{0, 0}}, {{1, 0}, std::tan(kPi / 8)}, {{0, 1}}}), kPi / 4},
    // Barely bowed: the segment area must not drown in cancellation.
    {"TinyBulge", polygonOf({{{0, 0}, 1e-7}, {{2, 0}}}, false), 4.0 / 3 * 1e-7},
    // Open: closed by a straight segment, whatever the last bulge says.
    {"OpenIgnoresLastBulge", polygonOf({{{0, 0}}, {{4, 0}}, {{4, 3}, 1}}, false), 6},
};

class AreaTable : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTable, SignedAndAbsolute) {
  const AreaCase& c = GetParam();
  double eps = 1e-9 * std::abs(c.signedArea) + 1e-15;
  EXPECT_NEAR(signedArea(c.shape), c.signedArea, eps);
  EXPECT_NEAR(area(c.shape), std::abs(c.signedArea), eps);
}

INSTANTIATE_TEST_SUITE_P(Polygon, AreaTable, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return info.param.name; });

TEST(PolygonArea, PointListAgreesWithSampledArcs) {
  std::vector<Point2d> rect = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  EXPECT_DOUBLE_EQ(signedArea(rect), 12);
  EXPECT_DOUBLE_EQ(area(std::vector<Point2d>(rect.rbegin(), rect.rend())), 12);
  // Exact arc areas are the limit of finely sampled ones.
  Polyline2d slot = polygonOf({{{0, 0}}, {{4, 0}, 1}, {{4, 2}}, {{0, 2}, 1}});
  EXPECT_NEAR(signedArea(slot.sample(toRadians(0.5))), signedArea(slot), 1e-3);
}

struct InsideCase {
  std::string name;
  Point2d p;
  Containment expected;
  friend void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }
};

// An L: the 4 x 4 square without its top-right 2 x 2 quarter.
const std::vector<Point2d> kEll = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

const InsideCase kEllCases[] = {
    {"Inside", {1, 1}, Containment::kInside},
    {"InsideUpperArm", {1, 3.5}, Containment::kInside},
    {"InNotch", {3, 3}, Containment::kOutside},
    {"Outside", {5, 1}, Containment::kOutside},
    {"OutsideBelow", {2, -1}, Containment::kOutside},
    {"LevelWithVertex", {-1, 2}, Containment::kOutside},
    {"InsideLevelWithVertex", {1, 2}, Containment::kInside},
    {"OnEdge", {4, 1}, Containment::kOnBoundary},
    {"OnReflexEdge", {3, 2}, Containment::kOnBoundary},
    {"OnVertex", {2, 2}, Containment::kOnBoundary},
    {"OnFirstVertex", {0, 0}, Containment::kOnBoundary},
    {"OnClosingEdge", {0, 3}, Containment::kOnBoundary},
    {"NearEdgeWithinTolerance", {4 + 5e-11, 1}, Containment::kOnBoundary},
    {"JustInside", {4 - 1e-6, 1}, Containment::kInside},
    {"JustOutside", {4 + 1e-6, 1}, Containment::kOutside},
};

class EllTable : public ::testing::TestWithParam<InsideCase> {};

TEST_P(EllTable, BothOrientationsAgree) {
  const InsideCase& c = GetParam();
  EXPECT_EQ(pointInPolygon(c.p, kEll), c.expected);
  EXPECT_EQ(pointInPolygon(c.p, std::vector<Point2d>(kEll.rbegin(), kEll.rend())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Polygon, EllTable, ::testing::ValuesIn(kEllCases),
                         [](const auto& info) { return info.param.name; });

struct BulgedInsideCase {
  std::string name;
  Polyline2d shape;
  Point2d p;
  Containment expected;
  friend void PrintTo(const BulgedInsideCase& c, std::ostream* os) { *os << c.name; }
};

const Polyline2d kSlot = polygonOf({{{0, 0}}, {{4, 0}, 1}, {{4, 2}}, {{0, 2}, 1}});
const Polyline2d kBitten = polygonOf({{{0, 0}, -1}, {{2, 0}}, {{2, 2}}, {{0, 2}}});

const BulgedInsideCase kBulgedCases[] = {
    {"SlotMiddle", kSlot, {2, 1}, Containment::kInside},
    {"SlotInRightCap", kSlot, {4.5, 1.5}, Containment::kInside},
    {"SlotOnCapChord", kSlot, {4, 1}, Containment::kInside},
    {"SlotOnLeftCapChord", kSlot, {0, 0.5}, Containment::kInside},
    {"SlotOnCapArc", kSlot, {5, 1}, Containment::kOnBoundary},
    {"SlotBesideCap", kSlot, {4.9, 0.1}, Containment::kOutside},
    {"SlotBeyondCap", kSlot, {5.1, 1}, Containment::kOutside},
    {"BiteInside", kBitten, {1, 0.5}, Containment::kOutside},
    {"BiteOnChord", kBitten, {1, 0}, Containment::kOutside},
    {"BiteOnChordNearEnd", kBitten, {0.01, 0}, Containment::kOutside},
    {"BiteArcTop", kBitten, {1, 1}, Containment::kOnBoundary},
    {"AboveBite", kBitten, {1, 1.5}, Containment::kInside},
    {"BesideBite", kBitten, {0.1, 0.5}, Containment::kInside},
    {"BiteCorner", kBitten, {0, 0}, Containment::kOnBoundary},
};

class BulgedInsideTable : public ::testing::TestWithParam<BulgedInsideCase> {};

TEST_P(BulgedInsideTable, ArcsCountExactly) {
  const BulgedInsideCase& c = GetParam();
  EXPECT_EQ(pointInPolygon(c.p, c.shape), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Polyline, BulgedInsideTable, ::testing::ValuesIn(kBulgedCases),
                         [](const auto& info) { return info.param.name; });

TEST(Extents, EmptyUntilPointAdded) {
  Extents2d box;
  EXPECT_TRUE(box.isEmpty());
  EXPECT_FALSE(box.contains(Point2d{0, 0}));
  EXPECT_FALSE(box.intersects(Extents2d{{-1, -1}, {1, 1}}));
  box.addExtents(Extents2d{});
  EXPECT_TRUE(box.isEmpty());
  box.expand(5);
  EXPECT_TRUE(box.isEmpty());

  box.addPoint({3, -1});
  EXPECT_FALSE(box.isEmpty());
  EXPECT_EQ(box.min(), (Point2d{3, -1}));
  EXPECT_EQ(box.max(), (Point2d{3, -1}));
  box.addPoint({1, 2});
  EXPECT_EQ(box.min(), (Point2d{1, -1}));
  EXPECT_EQ(box.max(), (Point2d{3, 2}));
}

TEST(Extents, ContainsIntersectsExpand) {
  Extents2d box({4, 4}, {0, 0});  // corners in any order
  EXPECT_EQ(box.min(), (Point2d{0, 0}));
  EXPECT_TRUE(box.contains(Point2d{4, 2}));
  EXPECT_TRUE(box.contains(Point2d{4 + 5e-11, 2}));
  EXPECT_FALSE(box.contains(Point2d{4.1, 2}));
  EXPECT_TRUE(box.contains(Extents2d{{1, 1}, {2, 2}}));
  EXPECT_FALSE(box.contains(Extents2d{{1, 1}, {5, 2}}));
  EXPECT_TRUE(box.intersects(Extents2d{{4, 4}, {6, 6}}));  // touching corners
  EXPECT_FALSE(box.intersects(Extents2d{{4.1, 0}, {6, 6}}));

  box.expand(1);
  EXPECT_EQ(box.min(), (Point2d{-1, -1}));
  EXPECT_EQ(box.max(), (Point2d{5, 5}));
  box.expand(-4);
  EXPECT_TRUE(box.isEmpty());

  Extents2d a({0, 0}, {1, 1});
  a.addExtents(Extents2d{{-2, 3}, {-1, 4}});
  EXPECT_EQ(a.min(), (Point2d{-2, 0}));
  EXPECT_EQ(a.max(), (Point2d{1, 4}));
}

TEST(Extents, ThreeDimensional) {
  Extents3d box;
  EXPECT_TRUE(box.isEmpty());
  box.addPoint({1, 2, 3});
  box.addPoint({-1, 5, 0});
  EXPECT_EQ(box.min(), (Point3d{-1, 2, 0}));
  EXPECT_EQ(box.max(), (Point3d{1, 5, 3}));
  EXPECT_TRUE(box.contains(Point3d{0, 3, 1}));
  EXPECT_FALSE(box.contains(Point3d{0, 3, 4}));
  EXPECT_TRUE(box.intersects(Extents3d{{1, 5, 3}, {2, 6, 4}}));
  EXPECT_FALSE(box.intersects(Extents3d{{0, 0, 3.5}, {2, 6, 4}}));
  EXPECT_EQ(box.to2d().max(), (Point2d{1, 5}));
  box.expand(-2);
  EXPECT_TRUE(box.isEmpty());
}

}  // namespace
}  // namespace host::geom
