// The placement loop: undo of the last doors, the variables restored at the end, the dialog
// reopened with a new method, the command refused while another drawing runs it, and the
// free-standing door and the cut door of the two-point method.
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "openings/tests/door_fixture.h"
#include "runtime/layer_variants.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace openingtest {
namespace {

using host::editor::InputToken;

class DoorLoop : public DoorTest {};

TEST_F(DoorLoop, UndoTakesBackTheLastDoorWithItsCut) {
  // The first case leaves one door: its cut turns the two faces into four pieces and adds two jamb
  // lines, hence six lines. The second undo must also rejoin the faces, which is why the lines are
  // compared with those taken at the start.
  plainWall();
  const auto start = lines();
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n" + at(-1500, 0) + "\nu\n\n");
  EXPECT_EQ(plines().size(), 1u);
  EXPECT_EQ(lines().size(), 6u);
  host.session().newDocument();
  plainWall();
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n" + at(-1500, 0) + "\nu\nu\n\n");
  EXPECT_TRUE(plines().empty());
  EXPECT_TRUE(SameLines(lines(), start));
  // A door placed after an undo is taken back on its own too.
  host.session().newDocument();
  plainWall();
  // One undo removes the door at -1500, a new door goes in at 2500, then two more undos must
  // remove that one and the door at 500. This fails if an undo loses track of the doors still
  // standing.
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n" + at(-1500, 0) + "\nu\n" +
      at(2500, 0) + "\nu\nu\n\n");
  EXPECT_TRUE(plines().empty());
  EXPECT_TRUE(SameLines(lines(), start));
}

TEST_F(DoorLoop, EnterOrEscapeEndsAndRestoresTheVariables) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    host.session().newDocument();
    plainWall();
    rxMakeLayer("KEEP", 3, "CONTINUOUS");
    rxSetCurrentLayer("KEEP");
    // The variables and the current layer get distinctive values before the command, so that a
    // restore to some fixed default would show up as a failure in either pass.
    run("(setvar \"OSMODE\" 33)\n(setvar \"ORTHOMODE\" 1)\n(setvar \"CMDECHO\" 0)\n");
    host.presenter().expectDialog(164).close(1);
    // Escape is sent as a cancel token, so this test queues its input itself instead of using
    // run(), and the presenter answers dialog 164 in place of directives.
    host::editor::QueueInput input{InputToken::typed("doorPlanDraw"), InputToken::typed(at(500, 0)),
                                   escape ? InputToken::cancel() : InputToken::enter()};
    host.session().pushInput(input);
    std::string error;
    host.session().run(&error);
    host.session().popInput();
    // Ending by Escape must not take back the door already placed.
    EXPECT_EQ(plines().empty(), false);
    EXPECT_EQ(GetCurrentLayer(), "KEEP");
    EXPECT_EQ(sysInt("OSMODE"), 33);
    EXPECT_EQ(sysInt("ORTHOMODE"), 1);
    EXPECT_EQ(sysInt("CMDECHO"), 0);
  }
}

TEST_F(DoorLoop, DialogKeywordTakesANewMethodAtOnce) {
  // The first dialog text answers the command's start and the second answers the d keyword. Both
  // ask for Simple, so only one of them presses the style button. The prompt for a first point
  // proves that method 2 replaced method 0 without leaving the command.
  std::string out = run(DoorDialog(0, true) + DoorDialog(2, true) + "doorPlanDraw\nd\n\n");
  EXPECT_NE(out.find("\n대화상자(D)/취소(U)/<첫번째 점>: "), std::string::npos) << out;
}

TEST_F(DoorLoop, RefusedWhileAnotherDrawingRunsIt) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  // The first drawing is made to look busy by writing the command's name into its CMDNAMES; no
  // command really runs there. The second drawing is then activated, and the refusal must name the
  // first one.
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("QVDOORPLANDRAW")), true);
  host.session().activateDocument(second);
  // Earlier output is dropped so that the searches below see only what this command prints.
  host.takeOutput();
  host.session().runCommand("doorPlanDraw");
  std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n도면 [DRAWING1.DWG]에서 이미 사용중입니다."), std::string::npos) << out;
  // The refusal has to come before the command prints its banner.
  EXPECT_EQ(out.find(">> Door Plan Draw"), std::string::npos) << out;
}

