// The symbol commands drawn in a turned UCS, or with ortho on, must leave the drawing they
// leave in the world with ortho off: a symbol or its text turned by a world angle, or a
// handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "symbols/tests/symbol_fixture.h"
#include "testing/turned_ucs.h"

namespace symtest {
namespace {

class SymbolsInTurnedUcs : public SymbolTest {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto scaled = [this] { setLtscale(50); };
    auto section = [](int type) {
      return "#dialog 731\n#click " + std::to_string(501 + type) +
             "\n#set 509 100\n#close 1\nsectionSymbolDraw\n";
    };
    return {
        {"elevation symbol", scaled, "#dialog 724\n#close 1\nelevationSymbolDraw\n0,0\n\n\n"},
        {"elevation marks along a line", scaled,
         "#dialog 724\n#click 423\n#close 1\nelevationSymbolDraw\n0,0\n\n100,0\n5\n200,0\n\n\n"},
        {"line symbol", scaled, "#dialog 726\n#close 1\nlineSymbolDraw\n0,0\n10000,0\n\n"},
        {"line symbol on a slant", scaled,
         "#dialog 726\n#close 1\nlineSymbolDraw\n0,0\n6000,4000\n\n"},
        {"section symbol", scaled, section(0) + "0,0\n1000,0\n0,-500\n\n\n\n\n"},
        {"section symbol turned", scaled, section(1) + "0,0\n1000,0\n500,300\n\n\n\n\n"},
        {"section symbol bent", scaled, section(5) + "0,0\n1000,0\n1000,1000\n\n\n\n\n\n"},
        {"structure mark", scaled,
         "#dialog 738\n#set 554 100\n#close 1\nstructureMarkDraw\n0,0\n\n\n1000,0\n\n\n\n"},
        {"title symbol", scaled, "#dialog 739\n#close 1\ntitleSymbolDraw\n0,0\n\n\n\n\n\n"},
    };
  }
};

TEST_F(SymbolsInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(SymbolsInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace symtest
