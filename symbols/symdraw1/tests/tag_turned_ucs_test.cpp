// Every tag symbol drawn in a turned UCS, or with ortho on, must leave the drawing it leaves in
// the world with ortho off: a mark or text turned by a world angle, a box squared to the world,
// a room boundary looked for around a world point, or a handed-over point bent by ortho shows
// here.
#include <string>
#include <vector>

#include "symbols/symdraw1/tests/tag_fixture.h"
#include "testing/turned_ucs.h"

namespace tagtest {
namespace {

class TagInTurnedUcs : public TagTest {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto scaled = [this] { setLtscale(100); };
    auto room = [this] {
      setLtscale(100);
      userLine({0, 0, 0}, {3000, 0, 0});
      userLine({3000, 0, 0}, {3000, 4000, 0});
      userLine({3000, 4000, 0}, {0, 4000, 0});
      userLine({0, 4000, 0}, {0, 0, 0});
    };
    auto tag = [](int kind, const std::string& answers) {
      return pick(kind) + "TagSymbolDraw\n" + answers;
    };
    const std::string corners = "p\n0,0\n3000,0\n3000,4000\n0,4000\n\n";
    return {
        {"arrow line", scaled, tag(1, "0,0\n150,0\n")},
        {"line mark with a width", scaled, tag(2, "\n\n0,0\n1000,0\n1000,1000\n\n")},
        {"wall material leader", scaled, tag(3, "\n1000,1000\nFIRE\nWALL\n\n")},
        {"opening arrow", scaled, tag(4, "0,0\n2000,0\n")},
        {"other opening arrow", scaled, tag(5, "0,0\n2000,0\n")},
        {"room name box turned", scaled, tag(6, "0,0\n30\n\nHALL\n\n\n")},
        {"room name box", scaled, tag(7, "1000,1000\n\n\nA\n")},
        {"room tag", scaled, tag(8, "0,0\n90\nOFFICE\nAREA\n#break\n")},
        {"detail reference", scaled,
         tag(9, "0,0\n0,3000\n2000,3000\n3\nA-101\nA-102\n1층 평면도\n1/100\n")},
        {"section mark", scaled, tag(10, "0,0\n1000,0\n5000,0\n5000,-1000\n270\n2\n\nSECTION A\n")},
        {"entrance mark", scaled, tag(11, "0,0\n0,2000\n창고 입구\n")},
        {"slope arrow", scaled, tag(12, "-1000,-100\n0,0\n1000,0\n")},
        {"elevation key", scaled, tag(13, "0,0\n90\nN\nE\nS\nW\n")},
        {"window mark", scaled, tag(14, "0,0\n45\nW-12 A\nSW\n")},
        {"level mark", scaled, tag(15, "0,0\n\n\nEL+3000\n")},
        {"level marks in a row", scaled, tag(16, "0,0\n\n\n12.5\n0,3000\n15.5\n\n")},
        {"area box by corners", scaled, tag(17, corners + "10000,0\n\n\n회의실\n")},
        {"area box by a boundary", room, tag(18, "\n1500,2000\n20000,0\n\n\nROOM\n")},
        {"area box of the third kind", room, tag(19, "\n1500,2000\n20000,0\n\n\nROOM\n")},
    };
  }
};

TEST_F(TagInTurnedUcs, EveryTagDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(TagInTurnedUcs, OrthoLeavesEveryTagAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace tagtest
