// Intersection tables: crossing, tangent, parallel, coincident, near-tolerance, extension.
#include "host/geom/intersect.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "geom_test_util.h"

namespace host::geom {
namespace {

using Curve = std::variant<LineSeg2d, CircArc2d>;

struct IntersectCase {
  std::string name;
  Curve a, b;
  Extend extend;
  std::vector<Point2d> expected;  // in order along a
  bool coincident = false;
  friend void PrintTo(const IntersectCase& c, std::ostream* os) { *os << c.name; }
};

LineSeg2d lineSeg(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y2}};
}
CircArc2d arc(double cx, double cy, double r, double startDeg, double endDeg) {
  return {{cx, cy}, r, toRadians(startDeg), toRadians(endDeg)};
}
CircArc2d circle(double cx, double cy, double r) {
  return CircArc2d::fullCircle({cx, cy}, r);
}

const double h = std::sqrt(0.75);  // half chord of unit circles one unit apart
const double e = 5e-11;            // inside the default point tolerance
const double far = 1e-6;           // well outside it

Intersection2d run(const IntersectCase& c) {
  return std::visit([&](const auto& a, const auto& b) { return intersect(a, b, c.extend); }, c.a,
                    c.b);
}

class IntersectTable : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectTable, PointsInOrderAlongFirstCurve) {
  const IntersectCase& c = GetParam();
  Intersection2d r = run(c);
  EXPECT_EQ(r.coincident, c.coincident);
  ASSERT_EQ(r.count(), c.expected.size());
  for (std::size_t i = 0; i < r.count(); ++i)
    EXPECT_TRUE(near(r.points[i], c.expected[i], 1e-8));
}

const IntersectCase kLineLine[] = {
    {"Crossing", lineSeg(0, 0, 2, 2), lineSeg(0, 2, 2, 0), Extend::kNone, {{1, 1}}},
    {"ShortOfOther", lineSeg(0, 0, 1, 0), lineSeg(2, -1, 2, 1), Extend::kNone, {}},
    {"ExtendFirstReaches", lineSeg(0, 0, 1, 0), lineSeg(2, -1, 2, 1), Extend::kFirst, {{2, 0}}},
    {"ExtendSecondNotEnough", lineSeg(0, 0, 1, 0), lineSeg(2, -1, 2, 1), Extend::kSecond, {}},
    {"ExtendBothBehindStart", lineSeg(0, 0, 1, 0), lineSeg(-3, 1, -3, 2), Extend::kBoth, {{-3, 0}}},
    {"TeeAtEndpoint", lineSeg(0, 0, 2, 0), lineSeg(1, 0, 1, 1), Extend::kNone, {{1, 0}}},
    {"EndpointsMeet", lineSeg(0, 0, 1, 1), lineSeg(1, 1, 2, 0), Extend::kNone, {{1, 1}}},
    {"GapInsideTolerance", lineSeg(0, 0, 2, 0), lineSeg(1, e, 1, 1), Extend::kNone, {{1, 0}}},
    {"GapOutsideTolerance", lineSeg(0, 0, 2, 0), lineSeg(1, far, 1, 1), Extend::kNone, {}},
    {"EndShortByTolerance", lineSeg(0, 0, 1 - e, 0), lineSeg(1, -1, 1, 1), Extend::kNone, {{1, 0}}},
    {"Parallel", lineSeg(0, 0, 1, 0), lineSeg(0, 1, 1, 1), Extend::kBoth, {}},
    {"NearlyParallelApart", lineSeg(0, 0, 1, 0), lineSeg(0, 1, 1, 1 + 1e-13), Extend::kNone, {}},
    {"CollinearOverlap", lineSeg(0, 0, 2, 0), lineSeg(1, 0, 3, 0), Extend::kNone, {}, true},
    {"CollinearContained", lineSeg(0, 0, 3, 0), lineSeg(2, 0, 1, 0), Extend::kNone, {}, true},
    {"CollinearEndToEnd", lineSeg(0, 0, 1, 0), lineSeg(1, 0, 2, 0), Extend::kNone, {{1, 0}}},
    {"CollinearEndToEndReversed",
     lineSeg(1, 0, 0, 0),
     lineSeg(2, 0, 1 + e, 0),
     Extend::kNone,
     {{1, 0}}},
    {"CollinearApart", lineSeg(0, 0, 1, 0), lineSeg(2, 0, 3, 0), Extend::kNone, {}},
    {"CollinearApartExtended", lineSeg(0, 0, 1, 0), lineSeg(2, 0, 3, 0), Extend::kFirst, {}, true},
    {"PointOnSegment", lineSeg(1, 0, 1, 0), lineSeg(0, 0, 2, 0), Extend::kNone, {{1, 0}}},
    {"PointOffSegment", lineSeg(3, 0, 3, 0), lineSeg(0, 0, 2, 0), Extend::kNone, {}},
};
INSTANTIATE_TEST_SUITE_P(LineLine, IntersectTable, ::testing::ValuesIn(kLineLine),
                         [](const auto& info) { return info.param.name; });

