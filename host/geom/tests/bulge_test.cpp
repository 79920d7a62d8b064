// Bulged segments: conversion to arcs and back, length, midpoint, sampling; polylines.
#include "host/geom/bulge.h"

#include <gtest/gtest.h>

#include <string>

#include "geom_test_util.h"

namespace host::geom {
namespace {

struct BulgeCase {
  std::string name;
  Point2d p1, p2;
  double bulge;
  Point2d center;
  double radius;
  Point2d midpoint;  // halfway along the arc
  friend void PrintTo(const BulgeCase& c, std::ostream* os) { *os << c.name; }
};

const double s = std::sqrt(0.5);

const BulgeCase kBulgeCases[] = {
    // A positive bulge turns counter-clockwise, so it bows to the right of p1 -> p2.
    {"SemicircleCcw", {0, 0}, {2, 0}, 1, {1, 0}, 1, {1, -1}},
    {"SemicircleCw", {0, 0}, {2, 0}, -1, {1, 0}, 1, {1, 1}},
    {"QuarterCcw", {1, 0}, {0, 1}, std::tan(kPi / 8), {0, 0}, 1, {s, s}},
    {"QuarterCw", {0, 1}, {1, 0}, -std::tan(kPi / 8), {0, 0}, 1, {s, s}},
    {"ThreeQuartersCcw", {1, 0}, {0, -1}, std::tan(3 * kPi / 8), {0, 0}, 1, {-s, s}},
    {"ThreeQuartersCw", {0, -1}, {1, 0}, -std::tan(3 * kPi / 8), {0, 0}, 1, {-s, s}},
    {"SmallArcFarAway",
     {1000, 1000},
     {1010, 1000},
     0.01,
     {1005, 1000 + 5 * (1 - 1e-4) / 0.02},
     5 * (1 + 1e-4) / 0.02,
     {1005, 1000 - 0.05}},
};

class BulgeTable : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeTable, ConvertsToArcAndBack) {
  const BulgeCase& c = GetParam();
  auto arc = bulgeToArc(c.p1, c.p2, c.bulge);
  ASSERT_TRUE(arc.has_value());
  EXPECT_TRUE(near(arc->center, c.center, 1e-9));
  EXPECT_NEAR(arc->radius, c.radius, 1e-9);
  EXPECT_EQ(arc->clockwise, c.bulge < 0);
  EXPECT_NEAR(arc->sweep(), bulgeToSweep(c.bulge), 1e-12);
  EXPECT_NEAR(arcToBulge(*arc), c.bulge, 1e-12);

