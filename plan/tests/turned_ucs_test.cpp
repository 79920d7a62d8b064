// The plan commands drawn in a turned UCS, or with ortho on, must leave the drawing they leave
// in the world with ortho off: a column square to the world instead of the UCS, a window or an
// angle taken in the wrong system, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "plan/tests/site_fixture.h"
#include "testing/turned_ucs.h"

namespace plantest {
namespace {

class PlanInTurnedUcs : public SiteTest {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto walls = [this] {
      line("WAL", 0, 900, 2000, 900);
      line("WAL", 0, 1100, 2000, 1100);
      line("CEN", 1000, 0, 1000, 2000);
    };
    const std::string column = "#dialog 129\n#close 1\nQvColumnDraw\n1000,1000\n\n";
    return {
        {"stair", nullptr, "#dialog 143\n#close 1\nQvStairPlanDraw\n0,0\n1200,0\n1200,5000\n"},
        {"rectangular column cutting walls", walls, column},
        {"turned column with its steel", walls,
         "#dialog 129\n#click 354\n#dialog 132\n#click 490\n#set 328 30\n#set 351 15\n#close "
         "1\nQvColumnDraw\n1000,1000\n\n"},
        {"round column", walls,
         "#dialog 129\n#click 354\n#dialog 132\n#click 491\n#close 1\nQvColumnDraw\n1000,1000\n\n"},
        // The stall numbers go on from the last command: each run starts at 1.
        {"parking rows", nullptr,
         "#dialog 133\n#set 466 1\n#close "
         "1\nQvParkingDraw\n0,0\n11000,0\n11000,6000\n2000,6000\n\n"},
        {"site table of a picked triangle",
         [this] {
           sitePline({{0, 0, 0}, {4000, 0, 0}, {0, 3000, 0}});
         },
         "#dialog 138\n#click 524\n#click 1\nQvSiteDraw\n2000,0\n\n20000,0\n\n"},
        {"site table of a square by an inside point",
         [this] {
           siteLoop({{0, 0, 0}, {10000, 0, 0}, {10000, 10000, 0}, {0, 10000, 0}});
         },
         "#dialog 138\n#click 523\n#click 1\nQvSiteDraw\n5000,5000\n20000,0\n\n"},
    };
  }
};

TEST_F(PlanInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(PlanInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace plantest
