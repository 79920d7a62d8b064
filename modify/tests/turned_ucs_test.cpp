// The wall modify, door and window move, joint, centre-line and modify tool commands run in a
// turned UCS, or with ortho on, must leave the drawing they leave in the world with ortho off:
// a window or box taken in the wrong system, a snap angle or offset side measured from the
// world's X axis, or a handed-over point bent by ortho shows here.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/commands/tests/turned_drawing.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "testing/drawing_test.h"
#include "testing/turned_ucs.h"
#include "walls/tests/wall_fixture.h"

namespace modifytest {
namespace {

using host::geom::Point3d;

// Holds one table of drafting commands and runs it under two changed settings, a turned UCS and
// ortho. Each row pairs a label with a function that draws the starting entities and a script of
// answers. Rows carry no expected drawing, since the result wanted is what the same script leaves
// in the plain setting. The last test works without the table, because it has to read a system
// variable while the command is still running.
constexpr const char* kWall = "WAL";
constexpr const char* kFinish = "FINISH";
constexpr const char* kSpace = "WALL-SPACE";
constexpr const char* kCentre = "CEN";

class ModifyInTurnedUcs : public qvtest::DrawingTest, public walltest::WallDrawing {
 public:
  // DrawingTest is listed first among the bases, so it is already constructed when WallDrawing
  // receives this pointer; swapping the bases would break that.
  ModifyInTurnedUcs() : WallDrawing(this) {}

