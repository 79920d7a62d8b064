// The schedules and marks drawn in a UCS turned about a far point are the ones drawn in the
// world, turned with it.
#include "testing/turned_ucs.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

TEST_F(StructureTest, SchedulesAndMarksFollowATurnedUcs) {
  writeRows("FOOTING LIST", {"F1_I_2000_2000_500_HD16@200_ _ _ _ _", "F2_L_1_2_3_4_5_6_7_8_"});
  writeRows("SLAB LIST", {"S1_C_150_", "S2_A_150_"});
  writeRows("COLUMN LIST", {"C1_B_600_800_HD22_12_4422_HD10@300_HD10@150_A_H_300_300_10_15_"});
  qvtest::expectSameInTurnedUcs(
      host, {
                {"footing", {}, "FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n3200,0\n"},
                {"slab", {}, "SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n0,500\n5000,0\n"},
                {"column", {}, "S_COLUMN_LIST_DRAW\n#dialog 1177\n#click 1192\n0,4000\n4500,0\n"},
                {"stair", {}, "STAIR_SYMBOL_DRAW\n#dialog 1179\n#click 1\n0,0\n1000,500\n\n"},
                {"level", {}, "LEVEL_DRAW\n#dialog BLEVEL\n#click accept\n0,0\nGL\n"},
                {"hall", {}, "W_Hall_Draw\n#dialog HEDIT\n#click accept\n0,0\n500,-300\n"},
            });
}

}  // namespace
}  // namespace structuretest
