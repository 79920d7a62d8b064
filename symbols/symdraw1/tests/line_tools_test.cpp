// The water and rib line command's tools 0 to 3 and 8: ortho runs, mitred double lines with
// Undo and Close, offset lines and their fillet, centre lines with side lines, centre marks of
// circles and arcs; the dialog's choices and the layers drawn on.
#include <cmath>
#include <filesystem>

#include "host/editor/session.h"
#include "host/ui/scripted_presenter.h"
#include "symbols/symdraw1/tests/symdraw1_fixture.h"

namespace symdraw1test {
namespace {

using symtest::LineE;
using symtest::SameLines;

class LineTools : public SymDraw1Test {
 protected:
  // The dialog script has to come before the command that opens the dialog, and the answers after
  // it; an empty line among them is an Enter.
  std::string tool(int n, const std::string& answers) {
    return run(toolDialog(n) + "WaterRibLineDraw\n" + answers);
  }
  // Filtering by layer keeps the user's own lines and the centre lines out of the comparison with
  // the drawn sides.
  std::vector<LineE> linesOn(const std::string& layer) {
    std::vector<LineE> out;
    for (const LineE& l : lines())
      if (l.layer == layer) out.push_back(l);
    return out;
  }
};

TEST_F(LineTools, OrthoRunFollowsTheFirstSegmentAndPutsTheSnapBack) {
  host.lisp("(setvar \"SNAPANG\" 0.25)");
  // Typed in the middle of the run, this reads the variables while the tool has them changed. It
  // ends in nil so that the prompt gets no value from it.
  const std::string probe =
      "(progn (setq sa (getvar \"SNAPANG\")) (setq om (getvar \"ORTHOMODE\")) nil)\n";
  // Typed points are exact; the host's commands take them as given, ortho or not.
  std::string out = tool(0, "0,0\n1000,1000\n" + probe + "1000,2000\n0,3000\n\n");
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 0, 0}, {1000, 1000, 0}},
                                         {{1000, 1000, 0}, {1000, 2000, 0}},
                                         {{1000, 2000, 0}, {0, 3000, 0}}}))
      << out;
  // The first segment goes from 0,0 to 1000,1000, so the snap angle during the run is 45 degrees;
  // after the command the user's 0.25 and ortho off are back.
  EXPECT_NEAR(std::stod(host.lisp("sa")), M_PI / 4, 1e-6);
  EXPECT_EQ(host.lisp("om"), "1");
  EXPECT_NEAR(sysReal("SNAPANG"), 0.25, 1e-12);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
}

TEST_F(LineTools, DoubleLineMitresALeftTurn) {
  tool(1, "100\n0,0\n1000,0\n1000,1000\n\n");
  const double k = 50;  // the mitre points lie 50 * sqrt 2 from the vertex on the bisector
  // The run turns left at 1000,0, so the left side is cut short at 950,50 and the right side runs
  // on to 1050,-50. The second pair starts from those same points.
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 50, 0}, {1000 - k, 50, 0}},
                                         {{0, -50, 0}, {1000 + k, -50, 0}},
                                         {{1000 - k, 50, 0}, {950, 1000, 0}},
                                         {{1000 + k, -50, 0}, {1050, 1000, 0}}}));
}

// U takes back the corner at 1000,1000 and Enter accepts that point again; the same is then done
// with 2000,1000.
TEST_F(LineTools, DoubleLineUndoOffersCloseAndEnterRetakesThePoint) {
  std::string out = tool(1, "100\n0,0\n1000,0\n1000,1000\nU\n\n2000,1000\nU\n\n");
  // With its one corner undone the run has nothing more to undo, so this prompt offers Close
  // without Undo. The prompt with both has to follow once the corner is back.
  const std::size_t afterUndo = out.find("\n닫기(C)/<다음점>: ");
  ASSERT_NE(afterUndo, std::string::npos) << out;
  EXPECT_NE(out.find("\n닫기(C)/취소(U)/<다음점>: ", afterUndo), std::string::npos) << out;
  // Both undone corners were taken again by Enter.
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 50, 0}, {950, 50, 0}},
                                         {{0, -50, 0}, {1050, -50, 0}},
                                         {{950, 50, 0}, {950, 1050, 0}},
                                         {{1050, -50, 0}, {1050, 950, 0}},
                                         {{950, 1050, 0}, {2000, 1050, 0}},
                                         {{1050, 950, 0}, {2000, 950, 0}}}))
      << out;
}

