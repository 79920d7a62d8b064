// The detail commands drawn in a turned UCS, or with ortho on, must leave the drawing they
// leave in the world with ortho off: an insert turned by a world angle, a wall looked for at a
// point of the wrong system, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "detail/tests/draw2_fixture.h"
#include "testing/turned_ucs.h"

namespace draw2test {
namespace {

class DetailInTurnedUcs : public Draw2Test {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto wall = [this] { line("WALL", {0, 0, 0}, {6000, 0, 0}); };
    auto finishLines = [this] {
      line("FINISH", {500, -1000, 0}, {500, 1000, 0});
      line("FINISH", {2500, -1000, 0}, {2500, 1000, 0});
    };
    const std::string hidden = "#dialog hline\n#click hline";
    return {
        {"balcony plan", wall,
         "#dialog bcn\n#click pla\n#click accept\nBalconyDraw\n3000,0\n3000,1000\n"},
        {"balcony elevation", wall,
         "#dialog bcn\n#click elv\n#click accept\nBalconyDraw\n3000,0\n"},
        {"footing", nullptr, "#dialog fot\n#click accept\nFootingDraw\n5000,5000\n\n"},
        {"glass wall between finish lines", finishLines,
         "#dialog gwall_data\n#click l\n#click accept\nGlassWallDraw\n0,0\n3000,0\n\n"},
        {"glass wall round a corner", nullptr,
         "#dialog gwall_data\n#click accept\nGlassWallDraw\n0,0\n3000,0\n3000,2000\n\n"},
        {"hidden lines", nullptr,
         hidden + "1\n#click accept\nHiddenLineDraw\n0,0\n1000,0\n1000,1000\n\n"},
        {"hidden rectangle", nullptr,
         hidden + "2\n#click accept\n#dialog hline\n#click "
                  "cancel\nHiddenLineDraw\n0,0\n1000,0\n0,500\n\n"},
        {"hidden double lines", nullptr,
         hidden + "4\n#click accept\nHiddenLineDraw\n200\n0,0\n1000,0\n1000,1000\n\n"},
    };
  }
};

TEST_F(DetailInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(DetailInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace draw2test