const IntersectCase kLineArc[] = {
    {"Secant", lineSeg(-4, 0, 4, 0), circle(0, 0, 2), Extend::kNone, {{-2, 0}, {2, 0}}},
    {"SecantReversed", lineSeg(4, 0, -4, 0), circle(0, 0, 2), Extend::kNone, {{2, 0}, {-2, 0}}},
    {"SegmentInside", lineSeg(-1, 0, 1, 0), circle(0, 0, 2), Extend::kNone, {}},
    {"SegmentInsideExtended",
     lineSeg(-1, 0, 1, 0),
     circle(0, 0, 2),
     Extend::kFirst,
     {{-2, 0}, {2, 0}}},
    {"EndOnCircle", lineSeg(0, 0, 1, 0), circle(0, 0, 1), Extend::kNone, {{1, 0}}},
    {"EndShortByTolerance", lineSeg(0, 0, 1 - e, 0), circle(0, 0, 1), Extend::kNone, {{1, 0}}},
    {"Tangent", lineSeg(-2, 1, 2, 1), circle(0, 0, 1), Extend::kNone, {{0, 1}}},
    {"NearTangentOutside", lineSeg(-2, 1 + e, 2, 1 + e), circle(0, 0, 1), Extend::kNone, {{0, 1}}},
    {"NearTangentInside", lineSeg(-2, 1 - e, 2, 1 - e), circle(0, 0, 1), Extend::kNone, {{0, 1}}},
    {"Miss", lineSeg(-2, 1 + far, 2, 1 + far), circle(0, 0, 1), Extend::kBoth, {}},
    {"MissesUpperArc", lineSeg(-2, -0.5, 2, -0.5), arc(0, 0, 1, 0, 180), Extend::kNone, {}},
    {"HitsUpperArcExtended",
     lineSeg(-2, -0.5, 2, -0.5),
     arc(0, 0, 1, 0, 180),
     Extend::kSecond,
     {{-h, -0.5}, {h, -0.5}}},
    {"OneEndOfArc", lineSeg(-2, 0.5, 2, 0.5), arc(0, 0, 1, 90, 270), Extend::kNone, {{-h, 0.5}}},
    {"ArcEndWithinTolerance",
     lineSeg(1, -1, 1, 1),
     arc(0, 0, 1, 0.5e-8, 90),
     Extend::kNone,
     {{1, 0}}},
    // Arc first: ordered counter-clockwise from the arc's start angle.
    {"ArcFirstFromZero",
     circle(0, 0, 1),
     lineSeg(-2, 0.5, 2, 0.5),
     Extend::kNone,
     {{h, 0.5}, {-h, 0.5}}},
    {"ArcFirstFrom90",
     arc(0, 0, 1, 90, 450),
     lineSeg(-2, 0.5, 2, 0.5),
     Extend::kNone,
     {{-h, 0.5}, {h, 0.5}}},
    {"ArcAcrossZero",
     arc(0, 0, 1, 315, 45),
     lineSeg(0.9, 1, 0.9, -1),
     Extend::kNone,
     {{0.9, -std::sqrt(0.19)}, {0.9, std::sqrt(0.19)}}},
    {"ArcFirstPointJustBeforeStart",
     arc(0, 0, 1, 0.5e-8, 180),
     lineSeg(-2, 0, 2, 0),
     Extend::kNone,
     {{1, 0}, {-1, 0}}},
    {"ArcTangentLine", arc(0, 0, 1, 0, 180), lineSeg(5, 1, 6, 1), Extend::kSecond, {{0, 1}}},
};
INSTANTIATE_TEST_SUITE_P(LineArc, IntersectTable, ::testing::ValuesIn(kLineArc),
                         [](const auto& info) { return info.param.name; });

