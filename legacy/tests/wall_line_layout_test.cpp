// The layout at a point must give each wall line its layer and its line position on the right
// side at the right distance for every place of the path (before, inside, beyond the wall),
// rewrite the wall type row, list the hatch's line pairs and store the points of one slot.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/wfd_settings.h"

namespace legacytest {
namespace {

using qv::legacy::wallEngine;
using qv::legacy::WallTypeRecord;
using qv::legacy::wfdSettings;
using Row = qv::legacy::WallTypeRow;

class WallLineLayout : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    wallEngine() = qv::legacy::WallEngineState();
    wfdSettings() = qv::legacy::WfdSettings();
    wfdSettings().finishLayer = "FIN";
    wfdSettings().wallLineLayer = "WAL";
    wfdSettings().freeWallLayer = "FREE";
    wfdSettings().standardWall = qv::legacy::kUserWallType;
  }
  // The layout of `r` at (1000, 1000) on a segment of `degrees`, in slot 1.
  void layout(const WallTypeRecord& r, double degrees = 0, int slot = 1,
              Point3d at = Point3d(1000, 1000, 0)) {
    wfdSettings().currentWallType = std::make_shared<WallTypeRecord>(r);
    qv::legacy::SetSegAngle(at, Point3d(at.x + std::cos(degrees * std::numbers::pi / 180),
                                        at.y + std::sin(degrees * std::numbers::pi / 180), 0));
    qv::legacy::ComputeWallLinePoints(at, slot);
  }
  const Row& row() { return wallEngine().WallTypeTable[qv::legacy::kUserWallType]; }
  // The point at distance d to the right (negative: left) of a segment of `degrees`.
  static Point3d right(double d, double degrees = 0, Point3d at = Point3d(1000, 1000, 0)) {
    const double a = (degrees - 90) * std::numbers::pi / 180;
    return Point3d(at.x + d * std::cos(a), at.y + d * std::sin(a), 0);
  }
  void expectAt(int position, const Point3d& p, const qv::legacy::PositionPoints& slot) {
    ASSERT_TRUE(slot[position].has_value()) << position;
    EXPECT_LT(slot[position]->distanceTo(p), 1e-9) << position;
  }
};