TEST_F(LineTools, DoubleLineCloseJoinsBothCornersAndEnds) {
  // The run goes counterclockwise, so the left sides form the inner square from 50 to 950 and the
  // right sides the outer one from -50 to 1050. Close mitres the starting corner as well: the
  // first inner side begins at 50,50 and no longer at 0,50.
  std::string out = tool(1, "100\n0,0\n1000,0\n1000,1000\n0,1000\nC\n");
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{50, 50, 0}, {950, 50, 0}},
                                         {{950, 50, 0}, {950, 950, 0}},
                                         {{950, 950, 0}, {50, 950, 0}},
                                         {{50, 950, 0}, {50, 50, 0}},
                                         {{-50, -50, 0}, {1050, -50, 0}},
                                         {{1050, -50, 0}, {1050, 1050, 0}},
                                         {{1050, 1050, 0}, {-50, 1050, 0}},
                                         {{-50, 1050, 0}, {-50, -50, 0}}}))
      << out;
  // Close ends the tool, so no prompt for a next point may follow it.
  EXPECT_EQ(out.find("\n닫기(C)/취소(U)/<다음점>: ", out.rfind("C\n")), std::string::npos);
}

TEST_F(LineTools, DoubleLineRefusesATurnStraightBackAndAnUndoBeforeAnyCorner) {
  // With one segment drawn, Close would lead from 1000,0 straight back to 0,0, and -500,0 lies the
  // same way. Parallel sides have no mitre point, so the refusal is expected twice, and the run
  // still accepts 1000,1000 afterwards.
  std::string out = tool(1, "100\n0,0\n1000,0\nU\nC\n-500,0\n1000,1000\n\n");
  const std::string refusal =
      "\n<*ERROR*> 되돌아가는 방향으로는 이중선의 모서리를 만들 수 없습니다.";
  std::size_t first = out.find(refusal);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(refusal, first + 1), std::string::npos) << out;
  // Two segments with two sides each: the refused answers leave no lines behind.
  EXPECT_EQ(linesOn("WAL").size(), 4u) << out;
}

// The user's line crosses the mitre point 950,50, where a pick could find it instead of the tool's
// own side.
TEST_F(LineTools, DoubleLineEndsMoveByNameNotByPick) {
  // A user's line through the mitre point is left alone.
  userLine({950, 0, 0}, {950, 100, 0});
  tool(1, "100\n0,0\n1000,0\n1000,1000\n\n");
  auto user = linesOn("USER");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_TRUE(SameLines(user, {{{950, 0, 0}, {950, 100, 0}}}));
  EXPECT_EQ(linesOn("WAL").size(), 4u);
}

TEST_F(LineTools, OffsetStoredWithAFractionGivesItsWholePartOnEnter) {
  tool(2, "100.5\nL\n0,0\n1000,0\n\n");
  // Enter takes the kept offset as 100, so the line to the right of the run at -2000 lies at -2100
  // and not at -2100.5.
  tool(2, "\nR\n0,-2000\n1000,-2000\n\n");
  EXPECT_TRUE(SameLines(linesOn("WAL"),
                        {{{0, 100.5, 0}, {1000, 100.5, 0}}, {{0, -2100, 0}, {1000, -2100, 0}}}));
}

TEST_F(LineTools, OffsetBackAtTheExactStartIsFilletedShut) {
  // The last point equals the first, so the first line's start moves from 0,100 to 100,100 and the
  // square is shut.
  std::string out = tool(2, "100\nL\n0,0\n1000,0\n1000,1000\n0,1000\n0,0\n\n");
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{100, 100, 0}, {900, 100, 0}},
                                         {{900, 100, 0}, {900, 900, 0}},
                                         {{900, 900, 0}, {100, 900, 0}},
                                         {{100, 900, 0}, {100, 100, 0}}}))
      << out;

  host.session().newDocument();
  // One unit away from the start is not a closure: the first line still begins at 0,100 and the
  // last one ends at 100,1.
  tool(2, "100\nL\n0,0\n1000,0\n1000,1000\n0,1000\n0,1\n\n");
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 100, 0}, {900, 100, 0}},
                                         {{900, 100, 0}, {900, 900, 0}},
                                         {{900, 900, 0}, {100, 900, 0}},
                                         {{100, 900, 0}, {100, 1, 0}}}));
}

