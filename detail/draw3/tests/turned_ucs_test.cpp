// The leader and unit plan commands drawn in a turned UCS, or with ortho on, must leave the
// drawing they leave in the world with ortho off: a mark or a text turned by a world angle, a
// table square to the world, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "detail/draw3/tests/draw3_fixture.h"
#include "host/os/text_columns.h"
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
    auto phrases = [this] {
      makeStyle("HGTXT");
      setReal("LTSCALE", 50);
      using host::os::padField;
      install.writeFile("Info/LTLIB.DAT", padField("THK24 복층유리", 51) + "L  3  HGTXT     \n");
      install.writeFile("Info/TLIB.DAT", padField("거실", 31) + "R  2  HGTXT    \n");
    };
    const std::string leader = "#dialog leader\n#click accept\nLeaderDraw\n";
    return {
        {"a slanted leader", styled, leader + "0,0\n600,800\n1600,800\n\n"},
        {"a leader phrase turned", phrases,
         "#dialog ltlib\n#click run_data\nLeaderPhrasebin\n1000,2000\n30\n3000,2000\n\n\n"},
        {"a text phrase turned", phrases, "#dialog tlib\n#click run_data\nPhrasebin\n0,0\n45\n\n"},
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
