// The plan commands drawn in a turned UCS, or with ortho on, must leave the drawing they leave
// in the world with ortho off: a column square to the world instead of the UCS, a window or an
// angle taken in the wrong system, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "plan/tests/column_fixture.h"
#include "testing/turned_ucs.h"

namespace plantest {
namespace {

class PlanInTurnedUcs : public ColumnTest {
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