 protected:
  void SetUp() override {
    // A failed load is fatal here, so the test body does not run with a command missing.
    for (const char* module : {"Qv90WallDraw", "Qv90Wall", "Qv90Open", "Qv90Modify1", "Qv90Modify2",
                               "Qv90Modify3", "Qv90CenLine"})
      ASSERT_EQ(host.load(module), "") << module;
  }
  static std::string menu(const char* dialog, const char* tool) {
    return std::string("#dialog ") + dialog + "\n#click " + tool + "\n#click accept\n";
  }
  // The functions draw nothing until called, so a row can be drawn again for another run. Most
  // capture this, so the rows must not outlive the test object.
  std::vector<qvtest::DraftingRow> rows() {
    auto cross = [this] {
      wall(kWall, 0, -2000, 0, 2000);
      wall(kWall, 200, 2000, 200, -2000);
      wall(kWall, -2000, 0, 2000, 0);
      wall(kWall, -2000, 200, 2000, 200);
    };
    auto tee = [this] {
      wall(kWall, -2000, 0, 2000, 0);
      wall(kWall, -2000, 200, 2000, 200);
      wall(kWall, 0, -2000, 0, 100);
      wall(kWall, 200, 100, 200, -2000);
    };
    // Each face stops 100 from the corner's outer lines, inside the box, whose corners the rows
    // give from upper right to lower left.
    auto corner = [this] {
      wall(kWall, 2000, 0, 100, 0);
      wall(kWall, 2000, 200, 100, 200);
      wall(kWall, 0, 100, 0, 2000);
      wall(kWall, 200, 100, 200, 2000);
    };
    auto end = [this] {
      wall(kFinish, -2000, 220, 0, 220);
      wall(kWall, -2000, 200, 0, 200);
      wall(kWall, -2000, 0, 0, 0);
      wall(kFinish, -2000, -20, 0, -20);
    };
    auto plainWall = [this] {
      wall(kWall, 0, 0, 6000, 0);
      wall(kWall, 0, 200, 6000, 200);
    };
    // The opening runs from 1000 to 1900. The DOOR line is as long as the opening is wide, 900,
    // and reaches y=1100, well above the boxes of the move and delete rows, which stop at 250 and
    // 300.
    auto doorOpening = [this] {
      wall(kWall, 0, 0, 1000, 0);
      wall(kWall, 1900, 0, 3000, 0);
      wall(kWall, 0, 200, 1000, 200);
      wall(kWall, 1900, 200, 3000, 200);
      wall(kWall, 1000, 0, 1000, 200);
      wall(kWall, 1900, 0, 1900, 200);
      wall("FRAME", 1050, 0, 1050, 200);
      wall("FRAME", 1850, 0, 1850, 200);
      wall(kFinish, 1100, 100, 1800, 100);
      wall("DOOR", 1000, 200, 1000, 1100);
    };
    auto spacedWall = [this] {
      wall(kWall, 0, 0, 3000, 0);
      wall(kWall, 0, 300, 3000, 300);
      wall(kSpace, 0, 150, 3000, 150);
    };
    auto pieces = [this] {
      wall("WALL", 0, 0, 10, 10);
      wall("WALL", 30, 30, 20, 20);
      wall("WALL", 10, 10, 20, 20);
    };
    auto centreLines = [this] {
      wall(kCentre, 1000, -500, 1000, 500);
      wall(kCentre, 0, 0, 500, 0);
    };
    auto centreCorner = [this] {
      wall(kCentre, 0, 100, 0, 1000);
      wall(kCentre, 1000, 0, 100, 0);
    };
    auto filletCorner = [this] {
      wall(kWall, -500, 0, 1500, 0);
      wall(kWall, 1000, -300, 1000, 1500);
    };
    // The FIN2 line lies far from the row's picks and brings in a second layer. The row chooses
    // its layer by position in the list, so adding a layer here can change which one is chosen.
    auto room = [this] {
      wall(kWall, 0, 0, 1000, 0);
      wall(kWall, 1000, 0, 1000, 1000);
      wall(kWall, 1000, 1000, 0, 1000);
      wall("FIN2", 5000, 5000, 5100, 5000);
    };
    // Both faces run past the box from x=-100 to 100 on either side, so a cut leaves pieces left
    // and right. The polygon row traces the same rectangle as the box rows.
    auto twoWalls = [this] {
      wall(kWall, -1000, 0, 1000, 0);
      wall(kWall, -1000, 200, 1000, 200);
    };
    auto crossing = [this] {
      wall(kWall, 0, 0, 2000, 0);
      wall(kWall, 0, 200, 2000, 200);
      wall(kWall, 1000, -1000, 1000, 1000);
      wall(kWall, 1200, -1000, 1200, 1000);
    };
    // Extended, the lines would meet at 1000,0; each stops 200 short, and both loose ends lie in
    // the row's box.
    auto apart = [this] {
      wall(kWall, 0, 0, 800, 0);
      wall(kWall, 1000, 200, 1000, 1000);
    };
    auto wallEnd = [this] {
      wall(kWall, 0, 0, 1000, 0);
      wall(kFinish, 0, 200, 800, 200);
    };
    auto centrePieces = [this] {
      wall(kCentre, 0, 0, 100, 0);
      wall(kCentre, 100, 0, 200, 0);
      wall("WALL", 0, 50, 100, 50);
      wall("WALL", 100, 50, 200, 50);
    };
    // The layer check lets this run again in a drawing that already has the layer. The pick at
    // 150,100 is the arc's start point: centre x 100 plus radius 50.
    auto arc = [] {
      if (!rxHasLayer("ARCS")) rxMakeLayer("ARCS", 4, "CONTINUOUS");
      rxMakeArc(Point3d(100, 100), 50, 0, 1.5, "ARCS", 3);
    };
    auto broken = [this] {
      wall(kWall, 0, 0, 1000, 0);
      wall(kWall, 1500, 0, 3000, 0);
    };
    // The short piece sits in the gap between 1000 and 1200, wholly inside the window, which takes
    // in just the facing ends of the long pieces.
    auto pieces3 = [this] {
      wall(kWall, 0, 0, 1000, 0);
      wall(kWall, 1200, 0, 2000, 0);
      wall(kWall, 1080, 0, 1120, 0);
    };
    auto layerPieces = [this] {
      wall("A", 0, 0, 100, 0);
      wall("B", 100, 0, 200, 0);
      wall("A", 200, 0, 300, 0);
    };
    // The last line is on layer A but outside the window, so an erase that ignored the window
    // would take it too.
    auto layered = [this] {
      wall("A", 0, 0, 500, 0);
      wall("B", 0, 100, 500, 100);
      wall("A", 0, 200, 500, 200);
      wall("A", 1000, 0, 1500, 0);
    };
    // Each script is one answer per line, an empty line being a bare Enter. Lines starting with #
    // answer dialogs: they follow the command name for the wall commands but precede it for the
    // tool commands, so keep each row's order.
    return {
        {"cross trim", cross, "wallcrosstrim\n-300,-300\n500,500\n\n"},
        {"tee trim", tee, "wallteetrim\n-300,-300\n500,500\n\n"},
        {"corner trim from the modify dialog", corner,
         "wallmodifymain\n#dialog 136\n#click 656\n#close 1\n300,300\n-100,-100\n\n"},
        {"corner trim", corner, "wallcornertrim\n300,300\n-100,-100\n\n"},
        {"wall cap", end, "wallcapmodify\n-300,-300\n300,500\n\n"},
        {"wall opening at one point", plainWall, "wallopentrim\n#dialog 129\n#close 1\n300,0\n\n"},
        {"door moved along its wall", doorOpening,
         "DoorWindowMove\n950,-50\n1950,250\n0,0\n300,0\n\n"},
        {"door deleted", doorOpening, "DoorWindowDelete\n900,-100\n2000,300\n\n"},
        {"collinear pieces joined", pieces, "MultiJoint\nall\n\n"},
        {"centre line extended", centreLines, "CenterLineExtend\n\n1000,300\n100,0\n\n"},
        {"centre lines filleted", centreCorner, "CenterLineFillet\n\n0,500\n500,0\n\n"},
        {"corner fillet tool", filletCorner,
         "#dialog motool1\n#click accept\nModifyTools1\n1000,0\n\n"},
        {"offset to a picked layer", room,
         "#dialog motool3\n#click fo\n#dialog slayer\n#select layer_lst 1\n#click "
         "accept\nModifyTools3\n500,0\n1000,500\n500,1000\n\n100\n500,500\n\n"},
        {"opening cut between jambs", spacedWall,
         "#dialog motool3\n#click op\nModifyTools3\n\nN\n1000,0\n1000,300\n2000,0\n\n"},
        {"cross junction opened", crossing,
         "#dialog motool2\n#click int\nModifyTools2\n1000,0\n1200,0\n1200,200\n\n"},
        {"box corner joined", apart,
         "#dialog motool1\n#click bx\nModifyTools1\n700,-100\n1100,300\n\n"},
        {"wall end closed", wallEnd,
         "#dialog motool3\n#click wc\nModifyTools3\n900,0\n400,200\n\n"},
        {"centre-line pieces joined", centrePieces, "MultiJointCenter\nall\n\n"},
        {"arc made a circle", arc, menu("rent", "rci") + "RecoverEntityTools\n150,100\n\n"},
        {"broken line rejoined", broken,
         menu("rent", "rli") + "RecoverEntityTools\n500,0\n2000,0\n\n"},
        {"lines joined in a window", pieces3,
         menu("rent", "lj") + "RecoverEntityTools\n900,-100\n1300,100\n\n"},
        {"box cut erase", twoWalls,
         "#dialog bem\n#click bc_e\n#click accept\nbb\n-100,-100\n100,300\n\n"},
        {"box cut move", twoWalls,
         "#dialog bem\n#click bc_m\n#click accept\nbb\n-100,-100\n100,300\n0,0\n500,0\n\n"},
        {"box cut by a closed polygon", twoWalls,
         "#dialog bem\n#click bc_e\n#click r_poly\n#click accept\nbb\n-100,-100\n100,-100\n"
         "100,300\n-100,300\nC\n\n"},
        {"pieces joined on one layer", layerPieces, "MultiJointLayer\nall\n\n"},
        {"arc to circle", arc, "ArcToJoint\nall\n\n"},
        {"erase by layer in a window", layered,
         "#dialog 129\n#click 406\n#click 411\n#select 413 1\n#click 1\n#msgbox yes\n"
         "ErasePurgeTools\n-100,-100\n600,300\n\n"},
        {"reference rotate", twoWalls, "rr\nall\n\n0,0\n100,0\n500,500\n500,700\nY\n"},
    };
  }
};

TEST_F(ModifyInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

// Ortho holds a point level with or directly above or below the previous one. Applied to box
// corners such as -300,-300 and 500,500, it would flatten the box to a line.
TEST_F(ModifyInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

// The move sets the snap angle along the wall for the displacement picks: SNAPANG is measured in
// the UCS, so a wall along the UCS's X axis gives 0, not the UCS's turn.
TEST_F(ModifyInTurnedUcs, DoorWindowMoveSnapsAlongTheWallInTheUcs) {
  std::string ucs;
  for (const char* answer : host::turned_drawing::kTurnedUcs)
    ucs += std::string(answer) + "\n";
  run(ucs);
  // Set before the walls are drawn, and matching the UCS entered above; otherwise the wall would
  // not lie along its X axis and the expected angle would not be 0.
  turn = 30;
  offset = 1e6;
  wall(kWall, 0, 0, 3000, 0);
  wall(kSpace, 1500, 100, 2500, 100);
  wall(kWall, 0, 200, 3000, 200);
  // The first displacement point is given as a LISP expression, which stores SNAPANG and then
  // returns 0,0 as the point. That catches the value in mid-command, before it is put back.
  run("DoorWindowMove\n950,-50\n1950,250\n(progn (setq snap (getvar \"SNAPANG\")) '(0 0))\n"
      "300,0\n\n");
  // An angle just under a full turn counts as 0 too: 6.28319 differs from 2*pi by about 0.000005,
  // within the tolerance.
  const double snap = std::atof(host.lisp("snap").c_str());
  // LISP prints the angle to six digits.
  EXPECT_NEAR(std::remainder(snap, 2 * M_PI), 0, 1e-5) << snap;
  // After the command the snap angle must be back at 0. This reads the variable directly, not from
  // printed text, so the tolerance can be much tighter.
  EXPECT_NEAR(sysReal("SNAPANG"), 0, 1e-12);
}

}  // namespace
}  // namespace modifytest