TEST_F(WallLineLayout, LayersOfTheLinesFollowTheirNeighbours) {
  const struct {
    std::vector<std::string> codes;
    std::vector<std::string> slots;
  } cases[] = {
      {{"0", "1", "1", "1", "1", "0"}, {"FIN", "WAL", "FREE", "FREE", "WAL", "FIN"}},
      {{"1", "1"}, {"WAL", "WAL", "", "", "", ""}},
      {{"1", "1", "1"}, {"WAL", "FREE", "WAL", "", "", ""}},
      {{"0", "0", "0", "0", "0", "0"}, {"FIN", "FIN", "", "FIN", "", "FIN"}},
      {{"1", "1", "1", "1", "0", "1"}, {"WAL", "FREE", "FREE", "WAL", "FIN", ""}},
      {{"", "", "", "", "", ""}, {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    qv::legacy::ResolveWallLineLayers(wallType(c.codes, {}, 0));
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(wallEngine().LineLayerSlots[k], c.slots[k]) << k;
  }
}

TEST_F(WallLineLayout, SixLinesAroundAPathInTheMiddleGap) {
  layout(wallType({"0", "1", "1", "1", "1", "0"}, {10, 20, 30, 40, 50}, 100));
  const auto& a = wallEngine().LineStartA;
  expectAt(1, right(50), a);
  expectAt(2, right(40), a);
  expectAt(4, right(20), a);
  expectAt(5, right(-10), a);
  expectAt(7, right(-50), a);
  expectAt(8, right(-100), a);
  EXPECT_FALSE(a[3] || a[6]);
  EXPECT_EQ(row(), (Row{50, 40, -1, 20, 10, -1, 50, 100}));
  EXPECT_EQ(wallEngine().GapThicknessList, (std::array<int, 6>{50, 40, 30, 20, 10, 0}));
}

TEST_F(WallLineLayout, ThePathOnTheFirstOrTheLastLine) {
  // Offset 0: the first line on the path, the other to the right.
  layout(wallType({"1", "1"}, {150}, 0));
  expectAt(2, right(0), wallEngine().LineStartA);
  expectAt(7, right(150), wallEngine().LineStartA);
  EXPECT_EQ(row(), (Row{-1, 0, -1, -1, -1, -1, 150, -1}));
  // Offset equal to the total: the last line on the path, the other to the left.
  layout(wallType({"1", "1"}, {150}, 150));
  expectAt(7, right(-150), wallEngine().LineStartA);
  expectAt(2, right(0), wallEngine().LineStartA);
  EXPECT_EQ(row(), (Row{-1, 0, -1, -1, -1, -1, -150, -1}));
}

TEST_F(WallLineLayout, WithoutAPositiveGapEveryLineLiesAtTheOffset) {
  layout(wallType({"1", "1"}, {0, 0}, 40));
  expectAt(2, right(-40), wallEngine().LineStartA);
  expectAt(7, right(-40), wallEngine().LineStartA);
  layout(wallType({"0", "1"}, {}, 0));
  expectAt(1, right(0), wallEngine().LineStartA);
  expectAt(2, right(0), wallEngine().LineStartA);
}

TEST_F(WallLineLayout, AThirdFreeWallLineEndsItsSide) {
  // Layers WAL, FREE, FREE, FREE, WAL, WAL; the path in gap 5, between lines 5 and 6.
  layout(wallType({"1", "1", "1", "1", "1", "1"}, {10, 10, 10, 10, 10}, 5));
  EXPECT_EQ(row(), (Row{-1, 5, 25, 15, -1, -1, 5, -1}));
  const auto& a = wallEngine().LineStartA;
  expectAt(7, right(-5), a);
  expectAt(2, right(5), a);
  expectAt(4, right(15), a);
  expectAt(3, right(25), a);
  EXPECT_FALSE(a[1] || a[5] || a[6] || a[8]);
}

TEST_F(WallLineLayout, AThirdWallLineOutsideTheWallReplacesTheFirst) {
  // Layers WAL, FIN, WAL, WAL.
  layout(wallType({"1", "0", "1", "1"}, {10, 10, 10}, 0));
  EXPECT_EQ(row(), (Row{10, 30, -1, -1, -1, -1, 20, -1}));
  expectAt(2, right(30), wallEngine().LineStartA);
  layout(wallType({"1", "0", "1", "1"}, {10, 10, 10}, 30));
  EXPECT_EQ(row(), (Row{-1, -10, -1, -1, -1, -1, 0, -20}));
  expectAt(7, right(0), wallEngine().LineStartA);
}

TEST_F(WallLineLayout, TheSearchRunsToTheFifthGap) {
  // Layers WAL, FREE, FREE, FREE, WAL, WAL; gap 1 (the fifth in placing order) holds the path.
  layout(wallType({"1", "1", "1", "1", "1", "1"}, {40, 10, 10, 10, 10}, 55));
  const auto& a = wallEngine().LineStartA;
  expectAt(5, right(-15), a);  // line 2, lead from the path
  expectAt(7, right(25), a);   // line 1, rem from the path
  expectAt(6, right(-25), a);
  EXPECT_EQ(row(), (Row{-1, -1, -1, -1, 15, 25, 25, -1}));
}

TEST_F(WallLineLayout, SlotsChooseThePointSetAndOtherSlotsStoreNone) {
  const struct {
    int slot;
    qv::legacy::PositionPoints qv::legacy::WallEngineState::*set;
  } slots[] = {{1, &qv::legacy::WallEngineState::LineStartA},
               {2, &qv::legacy::WallEngineState::LineEndA},
               {3, &qv::legacy::WallEngineState::LineStartB},
               {4, &qv::legacy::WallEngineState::LineEndB}};
  for (const auto& s : slots) {
    wallEngine() = qv::legacy::WallEngineState();
    layout(w150(), 0, s.slot);
    for (const auto& other : slots)
      EXPECT_EQ((wallEngine().*other.set)[2].has_value(), other.slot == s.slot) << s.slot;
  }
  for (const int slot : {0, 5}) {
    wallEngine() = qv::legacy::WallEngineState();
    layout(ex200(), 0, slot);
    for (const auto& other : slots)
      EXPECT_FALSE((wallEngine().*other.set)[2]) << slot;
    EXPECT_EQ(row(), (Row{100, 80, -1, -1, -1, -1, 80, 100}));
    EXPECT_EQ(wallEngine().HatchPairTable[2], (std::array<int, 2>{8, 7}));
  }
}

TEST_F(WallLineLayout, ShippedTypesOnTurnedSegments) {
  for (const double degrees : {0.0, 90.0, 213.69}) {
    layout(w150(), degrees);
    const auto& a = wallEngine().LineStartA;
    expectAt(2, right(75, degrees), a);
    expectAt(7, right(-75, degrees), a);
    for (const int k : {1, 3, 4, 5, 6, 8})
      EXPECT_FALSE(a[k]) << k;

    layout(ex200(), degrees, 2);
    const auto& b = wallEngine().LineEndA;
    expectAt(1, right(100, degrees), b);
    expectAt(2, right(80, degrees), b);
    expectAt(7, right(-80, degrees), b);
    expectAt(8, right(-100, degrees), b);
    // Each gap between the positions of its own two lines, the lines across the wall.
    EXPECT_EQ(wallEngine().HatchPairTable,
              (std::array<std::array<int, 2>, 7>{{{2, 1}, {7, 2}, {8, 7}}}));
    EXPECT_EQ(wallEngine().HatchLinePositions, (std::vector<int>{8, 7, 2, 1}));
  }
}

TEST_F(WallLineLayout, PointsBelowTheOriginAreSetLikeAnyOther) {
  const Point3d at(-3000, -2000, 0);
  layout(w150(), 0, 1, at);
  expectAt(2, right(75, 0, at), wallEngine().LineStartA);
  expectAt(7, right(-75, 0, at), wallEngine().LineStartA);
  EXPECT_EQ(wallEngine().HatchPairTable[0], (std::array<int, 2>{7, 2}));
}

}  // namespace
}  // namespace legacytest
