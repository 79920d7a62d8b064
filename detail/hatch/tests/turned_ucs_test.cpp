// The hatch commands drawn in a turned UCS, or with ortho on, must leave the drawing they leave
// in the world with ortho off: a boundary looked for at a point of the wrong system, a strip
// or a band turned by a world angle, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "detail/hatch/tests/hatch_fixture.h"
#include "testing/turned_ucs.h"

namespace hatchtest {
namespace {

class HatchInTurnedUcs : public HatchTest {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    // The commands scale their patterns by the drawing scale.
    auto scaled = [this] { setScale(50); };
    auto room = [this] {
      setScale(50);
      HatchTest::room();
    };
    auto hatch = [](int method) {
      return "#dialog phatch\n#click hat_pat\n#dialog acad_hatch_name\n#click 3\n#dialog "
             "phatch\n#click " +
             std::to_string(method) + "\n#click accept\nHatchDraw\n";
    };
    auto wallHatch = [](int type) {
      return "#dialog wallhat\n#click whd_type\n#dialog wall_hatch\n#click " +
             std::to_string(type) + "\n#dialog wallhat\n#click accept\nWallHatchDraw\n";
    };
    return {
        {"hatch by an internal point", room, hatch(0) + "1000,1000\n"},
        {"hatch strip along a line", scaled, hatch(1) + "0,0\n3000,0\n500\n"},
        {"hatch of a picked polygon", scaled, hatch(2) + "0,0\n1000,0\n1000,1000\n\n"},
        {"hatch of a crossing window", room, hatch(3) + "C\n-10,-10\n3010,2010\n\n"},
        {"wall hatch round a left turn", scaled, wallHatch(3) + "0,0\n1000,0\n1000,1000\n\n"},
        {"wall hatch round a right turn", scaled, wallHatch(0) + "0,0\n1000,0\n1000,-1000\n\n"},
        {"wall hatch on a slant", scaled, wallHatch(3) + "0,0\n1000,0\n2000,1000\n\n"},
    };
  }
};

TEST_F(HatchInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(HatchInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace hatchtest
