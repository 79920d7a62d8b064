// The line tools and structure marks drawn in a turned UCS, or with ortho on, must leave the
// drawing they leave in the world with ortho off: a line offset to a world side, a mark turned
// by a world angle, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "symbols/symdraw1/tests/symdraw1_fixture.h"
#include "testing/turned_ucs.h"

namespace symdraw1test {
namespace {

class SymDraw1InTurnedUcs : public SymDraw1Test {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto scaled = [this] { setLtscale(50); };
    auto circle = [this] {
      setLtscale(50);
      userCircle({5000, 5000, 0}, 200);
    };
    auto tool = [](int n, const std::string& answers) {
      return toolDialog(n) + "WaterRibLineDraw\n" + answers;
    };
    auto mark = [](int kind, const std::string& answers) {
      return markDialog(kind) + "StructMarkDraw\n\n" + answers;
    };
    return {
        {"ortho line run", scaled, tool(0, "0,0\n1000,1000\n1000,2000\n0,3000\n\n")},
        {"double lines", scaled, tool(1, "100\n0,0\n1000,0\n1000,1000\n0,1000\nC\n")},
        {"offset lines", scaled, tool(2, "100\nL\n0,0\n1000,0\n1000,1000\n\n")},
        {"centred double lines", scaled, tool(3, "0,0\n1000,0\n200\n1000,1000\n\n2000,1000\n\n\n")},
        {"pipe line", scaled, tool(5, "0,0\n900,0\n900,2000\n\n")},
        {"pipe line of another kind", scaled, tool(4, "0,0\n50,0\n\n")},
        {"rib line", scaled, tool(6, "P\n0,0\n3000,0\n\n\n\n\n\n\nX\n")},
        {"centre lines of a circle", circle, tool(8, "5200,5000\n300\n\n")},
        {"girder mark", scaled, mark(1, "1000,2000\n\n\n\n\n")},
        {"round mark", scaled, mark(2, "0,0\n\n\n\n\n")},
        {"mark of a block", scaled, mark(3, "0,0\n\n\n\n\n")},
        {"boxed mark", scaled, mark(4, "0,0\n\n\n\n")},
        {"turned mark", scaled, mark(1, "500,0\n45\n3\n\n\n\n")},
    };
  }
};

TEST_F(SymDraw1InTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(SymDraw1InTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace symdraw1test
