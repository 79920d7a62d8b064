// The shared helpers: projections onto an axis, the dimension line's side at the boundaries of
// each mode, the point list's sort keeping equal keys in order and refusing positions it does
// not have, and the Info folder whichever way the install record ends.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dimensions/dimension_helpers.h"
#include "host/editor/prompts.h"
#include "host/os/registry.h"
#include "runtime/install_record.h"
#include "testing/temp_install.h"

namespace qv::dim {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(DimensionHelpers, ProjectionsOntoAnAxis) {
  struct Case {
    const char* name;
    int mode;
    double angle;
    Point3d point, expected;
    int rc;
  };
  const Case cases[] = {
      {"horizontal line", 0, 0, {300, 700, 0}, {300, 100, 0}, host::RTNORM},
      {"vertical line", 1, 0, {300, 700, 0}, {100, 700, 0}, host::RTNORM},
      {"line at 45 degrees", 2, 45 * kDeg, {100, 300, 0}, {200, 200, 0}, host::RTNORM},
      {"a point already on the line", 2, 90 * kDeg, {100, 900, 0}, {100, 900, 0}, host::RTNORM},
      {"no such mode", 3, 0, {300, 700, 0}, {300, 700, 0}, host::RTERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point3d p = c.point;
    EXPECT_EQ(ProjectPointToAxis({100, 100, 0}, p, c.angle, c.mode), c.rc);
    EXPECT_NEAR(p.distanceTo(c.expected), 0, 1e-9);
  }
  Point3d r{5, 5, 0};
  EXPECT_EQ(DropPerpendicular({0, 0, 0}, {0, 0, 0}, r), host::RTERROR);
}

TEST(DimensionHelpers, TheDimensionLinesSideAtTheBoundaries) {
  struct Case {
    const char* name;
    Point3d q, r;
    int mode;
    double degrees;
  };
  const Case cases[] = {
      {"up at 180", {1000, 0, 0}, {-500, 0, 0}, 0, 90},
      {"down past 180", {1000, 0, 0}, {-500, -8.73, 0}, 0, 270},
      {"left at 90", {0, 1000, 0}, {0, 500, 0}, 1, 180},
      {"right below 90", {0, 1000, 0}, {10, 500, 0}, 1, 0},
      {"left of an upward line", {0, 1000, 0}, {-10, 500, 0}, 2, 180},
      {"right of an upward line", {0, 1000, 0}, {10, 500, 0}, 2, 0},
      {"left of a level line", {1000, 0, 0}, {500, 10, 0}, 2, 90},
      {"any other mode", {0, 1000, 0}, {10, 500, 0}, 7, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double a = ChooseDimAngle({0, 0, 0}, c.q, c.r, c.mode) / kDeg;
    if (std::abs(a - 360) < 1e-9) a = 0;
    EXPECT_NEAR(a, c.degrees, 1e-9);
  }
}

TEST(DimensionHelpers, ThePointListSortsByKeyKeepingEqualKeysInOrder) {
  DimPointList list;
  const double keys[] = {5, 3, 3, 1};
  for (int i = 0; i < 4; ++i)
    list.Add({{double(i), 0, 0}, keys[i]});
  list.SortPointsByKey();
  const double sorted[] = {1, 3, 3, 5}, xs[] = {3, 1, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.GetPointAt(i)->key, sorted[i]);
    EXPECT_EQ(list.GetPointAt(i)->point.x, xs[i]);
  }
  EXPECT_EQ(list.GetPointAt(-1), nullptr);
  EXPECT_EQ(list.GetPointAt(4), nullptr);
  list.SwapPoints(2, 2);
  list.SwapPoints(1, 9);
  EXPECT_EQ(list.GetPointAt(1)->point.x, 1);
  list.SwapPoints(0, 3);
  EXPECT_EQ(list.GetPointAt(0)->key, 5);
}

TEST(DimensionHelpers, TheInfoFolderWhetherTheRecordEndsWithABackslashOrNot) {
  qvtest::TempInstall install;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  for (const char* location : {"C:\\Quarvent", "C:\\Quarvent\\"}) {
    SCOPED_TRACE(location);
    hklm.setString(qv::kProductKey, "Location", location);
    EXPECT_EQ(GetInfoFolderPath(), "C:\\Quarvent\\Info\\");
  }
}

}  // namespace
}  // namespace qv::dim