TEST_F(LineTools, CentredDoubleLinesJoinTheirSidesOnTheirLayers) {
  // The width is asked after the second point. Enter there, with no width kept yet, gives 0, so
  // both sides lie on the centre line.
  tool(3, "0,0\n1000,0\n\n\n");
  EXPECT_TRUE(SameLines(linesOn("CEN"), {{{0, 0, 0}, {1000, 0, 0}}}));
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 0, 0}, {1000, 0, 0}}, {{0, 0, 0}, {1000, 0, 0}}}));

  host.session().newDocument();
  // The width prompt returns after every further point, and Enter keeps 200. Half of it lies on
  // either side, so the left turn at 1000,0 mitres at 900,100 and 1100,-100, and the right turn at
  // 1000,1000 at 900,1100 and 1100,900.
  std::string out = tool(3, "0,0\n1000,0\n200\n1000,1000\n\n2000,1000\n\n\n");
  EXPECT_NE(out.find("\n이중선의 폭 <200"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, 100, 0}, {900, 100, 0}},
                                         {{0, -100, 0}, {1100, -100, 0}},
                                         {{900, 100, 0}, {900, 1100, 0}},
                                         {{1100, -100, 0}, {1100, 900, 0}},
                                         {{900, 1100, 0}, {2000, 1100, 0}},
                                         {{1100, 900, 0}, {2000, 900, 0}}}))
      << out;
  EXPECT_EQ(linesOn("CEN").size(), 3u);
}

// Side lines meet at a sharp corner whatever the drawing's limits: at the default 420 x 297 the
// outer sides stopped 257 past the corner, so a corner further out stayed open (the double
// line) or ended the tool (the offset line).
TEST_F(LineTools, SidesMeetAtASharpCornerWhateverTheLimits) {
  // The second run turns by about 150 degrees; its sides lie 100 to its right and left.
  const double length = std::hypot(4330.0, 2500.0), ux = -4330 / length, uy = 2500 / length;
  // The corner moved 100 square to the second run, whose direction is about (-0.866, 0.5): right
  // is near 5050,86.6 and left near 4950,-86.6.
  const Point3d right(5000 + 100 * uy, -100 * ux, 0), left(5000 - 100 * uy, 100 * ux, 0);
  // Each point slides along the second run's direction until it meets the first run's side at y =
  // -100 or 100. That puts outer near 5373,-100, some 373 past the corner, and inner near
  // 4627,100.
  const Point3d outer(right.x + (-100 - right.y) / uy * ux, -100, 0),
      inner(left.x + (100 - left.y) / uy * ux, 100, 0);
  const Point3d outerEnd(670 + 100 * uy, 2500 - 100 * ux, 0),
      innerEnd(670 - 100 * uy, 2500 + 100 * ux, 0);
  // The expected points are the same in both passes, so any influence of the limits shows as a
  // difference. Each tool starts in a new document to keep its lines apart from the earlier ones.
  for (const char* limits : {"", "LIMITS\n0,0\n59400,42000\n"}) {
    SCOPED_TRACE(*limits ? "limits of A1 at 1:100" : "default limits");
    host.session().newDocument();
    std::string out = run(std::string(limits) + toolDialog(3) +
                          "WaterRibLineDraw\n0,0\n5000,0\n200\n670,2500\n\n\n");
    EXPECT_TRUE(SameLines(
        linesOn("WAL"),
        {{{0, -100, 0}, outer}, {{0, 100, 0}, inner}, {outer, outerEnd}, {inner, innerEnd}}, 1e-6))
        << out;

    host.session().newDocument();
    // The offset tool draws a single side; to the right at 100 it must meet the same outer corner
    // as the double line.
    out = run(std::string(limits) + toolDialog(2) +
              "WaterRibLineDraw\n100\nR\n0,0\n5000,0\n670,2500\n\n");
    EXPECT_TRUE(SameLines(linesOn("WAL"), {{{0, -100, 0}, outer}, {outer, outerEnd}}, 1e-6)) << out;
  }
}

