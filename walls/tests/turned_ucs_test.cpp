// The wall commands drawn in a turned UCS, or with ortho on, must leave the drawing they leave
// in the world with ortho off: a wall offset to a world side, a wall looked for at a point of
// the wrong system, or a handed-over point bent by ortho shows here.
#include <functional>
#include <string>

#include "testing/turned_ucs.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

class WallsInTurnedUcs : public WallDrawTest {
 protected:
  std::vector<qvtest::DraftingRow> rows() {
    auto corner = [this] {
      wall("WAL", 0, -1000, 0, 3200);
      wall("WAL", -200, -1000, -200, 3200);
      wall("WAL", -200, 3000, 6000, 3000);
      wall("WAL", -200, 3200, 6000, 3200);
    };
    auto centreLines = [this] {
      wall("CEN", 0, 0, 4000, 0);
      wall("CEN", 4000, 0, 4000, 3000);
    };
    auto columns = [this] {
      const double xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
      for (double cx : {0.0, 5000.0})
        for (int i = 0; i < 4; ++i) {
          const int j = (i + 1) % 4;
          wall("WAL", cx + xs[i] * 250, ys[i] * 250, cx + xs[j] * 250, ys[j] * 250);
        }
    };
    const std::string twoPoints = "#select 635 2\n";
    // The centre-line and column methods disable the break options, so their dialog chooses the
    // method first and leaves the options alone.
    auto pickMethod = [](int typeRow, int method) {
      return "#dialog 129\n#select 635 " + std::to_string(method) + "\n#select 644 " +
             std::to_string(typeRow) + "\n#select 622 " + std::to_string(kCentre) +
             "\n#set 648 0\n#set 621 0\n#close 1\n";
    };
    return {
        {"walls by points round two corners", nullptr,
         WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\n5000,0\n5000,3000\n2000,4000\n\n"},
        {"cavity walls on the centre", nullptr,
         WallDialog(kCavity125, kCentre) + "wallDraw\n0,0\n4000,0\n4000,3000\n\n"},
        {"a wall with an arc", nullptr,
         WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\n2000,0\nA\n3000,1000\n4000,0\n\n"},
        {"a closed path", nullptr,
         WallDialog(kSolid200, kLower) + "wallDraw\n0,0\n4000,0\n4000,3000\n0,3000\nC\n"},
        {"a room by two corners", nullptr,
         WallDialog(kSolid150, kUpper, twoPoints) + "wallDraw\n0,0\n5000,3000\n"},
        {"an L between two walls, broken into them", corner,
         WallDialog(kSolid150, kUpper, "#set 620 1\n#set 645 0\n" + twoPoints) +
             "wallDraw\n0,1000\n4000,3000\n"},
        {"walls on picked centre lines", centreLines,
         pickMethod(kSolid150, 1) + "wallDraw\n1000,0\n4000,1000\n\n"},
        {"a wall between two columns", columns,
         pickMethod(kSolid200, 3) + "wallDraw\n250,0\n4750,0\n\n"},
    };
  }
};

TEST_F(WallsInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(WallsInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace walltest
