// Points typed as coordinates: absolute, relative, polar and 3-D forms.
#include "host/editor/point_syntax.h"

#include <gtest/gtest.h>

#include "host/geom/angle.h"

namespace host::editor {
namespace {

using geom::Point3d;

struct PointCase {
  const char* text;
  bool ok;
  Point3d expected;
};

TEST(PointSyntaxTest, ReadsTheTypedForms) {
  PointInputContext c;
  c.lastPoint = {10, 20, 5};
  c.elevation = 2;
  const PointCase cases[] = {
      {"1,2", true, {1, 2, 2}},  // two coordinates take the elevation
      {"1,2,3", true, {1, 2, 3}},
      {" -1.5 , 2e1 ", true, {-1.5, 20, 2}},
      {"@1,2", true, {11, 22, 5}},
      {"@1,2,-5", true, {11, 22, 0}},
      {"@", true, {10, 20, 5}},
      {"@10<90", true, {10, 30, 5}},
      {"@10<180", true, {0, 20, 5}},
      {"5<0", true, {5, 0, 2}},
      {"#3,4", true, {3, 4, 2}},
      {"*3,4,1", true, {3, 4, 1}},
      {"1", false, {}},
      {"1,", false, {}},
      {"1,2,3,4", false, {}},
      {"a,b", false, {}},
      {"@1<", false, {}},
      {"1<2<3", false, {}},
      {"", false, {}},
      {"end", false, {}},
  };
  for (const auto& pc : cases) {
    Point3d p{-1, -1, -1};
    ASSERT_EQ(parsePoint(pc.text, c, p), pc.ok) << pc.text;
    if (!pc.ok) continue;
    EXPECT_NEAR(p.x, pc.expected.x, 1e-9) << pc.text;
    EXPECT_NEAR(p.y, pc.expected.y, 1e-9) << pc.text;
    EXPECT_NEAR(p.z, pc.expected.z, 1e-9) << pc.text;
  }
}

TEST(PointSyntaxTest, PolarAnglesFollowTheDrawingsAngleSettings) {
  PointInputContext c;
  // North as zero, clockwise: 90 points east.
  c.angleBase = geom::kHalfPi;
  c.clockwise = true;
  Point3d p;
  ASSERT_TRUE(parsePoint("@2<90", c, p));
  EXPECT_NEAR(p.x, 2, 1e-12);
  EXPECT_NEAR(p.y, 0, 1e-12);
  // Grads as the angle unit, surveyor's bearings read in unit 4.
  c = {};
  c.angularUnit = 2;
  ASSERT_TRUE(parsePoint("1<100", c, p));
  EXPECT_NEAR(p.y, 1, 1e-12);
  c.angularUnit = 4;
  ASSERT_TRUE(parsePoint("1<N45dE", c, p));
  EXPECT_NEAR(p.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(p.y, std::sqrt(0.5), 1e-12);
}

TEST(PointSyntaxTest, CoordinatesInArchitecturalUnits) {
  PointInputContext c;
  c.linearUnit = 4;
  Point3d p;
  ASSERT_TRUE(parsePoint("1',6\"", c, p));
  EXPECT_EQ(p, Point3d(12, 6, 0));
  ASSERT_TRUE(parsePoint("@2'<0", c, p));
  EXPECT_NEAR(p.x, 24, 1e-12);
  // Decimal numbers are read in every unit.
  ASSERT_TRUE(parsePoint("1.5,2", c, p));
  EXPECT_EQ(p, Point3d(1.5, 2, 0));
}

}  // namespace
}  // namespace host::editor
