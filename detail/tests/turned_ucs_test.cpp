// The detail commands drawn in a turned UCS, or with ortho on, must leave the drawing they
// leave in the world with ortho off: an insert turned by a world angle, a wall looked for at a
// point of the wrong system, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "detail/draw2_settings.h"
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
    auto insulation = [](const std::string& kind) {
      return "#dialog insul\n#click ins" + kind + "\n#click accept\nInsulationOpenMarkDraw\n";
    };
    auto toilet = [](const std::string& clicks) {
      return "#dialog dtoil\n" + clicks + "#click accept\nToiletDraw\n";
    };
    const std::string toiletEnd = "\n#dialog dtoil\n#click cancel\n";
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
        {"insulation blocks round a corner", nullptr,
         insulation("1") + "50\n0,0\n1000,0\n1000,-1000\n\n"},
        // The dialog's check turns separate inserts over at each click: set them for each run.
        {"insulation blocks inserted one by one on a slant",
         [] { qv::detail::insulationSettings().separate = "1"; },
         insulation("0") + "50\n0,0\n1000,500\n\n"},
        {"insulation hatch band round a corner", nullptr,
         insulation("5") + "50\n\n\n\n0,0\n1000,0\n1000,1000\n\n"},
        {"opening marks", nullptr, insulation("8") + "0,0\n1000,2000\n3000,0\n4000,1000\n\n"},
        {"toilet washbowls", nullptr, toilet("") + "0,0\n3000,0\n0,1000\n\n" + toiletEnd},
        {"toilet cubicles", nullptr,
         toilet("#click cubicle\n#click all\n") + "0,0\n2550,0\n\n\n" + toiletEnd},
        {"toilet cubicles to a depth point", nullptr,
         toilet("#click cubicle\n#click all\n") + "0,0\n2550,0\n0,-1200\n\n" + toiletEnd},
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