TEST_F(DoorLoop, TwoPointsInEmptySpaceDrawAFreeStandingDoor) {
  // The picks are 200 apart, yet the door is 900 wide: the second pick only says which side the
  // leaf turns away from, and the third gives the direction along the opening.
  std::string out = run(DoorDialog(2, true) + "doorPlanDraw\n" + at(0, 0) + "\n" + at(0, 200) +
                        "\n" + at(100, 0) + "\n\n");
  EXPECT_NE(out.find("\n열리는 방향: "), std::string::npos) << out;
  auto doors = plines();
  ASSERT_EQ(doors.size(), 1u);
  // Hinge at the first pick, along toward the direction point, standing away from the second.
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(0, 0), pt(0, -900), pt(900, 0)}));
  EXPECT_TRUE(lines().empty());
}

TEST_F(DoorLoop, TwoPointsAcrossAWallCutItAndDrawTheDoorInTheOpening) {
  plainWall();
  // The picks at y -100 and 300 cross both faces at x 1000. The answer 2 chooses the side toward
  // +X, so the opening runs from 1000 to 1000 + 900 = 1900.
  std::string out = run(DoorDialog(2, true) + "doorPlanDraw\n" + at(1000, -100) + "\n" +
                        at(1000, 300) + "\n2\n\n");
  EXPECT_NE(out.find("\n선택(1)/선택(2)/<방향>: "), std::string::npos) << out;
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                          seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200)}));
  auto doors = plines();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(1000, 0), pt(1000, -900), pt(1900, 0)}));
  // Undo takes back the door and the cut.
  run("u\n");
  // A single undo after the command has ended must remove the door and leave the two faces whole
  // again.
  EXPECT_TRUE(plines().empty());
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(DoorLoop, TwoPointsRefusalsAskForTheFirstPointAgain) {
  // The faces overlap nowhere: one covers x 0 to 4000, the other -4000 to 0. The picks at x 500
  // therefore cross only the near face, and there is no pair to cut. The last Enter answers the
  // repeated first-point prompt and ends the command.
  wall("WAL", 0, 0, 4000, 0);
  wall("WAL", 0, 200, -4000, 200);
  std::string out =
      run(DoorDialog(2, true) + "doorPlanDraw\n" + at(500, -100) + "\n" + at(500, 300) + "\n\n");
  EXPECT_NE(out.find("\n<*WARNING*> 개구부를 뚫기엔 부적합 합니다."), std::string::npos) << out;
  EXPECT_TRUE(plines().empty());
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(DoorLoop, AWallDrawnByTheWallCommandIsFoundByEveryMethod) {
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
  // Wall type row 5 (solid 150), centred, finishes 25 on both sides.
  run("#dialog 129\n#select 644 5\n#select 622 0\n#set 648 25\n#set 621 25\n#set 620 0\n#close "
      "1\nwallDraw\n" +
      at(-2000, 0) + "\n" + at(4000, 0) + "\n\n");
  const auto walls = lines();
  ASSERT_GE(walls.size(), 4u);
  // The search starts far below any drawn line, so the first end point replaces it. The highest y
  // found is the outermost face, and taking offset off turns it into the local y that at()
  // expects.
  double top = -1e300;
  for (const Seg& s : walls)
    top = std::max(top, std::max(s.a.y, s.b.y));
  const double face = top - offset;
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(-1000, face) + "\n\n");
  // The three runs use the methods in turn on the same wall. The last picks go from 100 outside
  // the face to 400 inside, which spans the whole wall depth of 25 + 150 + 25 = 200.
  run(DoorDialog(1, true) + "doorPlanDraw\n" + at(500, face) + "\n" + at(900, face) + "\n\n\n");
  run(DoorDialog(2, true) + "doorPlanDraw\n" + at(2500, face + 100) + "\n" + at(2500, face - 400) +
      "\n2\n\n");
  EXPECT_EQ(plines().size(), 3u);
  // Only a lower bound is checked. Cutting a single pair of faces already adds four lines, two
  // more face pieces and two jambs, so three full cuts add well over six.
  EXPECT_GT(lines().size(), walls.size() + 6);
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

TEST_F(DoorLoop, TwoPointsWithADefinedFrameReturnTheFinishToTheFrameCorner) {
  wall("FINISH", -2000, -20, 4000, -20);
  plainWall();
  // The finish at y -20 counts as part of the depth, so the frame of 120 is centred between -20
  // and 200: the middle is 90 and the frame runs from 30 to 150. Without the finish it would run
  // from 40 to 160.
  run(DoorDialog(2, false, "#click 1091\n#set 1084 120\n") + "doorPlanDraw\n" + at(1000, -100) +
      "\n" + at(1000, 300) + "\n2\n\n");
  std::vector<Seg> finish;
  for (const Seg& s : lines())
    if (s.layer == "FINISH") finish.push_back(s);
  // The finish stops 25 inside each jamb, at 1025 and 1875, and turns in from y -20 to 30, where
  // the frame begins.
  EXPECT_TRUE(
      SameLines(finish, {seg("FINISH", -2000, -20, 1025, -20), seg("FINISH", 1875, -20, 4000, -20),
                         seg("FINISH", 1025, -20, 1025, 30), seg("FINISH", 1875, -20, 1875, 30)}));
  auto p = plines();
  ASSERT_GE(p.size(), 1u);
  EXPECT_TRUE(
      SamePoints(p[0].points, {pt(1000, 30), pt(1030, 30), pt(1030, 70), pt(1045, 70),
                               pt(1045, 110), pt(1030, 110), pt(1030, 150), pt(1000, 150)}));
}

TEST_F(DoorLoop, TwoPointsWithThresholdsAtTheEndsDrawTheEdgeLines) {
  plainWall();
  run(DoorDialog(2, true, "#select 1102 2\n") + "doorPlanDraw\n" + at(1000, -100) + "\n" +
      at(1000, 300) + "\n2\n\n");
  std::vector<Seg> edges;
  for (const Seg& s : lines())
    if (s.layer == "0") edges.push_back(s);
  // Mode 2 draws a line only at each face, across the opening from 1000 to 1900. These lines are
  // on layer 0, which is how they are told from the wall pieces.
  EXPECT_TRUE(SameLines(edges, {seg("0", 1000, 0, 1900, 0), seg("0", 1000, 200, 1900, 200)}));
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

TEST_F(DoorLoop, EscapeAtTheSideQuestionLeavesEvenAnExplodedWallAsItWas) {
  rxMakeLayer("WAL", 2, "CONTINUOUS");
  // The wall is one closed polyline here, made directly rather than by wall(), so its layer has to
  // be made first.
  RxPoint2dArray outline{{-2000, 0}, {4000, 0}, {4000, 200}, {-2000, 200}};
  ASSERT_EQ(rxMakePolyline(outline, true, 0, 0, 0, "WAL", 256), host::ErrorStatus::eOk);
  host.presenter().expectDialog(164).select(1081, 2).close(1);
  // The cancel answers the side question, after both picks have been taken; the Enter then ends
  // the command at the prompt that follows.
  host::editor::QueueInput input{
      InputToken::typed("doorPlanDraw"), InputToken::typed(at(1000, -100)),
      InputToken::typed(at(1000, 300)), InputToken::cancel(), InputToken::enter()};
  host.session().pushInput(input);
  std::string error;
  host.session().run(&error);
  host.session().popInput();
  // The outline must be one polyline again, with no loose lines, and nothing of type SOLID or TEXT
  // may stay behind from the question.
  EXPECT_EQ(count("LWPOLYLINE"), 1);
  EXPECT_EQ(count("SOLID") + count("TEXT"), 0);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace openingtest