TEST_F(LineTools, CentreLinesOfACircleFollowThePickAndTheUcsComesBack) {
  host.lisp("(setvar \"GRIDMODE\" 1)");
  userCircle({5000, 5000, 0}, 200);
  // The pick lies due east of the centre, so the cross stays square to the axes. The 300 is
  // measured from the centre, giving lines from 4700 to 5300.
  std::string out = tool(8, "5200,5000\n300\n\n");
  EXPECT_NE(out.find("\n반지름이 200입니다."), std::string::npos) << out;
  EXPECT_TRUE(SameLines(linesOn("CEN"),
                        {{{5000, 4700, 0}, {5000, 5300, 0}}, {{4700, 5000, 0}, {5300, 5000, 0}}}))
      << out;
  EXPECT_EQ(host.lisp("(getvar \"UCSXDIR\")"), "(1.0 0.0 0.0)");
  EXPECT_EQ(sysInt("GRIDMODE"), 1);

  // Picked at 45 degrees: the cross is turned with the UCS.
  host.session().newDocument();
  userCircle({0, 0, 0}, 200);
  // d is the coordinate of the pick on the circle at 45 degrees, about 141.42, and e that of an
  // arm's end 300 from the centre, about 212.13.
  const double d = 200 / std::sqrt(2.0), e = 300 / std::sqrt(2.0);
  // std::to_string writes six decimals, so the pick is slightly off 45 degrees; the comparison
  // below allows 1e-4 for that.
  tool(8, std::to_string(d) + "," + std::to_string(d) + "\n300\n\n");
  EXPECT_TRUE(
      SameLines(linesOn("CEN"), {{{-e, -e, 0}, {e, e, 0}}, {{e, -e, 0}, {-e, e, 0}}}, 1e-4));
}

TEST_F(LineTools, CentreLinesRefuseALineAndACancelBringsTheUcsBack) {
  userLine({0, 0, 0}, {1000, 0, 0});
  std::string out = tool(8, "500,0\n");
  EXPECT_NE(out.find("\n<*ERROR*> 선택한 엔티티가 호나 원이 아닙니다."), std::string::npos) << out;
  EXPECT_TRUE(linesOn("CEN").empty());

  using host::editor::InputToken;
  userCircle({0, 3000, 0}, 200);
  // The dialog is scripted through the presenter here because the input goes in as tokens, which
  // can carry a cancel.
  host.presenter().expectDialog("dtool");
  host::ui::ScriptStep click;
  click.kind = host::ui::ScriptStep::Click;
  click.key = "8";
  host.presenter().add(click);
  click.key = "accept";
  host.presenter().add(click);
  // The pick is straight above the centre, a direction that turns the UCS; the cancel comes at the
  // next prompt, and the world axes and origin must be back afterwards.
  runInput(
      {InputToken::typed("WaterRibLineDraw"), InputToken::typed("0,3200"), InputToken::cancel()});
  EXPECT_EQ(host.lisp("(getvar \"UCSXDIR\")"), "(1.0 0.0 0.0)");
  EXPECT_EQ(host.lisp("(getvar \"UCSORG\")"), "(0.0 0.0 0.0)");
  EXPECT_TRUE(linesOn("CEN").empty());
}

TEST_F(LineTools, DialogKeepsTheToolAndMissingFilesEndQuietly) {
  tool(2, "100\nL\n0,0\n1000,0\n\n");
  // OK without a picture runs the tool chosen last.
  run("#dialog dtool\n#click accept\nWaterRibLineDraw\n\nL\n0,-500\n1000,-500\n\n");
  EXPECT_EQ(linesOn("WAL").size(), 2u);
  host.lisp("(setvar \"OSMODE\" 5)");
  // A cancelled dialog prints nothing beyond the banner and leaves the user's OSMODE alone.
  std::string out = run("#dialog dtool\n#click cancel\nWaterRibLineDraw\n");
  EXPECT_EQ(out, "\n>> Water, Rib, Line Draw");
  EXPECT_EQ(sysInt("OSMODE"), 5);

  // Without the dialog file the command can't ask for a tool: it ends after the banner, with no
  // error text and the current layer unchanged.
  std::filesystem::remove(install.lisp() / "DTOOL.DCL");
  out = run("WaterRibLineDraw\n");
  EXPECT_EQ(out, "\n>> Water, Rib, Line Draw");
  EXPECT_EQ(sysString("CLAYER"), "0");
}

}  // namespace
}  // namespace symdraw1test