const IntersectCase kArcArc[] = {
    {"Crossing", circle(0, 0, 1), circle(1, 0, 1), Extend::kNone, {{0.5, h}, {0.5, -h}}},
    {"CrossingFirstFrom180",
     arc(0, 0, 1, 180, 540),
     circle(1, 0, 1),
     Extend::kNone,
     {{0.5, -h}, {0.5, h}}},
    {"ExternalTangent", circle(0, 0, 1), circle(2, 0, 1), Extend::kNone, {{1, 0}}},
    {"ExternalNearTangent", circle(0, 0, 1), circle(2 + e, 0, 1), Extend::kNone, {{1, 0}}},
    {"ExternalNearTangentOverlap", circle(0, 0, 1), circle(2 - e, 0, 1), Extend::kNone, {{1, 0}}},
    {"Separate", circle(0, 0, 1), circle(2 + far, 0, 1), Extend::kNone, {}},
    {"InternalTangentBigFirst", circle(0, 0, 2), circle(1, 0, 1), Extend::kNone, {{2, 0}}},
    {"InternalTangentSmallFirst", circle(0, 0, 1), circle(0.5, 0, 1.5), Extend::kNone, {{-1, 0}}},
    {"Contained", circle(0, 0, 1), circle(0.1, 0, 0.2), Extend::kNone, {}},
    {"Concentric", circle(0, 0, 1), circle(0, 0, 2), Extend::kBoth, {}},
    {"SameCircle", circle(0, 0, 1), circle(0, 0, 1 + e), Extend::kNone, {}, true},
    {"ArcsOverlap", arc(0, 0, 1, 0, 90), arc(0, 0, 1, 45, 180), Extend::kNone, {}, true},
    {"ArcsOverlapAcrossZero",
     arc(0, 0, 1, 300, 30),
     arc(0, 0, 1, 20, 100),
     Extend::kNone,
     {},
     true},
    {"ArcsTouchAtEnd", arc(0, 0, 1, 0, 90), arc(0, 0, 1, 90, 180), Extend::kNone, {{0, 1}}},
    {"ArcsTouchBothEnds",
     arc(0, 0, 1, 0, 180),
     arc(0, 0, 1, 180, 360),
     Extend::kNone,
     {{1, 0}, {-1, 0}}},
    {"ArcsApart", arc(0, 0, 1, 0, 45), arc(0, 0, 1, 90, 180), Extend::kNone, {}},
    {"ArcsApartExtended", arc(0, 0, 1, 0, 45), arc(0, 0, 1, 90, 180), Extend::kSecond, {}, true},
    {"ArcBoundsOnePoint", arc(0, 0, 1, 0, 90), arc(1, 0, 1, 90, 180), Extend::kNone, {{0.5, h}}},
    {"ArcBoundsExtended",
     arc(0, 0, 1, 0, 90),
     arc(1, 0, 1, 90, 180),
     Extend::kBoth,
     {{0.5, h}, {0.5, -h}}},
    {"ArcBoundsMiss", arc(0, 0, 1, 90, 270), arc(1, 0, 1, 90, 180), Extend::kNone, {}},
};
INSTANTIATE_TEST_SUITE_P(ArcArc, IntersectTable, ::testing::ValuesIn(kArcArc),
                         [](const auto& info) { return info.param.name; });

TEST(IntersectUnbounded, LinesAndCirclesOverloads) {
  Line2d diag{{0, 0}, {1, 1}};
  auto r = intersect(diag, Line2d{{5, 0}, {0, 1}});
  ASSERT_EQ(r.count(), 1u);
  EXPECT_TRUE(near(r.points[0], Point2d{5, 5}));
  EXPECT_TRUE(intersect(diag, Line2d{{3, 3}, {-2, -2}}).coincident);

  // Ordered by the line's parameter, so the direction decides which comes first.
  auto lc = intersect(Line2d{{0, 0}, {-1, 0}}, Circle{{0, 0}, 3});
  ASSERT_EQ(lc.count(), 2u);
  EXPECT_TRUE(near(lc.points[0], Point2d{3, 0}));
  EXPECT_TRUE(near(lc.points[1], Point2d{-3, 0}));
  EXPECT_TRUE(near(intersect(Line2d{{0, 0}, {1, 0}}, Circle{{0, 0}, 3}).points[0], Point2d{-3, 0}));

  auto cc = intersect(Circle{{0, 0}, 1}, Circle{{0, 1}, 1});
  ASSERT_EQ(cc.count(), 2u);
  EXPECT_TRUE(near(cc.points[0], Point2d{h, 0.5}));
}

TEST(IntersectTolerance, CoarserToleranceTurnsMissIntoTangent) {
  Tolerance coarse{1e-3, 1e-3};
  LineSeg2d line = lineSeg(-2, 1.0005, 2, 1.0005);
  EXPECT_EQ(intersect(line, circle(0, 0, 1)).count(), 0u);
  auto r = intersect(line, circle(0, 0, 1), Extend::kNone, coarse);
  ASSERT_EQ(r.count(), 1u);
  EXPECT_TRUE(near(r.points[0], Point2d{0, 1.0005}));
}

}  // namespace
}  // namespace host::geom
