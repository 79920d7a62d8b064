// Angles, user coordinate systems and the arbitrary axis rule for entity coordinates.
#include <gtest/gtest.h>

#include "geom_test_util.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::geom {
namespace {

TEST(Angle, NormalizeIntoHalfOpenRange) {
  struct {
    double in, out;
  } cases[] = {{0, 0},      {-kHalfPi, 3 * kHalfPi},      {kTwoPi, 0}, {5 * kPi, kPi},
               {-1e-17, 0}, {-7 * kTwoPi - 1, kTwoPi - 1}};
  for (const auto& c : cases) {
    double a = normalizeAngle(c.in);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, kTwoPi);
  }
}

TEST(Angle, ConversionsAndMeasures) {
  EXPECT_DOUBLE_EQ(toRadians(180), kPi);
  EXPECT_DOUBLE_EQ(toDegrees(kHalfPi), 90);
  EXPECT_DOUBLE_EQ(angleFromTo(Point2d{1, 1}, Point2d{1, 0}), 3 * kHalfPi);
  EXPECT_DOUBLE_EQ(angleFromTo(Point2d{1, 1}, Point2d{0, 1}), kPi);
  EXPECT_DOUBLE_EQ(angleFromTo(Point3d{0, 0, 5}, Point3d{1, 1, -5}), kPi / 4);
  EXPECT_NEAR(ccwAngle(toRadians(350), toRadians(10)), toRadians(20), 1e-12);
  EXPECT_NEAR(ccwAngle(toRadians(10), toRadians(350)), toRadians(340), 1e-12);
  EXPECT_NEAR(angleBetween(Vector2d{1, 0}, Vector2d{-1, -1}), 3 * kPi / 4, 1e-12);
  EXPECT_NEAR(angleBetween(Vector3d{0, 0, 1}, Vector3d{1, 0, 0}), kHalfPi, 1e-12);
  EXPECT_EQ(angleBetween(Vector3d{}, Vector3d{1, 0, 0}), 0);
}

struct OcsCase {
  const char* name;
  Vector3d normal;
  Vector3d xAxis, yAxis;
  friend void PrintTo(const OcsCase& c, std::ostream* os) { *os << c.name; }
};

const double r = 1 / std::sqrt(1 + 0.01 * 0.01);  // normalizes (1, 0, -0.01)

const OcsCase kOcsCases[] = {
    {"PlusZ", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {"MinusZ", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {"UnnormalizedZ", {0, 0, 7}, {1, 0, 0}, {0, 1, 0}},
    {"PlusX", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"MinusY", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    // Within 1/64 of Z: X comes from world Y x N.
    {"NearZ", {0.01, 0, 1}, {r, 0, -0.01 * r}, {0, 1, 0}},
    // Just past 1/64: X comes from world Z x N and jumps to +Y.
    {"PastLimit",
     {0.02, 0, 1},
     {0, 1, 0},
     {-1 / std::sqrt(1 + 0.02 * 0.02) * 1, 0, 0.02 / std::sqrt(1 + 0.02 * 0.02)}},
};

class OcsTable : public ::testing::TestWithParam<OcsCase> {};

TEST_P(OcsTable, ArbitraryAxisRule) {
  const OcsCase& c = GetParam();
  OcsAxes a = ocsAxes(c.normal);
  EXPECT_TRUE(near(a.xAxis, c.xAxis, 1e-12));
  EXPECT_TRUE(near(a.yAxis, c.yAxis, 1e-12));
  EXPECT_TRUE(near(a.zAxis, c.normal.normal(), 1e-12));
  EXPECT_TRUE(near(a.xAxis.cross(a.yAxis), a.zAxis, 1e-12));  // right-handed, orthonormal

  Point3d p{3.5, -2, 7.25};
  EXPECT_TRUE(near(ocsToWcs(wcsToOcs(p, c.normal), c.normal), p, 1e-12));
  EXPECT_TRUE(near(ocsToWcsMatrix(c.normal).apply(p), ocsToWcs(p, c.normal), 1e-12));
  // The OCS Z of a world point is its elevation along the normal.
  EXPECT_NEAR(wcsToOcs(p, c.normal).z, p.asVector().dot(c.normal.normal()), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Ocs, OcsTable, ::testing::ValuesIn(kOcsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ocs, MirroredExtrusionFlipsXAndZ) {
  EXPECT_EQ(wcsToOcs(Point3d{1, 2, 3}, {0, 0, -1}), (Point3d{-1, 2, -3}));
  EXPECT_EQ(ocsToWcs(Vector3d{1, 0, 0}, {0, 0, -1}), (Vector3d{-1, 0, 0}));
  EXPECT_EQ(ocsAxes({0, 0, 0}).xAxis, (Vector3d{1, 0, 0}));  // zero normal stands for +Z
}

TEST(Ucs, RotatedAndTranslatedRoundTrip) {
  // UCS rotated 90 degrees about Z and moved to (1, 1).
  CoordSystem ucs{{1, 1, 0}, {0, 1, 0}, {-1, 0, 0}};
  EXPECT_EQ(ucs.zAxis(), (Vector3d{0, 0, 1}));
  EXPECT_TRUE(near(ucs.toWorld({1, 0, 0}), Point3d{1, 2, 0}));
  EXPECT_TRUE(near(ucs.toWorld({0, 2, 3}), Point3d{-1, 1, 3}));
  EXPECT_TRUE(near(ucs.fromWorld({1, 2, 0}), Point3d{1, 0, 0}));
  EXPECT_TRUE(near(ucs.vectorToWorld({1, 0, 0}), Vector3d{0, 1, 0}));
  EXPECT_TRUE(near(ucs.vectorFromWorld({0, 1, 0}), Vector3d{1, 0, 0}));
  EXPECT_FALSE(ucs.isWorld());
  EXPECT_TRUE(CoordSystem::world().isWorld());
}

TEST(Ucs, TiltedUcsFromAxesRoundTrips) {
  double a = toRadians(30);
  // X turned 30 degrees in plan, Y hint leaning out of plane and not perpendicular.
  CoordSystem ucs =
      CoordSystem::fromAxes({10, 5, -2}, Vector3d{std::cos(a), std::sin(a), 0} * 3,
                            {-std::sin(a) + 0.5 * std::cos(a), std::cos(a) + 0.5 * std::sin(a), 1});
  EXPECT_NEAR(ucs.xAxis.length(), 1, 1e-12);
  EXPECT_NEAR(ucs.yAxis.length(), 1, 1e-12);
  EXPECT_NEAR(ucs.xAxis.dot(ucs.yAxis), 0, 1e-12);
  EXPECT_NEAR(ucs.zAxis().dot(ucs.xAxis), 0, 1e-12);

  for (Point3d p : {Point3d{0, 0, 0}, Point3d{1, 2, 3}, Point3d{-40, 7.5, 0.25}}) {
    EXPECT_TRUE(near(ucs.fromWorld(ucs.toWorld(p)), p, 1e-12));
    EXPECT_TRUE(near(ucs.toWorld(ucs.fromWorld(p)), p, 1e-12));
    EXPECT_TRUE(near(ucs.toWorldMatrix().apply(p), ucs.toWorld(p), 1e-12));
    EXPECT_TRUE(near(ucs.fromWorldMatrix().apply(p), ucs.fromWorld(p), 1e-12));
  }
  // Distances survive the change of frame.
  Point3d p{1, 2, 3}, q{-4, 0, 9};
  EXPECT_NEAR(ucs.toWorld(p).distanceTo(ucs.toWorld(q)), p.distanceTo(q), 1e-12);
}

}  // namespace
}  // namespace host::geom
