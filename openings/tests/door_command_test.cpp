// The door command through the headless host: a Simple single flush door by each method, the
// cut of the wall at the pick, the prompts and the variables it restores.
#include <cmath>
#include <numbers>

#include "openings/tests/door_fixture.h"
#include "runtime/layer_variants.h"
#include "rxSymbolTables.h"

namespace openingtest {
namespace {

using host::geom::Point3d;
const double kQuarterBulge = std::tan(std::numbers::pi / 8);

class DoorCommand : public DoorTest {};

TEST_F(DoorCommand, OnePointCutsAPlainWallAndDrawsASimpleFlushDoor) {
  plainWall();
  std::string out = run(DoorDialog(0, true) + "doorPlanDraw\n1000,0\n\n");
  EXPECT_NE(out.find(">> Door Plan Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("\n대화상자(D)/취소(U)/<기준점>: "), std::string::npos) << out;
  // The faces' far end is as far as their near end: the door runs toward their start.
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 100, 0), seg("WAL", 1000, 0, 4000, 0),
                          seg("WAL", -2000, 200, 100, 200), seg("WAL", 1000, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 100, 0, 100, 200)}));
  auto doors = plines();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_EQ(doors[0].layer, "DOOR");
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(1000, 0), pt(1000, -900), pt(100, 0)}));
  EXPECT_NEAR(std::abs(doors[0].bulges[1]), kQuarterBulge, 1e-9);
  EXPECT_EQ(doors[0].bulges[0], 0);
}

}  // namespace
}  // namespace openingtest
