// The wall command's conversation and its mended faults: break confirmations, a cancelled
// confirmation, the variables it restores, an end without a wall line to meet, a wall type
// without a first leaf, its layers made and found by the layer look-ups, the finish mark, a
// rotated UCS, one undo step per wall, and unloading beside a module of the same group.
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/command_stack.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/geom/point.h"
#include "runtime/layer_variants.h"
#include "rxSymbolTables.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

using host::editor::InputToken;

class WallCommand : public WallDrawTest {
 protected:
  void wallsAandB() {
    wall("WAL", -2000, 0, 4000, 0);
    wall("WAL", -2000, 200, 4000, 200);
    wall("WAL", -2000, -3000, 4000, -3000);
    wall("WAL", -2000, -3200, 4000, -3200);
  }
  std::string breakDialog() { return WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 1\n"); }
};

TEST_F(WallCommand, ConfirmationsNoThenEnter) {
  wallsAandB();
  std::string out = run(breakDialog() + "wallDraw\n0,0\n0,-3000\nN\n\n");
  EXPECT_NE(out.find(">> First Wall Break <Yes> ? [Y]es/[N]o : "), std::string::npos) << out;
  EXPECT_NE(out.find(">> Second Wall Break <Yes> ? [Y]es/[N]o : "), std::string::npos) << out;
  // The first wall stays whole, the new faces still end on it; the second is opened.
  EXPECT_TRUE(SameLines(lines(),
                        {seg("WAL", -2000, 0, 4000, 0), seg("WAL", -2000, 200, 4000, 200),
                         seg("WAL", -2000, -3200, 4000, -3200),
                         seg("WAL", -2000, -3000, -75, -3000), seg("WAL", 75, -3000, 4000, -3000),
                         seg("WAL", 75, 0, 75, -3000), seg("WAL", -75, 0, -75, -3000)},
                        1e-6));
}

TEST_F(WallCommand, ConfirmationAnswers) {
  struct Case {
    const char* answer;
    bool broken;
  } cases[] = {{"y", true}, {"Y", true}, {"", true}, {"Yes", false}, {"n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    freshDrawing();
    wallsAandB();
    run(breakDialog() + "wallDraw\n0,0\n0,-3000\n" + c.answer + "\nN\n");
    int piecesOnA = 0;
    for (const Seg& s : lines())
      if (s.a.y == 0 && s.b.y == 0) ++piecesOnA;
    EXPECT_EQ(piecesOnA, c.broken ? 2 : 1);
  }
}

// Escape at a confirmation refuses that break; the command goes on to the next.
TEST_F(WallCommand, CancelledConfirmationIsNo) {
  wallsAandB();
  host.presenter()
      .expectDialog(129)
      .select(644, kSolid150)
      .select(622, kCentre)
      .set(620, "1")
      .set(645, "1")
      .close(1);
  host::editor::QueueInput input{InputToken::typed("wallDraw"), InputToken::typed("0,0"),
                                 InputToken::typed("0,-3000"), InputToken::cancel(),
                                 InputToken::typed("Y")};
  host.session().pushInput(input);
  std::string error;
  host.session().run(&error);
  host.session().popInput();
  int onA = 0, onB = 0;
  for (const Seg& s : lines()) {
    if (s.a.y == 0 && s.b.y == 0) ++onA;
    if (s.a.y == -3000 && s.b.y == -3000) ++onB;
  }
  EXPECT_EQ(onA, 1);
  EXPECT_EQ(onB, 2);
}

TEST_F(WallCommand, CancelledDialogLeavesLayerAndModes) {
  rxMakeLayer("KEEP", 3, "CONTINUOUS");
  rxSetCurrentLayer("KEEP");
  run("(setvar \"OSMODE\" 33)\n(setvar \"ORTHOMODE\" 1)\n#dialog 129\n#close 2\nwallDraw\n");
  EXPECT_EQ(GetCurrentLayer(), "KEEP");
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_TRUE(lines().empty());
  // After a wall drawn with its snaps at 545 too.
  run(WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\n1000,0\n\n");
  EXPECT_EQ(GetCurrentLayer(), "KEEP");
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
}

// The end lies on a line that the window across face 1 does not reach (it runs along the new
// wall): that end is left as drawn instead of being pulled to the origin; the start is broken.
TEST_F(WallCommand, EndWithoutAWallLineToMeetIsLeftAsDrawn) {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", 0, -3500, 0, -2500);
  run(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n") + "wallDraw\n0,0\n0,-3000\n");
  EXPECT_TRUE(SameLines(
      lines(),
      {seg("WAL", -2000, 0, -75, 0), seg("WAL", 75, 0, 4000, 0), seg("WAL", 0, -3500, 0, -2500),
       seg("WAL", 75, 0, 75, -3000), seg("WAL", -75, 0, -75, -3000)},
      1e-6));
}

// A wall type without a first leaf has no lines: nothing is drawn, finishes included.
TEST_F(WallCommand, WallTypeWithoutFirstLeafDrawsNothing) {
  install.writeFile("Info/Qv9Wall.Dat", "//QUARVENT v9.0 Wall Data File.\nzero, 0, 0, 0, 0\n");
  run(WallDialog(0, kUpper, "#set 648 20\n") + "wallDraw\n0,0\n1000,0\n\n");
  EXPECT_TRUE(lines().empty());
}

// A fresh drawing lacks the wall layers: they are made from the table, and the layer look-ups
// the door, window and wall tools use find the new wall.
TEST_F(WallCommand, LayersMadeFromTheTableAndFoundByTheLookups) {
  ASSERT_FALSE(rxHasLayer("WAL"));
  run(WallDialog(kSolid150, kUpper, "#set 648 20\n") + "wallDraw\n0,0\n1000,0\n\n");
  EXPECT_EQ(rxGetLayerColor("WAL"), 2);
  EXPECT_EQ(rxGetLayerColor("FINISH"), 8);
  EXPECT_EQ(rxGetLayerColor("WALL-SPACE"), 4);
  const std::string c02 = LookupLahLayer("C02"), c04 = LookupLahLayer("C04");
  EXPECT_EQ(c02, c04);
  EXPECT_EQ(LookupLahLayer("C05").rfind("WAL", 0), 0u);
  EXPECT_EQ(LookupLahLayer("C12").rfind("FIN", 0), 0u);
  int faces = 0, finishes = 0;
  for (const Seg& s : lines()) {
    if (s.layer == c02) ++faces;
    if (s.layer.rfind("FIN", 0) == 0) ++finishes;
  }
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(finishes, 1);
}

TEST_F(WallCommand, FinishLinesCarryTheAutoScaleMark) {
  run(WallDialog(kSolid150, kUpper, "#set 648 20\n") + "wallDraw\n0,0\n1000,0\n\n");
  int marked = 0, unmarked = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    host::db::TypedValues data;
    ASSERT_EQ(host::db::entget(id, data, {"ASC_FINISH"}), host::ErrorStatus::eOk);
    bool mark = false;
    for (const auto& v : data)
      if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") mark = true;
    (mark ? marked : unmarked)++;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(unmarked, 2);
}

// Typed points are in the current UCS: the wall lands where they are in the world.
TEST_F(WallCommand, RotatedUcs) {
  auto& header = host.db().header();
  header.set("UCSORG", host::db::TypedValue(10, host::geom::Point3d(1000, 500, 0)));
  header.set("UCSXDIR", host::db::TypedValue(10, host::geom::Point3d(0, 1, 0)));
  header.set("UCSYDIR", host::db::TypedValue(11, host::geom::Point3d(-1, 0, 0)));
  run(WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\n4000,0\n\n");
  EXPECT_TRUE(SameLines(
      lines(), {{"WAL", {1000, 500}, {1000, 4500}}, {"WAL", {1150, 500}, {1150, 4500}}}, 1e-6));
}

TEST_F(WallCommand, OneWallIsOneUndoStep) {
  wall("WAL", -2000, 0, 4000, 0);
  run(WallDialog(kSolid150, kUpper) + "wallDraw\n0,-500\n3000,-500\n3000,-2000\n\n");
  ASSERT_EQ(lines().size(), 5u);
  run("u\n");
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(WallCommand, ArcKeywordAsksTheSecondAndThirdPoints) {
  std::string out = run(WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\nA\n1000,1000\n2000,0\n\n");
  EXPECT_NE(out.find("두번째점: "), std::string::npos) << out;
  EXPECT_NE(out.find("세번째점: "), std::string::npos) << out;
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(arcs().size(), 2u);
}

// A path that ends on a wall with an arc is drawn, and the walls at its ends stay whole.
TEST_F(WallCommand, ArcAtThePathEndIsNotBrokenIntoTheWall) {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, -3000, 4000, -3000);
  run(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n") +
      "wallDraw\n0,0\n0,-1000\nA\n1000,-2000\n0,-3000\n");
  EXPECT_EQ(arcs().size(), 2u);
  std::vector<Seg> drawn = lines();
  EXPECT_EQ(drawn.size(), 4u);
  int whole = 0;
  for (const Seg& s : drawn)
    if (s.a.distanceTo(host::geom::Point3d(-2000, -3000)) < 1e-9 &&
        s.b.distanceTo(host::geom::Point3d(4000, -3000)) < 1e-9)
      ++whole;
  EXPECT_EQ(whole, 1);
}

TEST_F(WallCommand, EnterAfterTheStartDrawsNothing) {
  std::string out = run(WallDialog(kSolid150, kUpper) + "wallDraw\n0,0\n\n");
  EXPECT_NE(out.find("대화상자(D)/정렬(J)/<시작점>: "), std::string::npos) << out;
  EXPECT_NE(out.find("대화상자(D)/호(A)/정렬(J)/<다음점>: "), std::string::npos) << out;
  EXPECT_TRUE(lines().empty());
}

TEST_F(WallCommand, StartOffTheWallIsAskedAgain) {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, -3000, 4000, -3000);
  std::string out = run(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n") +
                        "wallDraw\n0,500\n0,0\n0,-3000\n");
  EXPECT_NE(out.find("<*ERROR*> 절단하려고 하는 벽체선을 정확히 선택하세요."), std::string::npos);
  EXPECT_EQ(lines().size(), 6u);
}

TEST_F(WallCommand, UnloadKeepsCommandsOfAnotherModuleInTheGroup) {
  auto& commands = host.session().commands();
  ASSERT_EQ(commands.addCommand(
                "QV90_WALL_COMMANDS", "QvWallTrim", "WallTrim", 0, [] {}, "Qv90Wall"),
            host::ErrorStatus::eOk);
  ASSERT_NE(commands.lookup("WallDraw"), nullptr);
  host.modules().unload("Qv90WallDraw");
  EXPECT_EQ(commands.lookup("WallDraw"), nullptr);
  EXPECT_NE(commands.lookup("WallTrim"), nullptr);
}

}  // namespace
}  // namespace walltest
