// The leader and unit plan commands drawn in a turned UCS, or with ortho on, must leave the
// drawing they leave in the world with ortho off: a mark or a text turned by a world angle, a
// table square to the world, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "detail/draw3/tests/draw3_fixture.h"
#include "testing/turned_ucs.h"

namespace draw3test {
namespace {

class Draw3InTurnedUcs : public Draw3Test {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto styled = [this] {
      makeStyle("HGTXT");
      setReal("LTSCALE", 50);
    };
    auto rooms = [this] {
      makeStyle("HGTXT");
      setReal("LTSCALE", 50);
      writeInfo("unit_tmp.dat", "Living\t24.5\t7.41\n침실\t12\t3.63\n");
    };
    const std::string leader = "#dialog leader\n#click accept\nLeaderDraw\n";
    return {
        {"a slanted leader", styled, leader + "0,0\n600,800\n1600,800\n\n"},
        {"the room area table", rooms,
         "#dialog unit\n#click accept\n#dialog unit\n#click cancel\nUnitPlanDraw\n10000,5000\n\n"},
    };
  }
};

TEST_F(Draw3InTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(Draw3InTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace draw3test