  // The counter-clockwise form runs p1 -> p2, or p2 -> p1 for a clockwise bulge.
  CircArc2d ccw = arc->arc();
  EXPECT_TRUE(near(ccw.startPoint(), c.bulge > 0 ? c.p1 : c.p2));
  EXPECT_TRUE(near(ccw.endPoint(), c.bulge > 0 ? c.p2 : c.p1));
  EXPECT_NEAR(arcToBulge(ccw), std::abs(c.bulge), 1e-12);
  EXPECT_TRUE(near(ccw.midpoint(), c.midpoint, 1e-9));
}

TEST_P(BulgeTable, LengthMidpointAndSamples) {
  const BulgeCase& c = GetParam();
  EXPECT_NEAR(bulgeSegmentLength(c.p1, c.p2, c.bulge), c.radius * std::abs(bulgeToSweep(c.bulge)),
              1e-9);
  EXPECT_TRUE(near(bulgeSegmentMidpoint(c.p1, c.p2, c.bulge), c.midpoint, 1e-9));

  auto pts = sampleBulgeSegment(c.p1, c.p2, c.bulge, toRadians(10));
  ASSERT_GE(pts.size(), 2u);
  EXPECT_EQ(pts.front(), c.p1);
  EXPECT_EQ(pts.back(), c.p2);
  std::size_t steps = pts.size() - 1;
  EXPECT_EQ(steps, static_cast<std::size_t>(
                       std::ceil(std::abs(bulgeToSweep(c.bulge)) / toRadians(10) - 1e-9)));
  for (const auto& p : pts)
    EXPECT_NEAR(p.distanceTo(c.center), c.radius, 1e-9);
  // Consecutive samples are equally spaced and walk the arc's way round.
  double chord = pts[0].distanceTo(pts[1]);
  for (std::size_t i = 1; i < steps; ++i) {
    EXPECT_NEAR(pts[i].distanceTo(pts[i + 1]), chord, 1e-9);
    double turn = (pts[i] - c.center).cross(pts[i + 1] - c.center);
    EXPECT_EQ(turn > 0, c.bulge > 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bulge, BulgeTable, ::testing::ValuesIn(kBulgeCases),
                         [](const auto& info) { return info.param.name; });

TEST(Bulge, StraightSegmentsHaveNoArc) {
  EXPECT_FALSE(bulgeToArc({0, 0}, {1, 0}, 0));
  EXPECT_FALSE(bulgeToArc({1, 1}, {1, 1}, 0.5));
  EXPECT_FALSE(bulgeToArc({0, 0}, {1, 0}, 1e-11));  // bow below the point tolerance
  EXPECT_DOUBLE_EQ(bulgeSegmentLength({0, 0}, {3, 4}, 0), 5);
  EXPECT_EQ(sampleBulgeSegment({0, 0}, {3, 4}, 0).size(), 2u);
  EXPECT_TRUE(near(bulgeSegmentMidpoint({0, 0}, {3, 4}, 0), Point2d{1.5, 2}));
}

TEST(Bulge, ArcToBulgeOfCircArc) {
  EXPECT_NEAR(arcToBulge(CircArc2d{{0, 0}, 2, toRadians(30), toRadians(210)}), 1, 1e-12);
  EXPECT_NEAR(arcToBulge(CircArc2d{{0, 0}, 2, toRadians(330), toRadians(30)}),
              std::tan(toRadians(60) / 4), 1e-12);
  EXPECT_EQ(arcToBulge(CircArc2d::fullCircle({0, 0}, 1)), 0);
}

// A 4 x 2 slot: straight sides and semicircular ends of radius 1.
Polyline2d slot() {
  Polyline2d p;
  p.addVertex({0, 0});
  p.addVertex({4, 0}, 1);
  p.addVertex({4, 2});
  p.addVertex({0, 2}, 1);
  p.closed = true;
  return p;
}

TEST(Polyline, SegmentsLengthAndExtents) {
  Polyline2d p = slot();
  EXPECT_EQ(p.segmentCount(), 4u);
  EXPECT_EQ(p.segment(3).end, (Point2d{0, 0}));
  EXPECT_NEAR(p.length(), 8 + 2 * kPi, 1e-12);
  Extents2d box = p.extents();
  EXPECT_TRUE(near(box.min(), Point2d{-1, 0}));
  EXPECT_TRUE(near(box.max(), Point2d{5, 2}));

  p.closed = false;
  EXPECT_EQ(p.segmentCount(), 3u);
  EXPECT_NEAR(p.length(), 8 + kPi, 1e-12);
  EXPECT_EQ(Polyline2d{}.segmentCount(), 0u);
}

TEST(Polyline, SampleRepeatsNoPointWhenClosed) {
  Polyline2d p = slot();
  auto closed = p.sample(kPi / 2);  // each semicircle in two steps
  ASSERT_EQ(closed.size(), 6u);
  EXPECT_TRUE(near(closed[2], Point2d{5, 1}));
  EXPECT_TRUE(near(closed[5], Point2d{-1, 1}));
  p.closed = false;
  auto open = p.sample(kPi / 2);
  ASSERT_EQ(open.size(), 5u);
  EXPECT_EQ(open.back(), (Point2d{0, 2}));
}

}  // namespace
}  // namespace host::geom
