// The hatch command's drawing: the four boundary methods, the base-point alignment, the
// crossed own pattern, exploded hatches and their colours, the C:bpoly branch, and the
// failures that must leave the user's entities alone.
#include <cmath>
#include <filesystem>
#include <set>

#include "detail/hatch/hatch_commands.h"
#include "detail/hatch/tests/hatch_fixture.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"

namespace hatchtest {
namespace {

// The dialog: own pattern n (-1 keeps the current one), method m, then OK.
std::string dialog(int own, int method, const std::string& more = "") {
  // Builds the script for one pass through the main dialog. The extra steps come after the pattern
  // and the method and before OK, so they override the values that the pattern has just set.
  std::string s = "#dialog phatch\n";
  if (own >= 0) {
    // Picking a tile closes the pattern page and the main dialog opens again, so the script has to
    // name "phatch" a second time.
    s += "#click hat_pat\n#dialog acad_hatch_name\n#click " + std::to_string(own) +
         "\n#dialog phatch\n";
  }
  return s + "#click " + std::to_string(method) + "\n" + more + "#click accept\n";
}

// Gives these tests their own suite name; the drawing, the script runner and the entity lists come
// from HatchTest.
class HatchCommand : public HatchTest {};

// The same closed loop: the same corners in turn, from any corner, either way round.
::testing::AssertionResult SameLoop(const std::vector<Point3d>& actual,
                                    const std::vector<Point3d>& expected) {
  // Tries every corner as the start and both directions, since the order in which a boundary is
  // traced is no part of what these tests promise. Lists of different length go straight to the
  // failure.
  const std::size_t n = expected.size();
  if (actual.size() == n)
    for (std::size_t start = 0; start < n; ++start)
      for (int way : {1, -1}) {
        bool same = true;
        // Going backwards, n - i keeps the index from becoming negative: with n = 4 and start = 1
        // the corners visited are 1, 0, 3 and 2.
        for (std::size_t i = 0; i < n && same; ++i)
          same = actual[(start + (way > 0 ? i : n - i)) % n].distanceTo(expected[i]) < 1e-6;
        if (same) return ::testing::AssertionSuccess();
      }
  ::testing::AssertionResult failure = ::testing::AssertionFailure() << "loop";
  // Lists the corners that were found, so a failed test shows the actual loop.
  for (const Point3d& p : actual)
    failure << " (" << p.x << ", " << p.y << ")";
  return failure;
}

// The corners of the room that room() draws as four lines, 3000 wide and 2000 high.
const std::vector<Point3d> kRoom = {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {0, 2000, 0}};

// Own pattern 3 takes its scale from the drawing, so a drawing scale of 50 must arrive in the
// hatch as 50.
TEST_F(HatchCommand, InternalPointHatchesTheRoomOnTheHatchLayer) {
  room();
  setScale(50);
  // The command makes the hatch layer current while it draws, so the user's layer is noted here
  // and compared at the end.
  const std::string layer = sysString("CLAYER");
  std::string out = run(dialog(3, 0) + "HatchDraw\n1000,1000\n");
  EXPECT_NE(out.find("\n>> Hatch Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("\n내부점 입력: "), std::string::npos) << out;
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].name, "RCONC");
  EXPECT_EQ(hatches[0].layer, "HAT");
  EXPECT_DOUBLE_EQ(hatches[0].scale, 50);
  EXPECT_TRUE(SameLoop(HatchLoop(hatches[0].id), kRoom));
  EXPECT_TRUE(marked(hatches[0].id));
  // The polyline traced around the point is only a help for HATCH and must be gone, while the four
  // lines of the room stay.
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  EXPECT_EQ(shapes("LINE").size(), 4u);
  EXPECT_EQ(sysString("CLAYER"), layer);  // restored
}

// A column inside the room is an island: the hatch leaves it out, and no boundary stays.
TEST_F(HatchCommand, InternalPointKeepsTheIslandsOfTheBoundary) {
  room();
  setScale(50);
  // A square column of 400 in the middle of the room. The point picked below, 500,500, lies in the
  // room but outside the column.
  const Point3d c[] = {{1300, 800, 0}, {1700, 800, 0}, {1700, 1200, 0}, {1300, 1200, 0}};
  for (int i = 0; i < 4; ++i)
    line("COL", c[i], c[(i + 1) % 4]);
  run(dialog(3, 0) + "HatchDraw\n500,500\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  const auto* h = dynamic_cast<const host::db::Hatch*>(host.db().peek(hatches[0].id));
  ASSERT_NE(h, nullptr);
  // One loop for the room and one for the column. A single loop would mean that the hatch runs
  // over the column.
  EXPECT_EQ(h->loops().size(), 2u);
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
}

TEST_F(HatchCommand, StripOfAWidthAlongTwoPoints) {
  setScale(50);
  // Starts the kept width at a known value, because the prompt shows it as the default.
  setReal("TRACEWID", 0);
  std::string out = run(dialog(3, 1) + "HatchDraw\n0,0\n3000,0\n500\n");
  EXPECT_NE(out.find("\n폭 <0>: "), std::string::npos) << out;
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  // The strip lies to the left of the direction from the first point to the second: going right
  // along y = 0 with a width of 500, it reaches up to y = 500.
  EXPECT_TRUE(
      SamePoints(HatchLoop(hatches[0].id), {{0, 0, 0}, {3000, 0, 0}, {3000, 500, 0}, {0, 500, 0}}));
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  EXPECT_DOUBLE_EQ(sysReal("TRACEWID"), 500);
  // Enter takes the width kept in TRACEWID.
  out = run(dialog(-1, 1) + "HatchDraw\n0,1000\n0,2000\n\n");
  EXPECT_NE(out.find("\n폭 <500>: "), std::string::npos) << out;
  hatches = shapes("HATCH");
  // The second strip goes up from 0,1000 to 0,2000, so its left side is at x = -500. Its width of
  // 500 comes from the first run.
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_TRUE(SamePoints(HatchLoop(hatches[1].id),
                         {{0, 1000, 0}, {0, 2000, 0}, {-500, 2000, 0}, {-500, 1000, 0}}));
}

TEST_F(HatchCommand, PolygonOfPointsClosedHatchedAndDeleted) {
  setScale(50);
  // Enter after the third point ends the input, and the outline is closed without the first point
  // being given again.
  run(dialog(3, 2) + "HatchDraw\n0,0\n1000,0\n1000,1000\n\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_TRUE(SamePoints(HatchLoop(hatches[0].id), {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}));
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  // A cancel deletes the polyline and ends the command.
  run(dialog(-1, 2) + "HatchDraw\n0,0\n1000,0\n1000,1000\n#break\n");
  // Still the one hatch from the first run: the cancelled outline is neither hatched nor left in
  // the drawing.
  EXPECT_EQ(shapes("HATCH").size(), 1u);
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  // An open PLINE would take the next input as its own, so no command may be left waiting after
  // the cancel.
  EXPECT_EQ(host.session().commandCalls().pending(), false);
}

TEST_F(HatchCommand, PickedObjectsAreHatchedAndKept) {
  room();
  setScale(50);
  // The crossing window reaches 10 beyond the room on each side and so takes in its four lines;
  // the empty line ends the selection.
  std::string out = run(dialog(3, 3) + "HatchDraw\nC\n-10,-10\n3010,2010\n\n");
  EXPECT_NE(out.find("\n해치 선택: "), std::string::npos) << out;
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_TRUE(SameLoop(HatchLoop(hatches[0].id), kRoom));
  // The picked lines are the user's, so they must outlive the hatch, unlike a boundary made by the
  // command.
  EXPECT_EQ(shapes("LINE").size(), 4u);
  // Nothing selected.
  out = run(dialog(-1, 3) + "HatchDraw\n\n");
  // An empty selection is reported and leaves the number of hatches as it was.
  EXPECT_NE(out.find("\n<*ERROR*> 해치 엔티티를 선택하세요."), std::string::npos) << out;
  EXPECT_EQ(shapes("HATCH").size(), 1u);
}

// The user-defined lines pass through the base point; the user's boundary is back in place.
TEST_F(HatchCommand, BasePointAlignsTheLinesAndMovesTheBoundaryBack) {
  struct Case {
    const char* base;
    // For the negative base the remainders are negative too. Lines at -34 modulo 100 cross the
    // room at x = 66, 166 and so on.
    double x, y;  // where the lines lie, modulo 100
  } cases[] = {{"1234,567", 34, 67}, {"-1234,-567", -34, -67}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    freshDrawing();
    // Settings outlive a new drawing, so the second case needs a reload to begin with exploding
    // switched off and the initial colour.
    reloadHatch();
    room();
    // The crossed own pattern at spacings 100, exploded in colour 3.
    run(dialog(6, 3,
               "#set phat_hatspacing1 100\n#set phat_hatspacing2 100\n#click phat_exploded\n"
               "#click phat_lay_image\n#color 3\n") +
        std::string("HatchDraw\nC\n-10,-10\n3010,2010\n\n") + c.base + "\n");
    EXPECT_TRUE(shapes("HATCH").empty());
    // The room's own lines are collected by their start points, to be compared with the corners
    // after the move back.
    std::set<std::pair<double, double>> wall;
    int horizontal = 0, vertical = 0;
    for (const Shape& l : shapes("LINE")) {
      if (l.layer == "WALL") {
        wall.insert({l.points[0].x, l.points[0].y});
        continue;
      }
      EXPECT_EQ(l.layer, "HAT");
      EXPECT_EQ(l.color, 3);
      // A horizontal line is placed by its y and a vertical one by its x, so each is checked
      // against the matching part of the base.
      const bool across = std::abs(l.points[0].y - l.points[1].y) < 1e-6;
      const double at = across ? l.points[0].y : l.points[0].x;
      const double offset = across ? c.y : c.x;
      // Counts the spacings between the line and the base. A whole number means that the line
      // belongs to the grid through the base point.
      const double k = (at - offset) / 100;
      EXPECT_NEAR(k, std::round(k), 1e-6) << at;
      ++(across ? horizontal : vertical);
    }
    // A height of 2000 holds 20 lines at spacing 100 (67 to 1967 for the first base), and a width
    // of 3000 holds 30 (34 to 2934).
    EXPECT_EQ(horizontal, 20);
    EXPECT_EQ(vertical, 30);
    // Each wall line must start exactly at its old corner, which shows that the second move undid
    // the first.
    EXPECT_EQ(wall,
              (std::set<std::pair<double, double>>{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
  }
}

// The colour has to reach the lines for the two logical colours as well as for a plain number: 256
// stands for bylayer and 0 for byblock.
TEST_F(HatchCommand, ExplodedHatchKeepsItsLayerAndColour) {
  struct Case {
    const char* color;
    int expected;
  } cases[] = {{"bylayer", 256}, {"byblock", 0}, {"3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    freshDrawing();
    setScale(50);
    run(dialog(
            3, 1,
            std::string("#click phat_exploded\n#click phat_lay_image\n#color ") + c.color + "\n") +
        "HatchDraw\n0,0\n1000,0\n500\n");
    EXPECT_TRUE(shapes("HATCH").empty());
    auto lines = shapes("LINE");
    // Without any lines the loop below would pass with nothing checked.
    ASSERT_FALSE(lines.empty());
    for (const Shape& l : lines) {
      EXPECT_EQ(l.layer, "HAT");
      EXPECT_EQ(l.color, c.expected);
    }
    // Returns the settings to their initial values, so that the click on the explode box switches
    // it on again in the next case.
    reloadHatch();
  }
}

TEST_F(HatchCommand, CrossedOwnPatternDrawsTwoMarkedHatches) {
  room();
  setScale(50);
  // The last empty line answers the base point with Enter, so both hatches are drawn without any
  // move.
  run(dialog(6, 0, "#set phat_hatspacing2 80\n#set phat_hatangle 30\n") +
      "HatchDraw\n1000,1000\n\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_NEAR(hatches[0].angle, 30, 1e-9);
  // The second hatch is turned by 90 degrees from the typed angle: 30 + 90 = 120.
  EXPECT_NEAR(hatches[1].angle, 120, 1e-9);
  // Both hatches need the mark, as each is an entity of its own and is rescaled by itself.
  for (const Shape& h : hatches) {
    EXPECT_EQ(h.name, "U");
    EXPECT_TRUE(marked(h.id));
  }
}

TEST_F(HatchCommand, PointOutsideEveryBoundaryTouchesNothing) {
  room();
  // Drawn last on purpose: it is the last entity when the command fails, and so the one that would
  // be marked or exploded if the command mistook it for its hatch.
  const host::db::ObjectId users = line("WALL", {5000, 0, 0}, {6000, 0, 0});
  std::string out = run(dialog(3, 0, "#click phat_exploded\n") + "HatchDraw\n9000,9000\n");
  EXPECT_NE(out.find("\n<*ERROR*> 경계를 찾을 수 없습니다."), std::string::npos) << out;
  // The user should see the command's own message and not the host's as well.
  EXPECT_EQ(out.find("Valid hatch boundary not found."), std::string::npos) << out;
  EXPECT_TRUE(shapes("HATCH").empty());
  EXPECT_FALSE(marked(users));
  // The four lines of the room and the extra one.
  EXPECT_EQ(shapes("LINE").size(), 5u);
  EXPECT_FALSE(users.isErased());
}

// HATCH refuses a pattern too dense for the boundary: the step stops with the message, the
// strip goes and nothing else is marked or exploded.
TEST_F(HatchCommand, RefusedHatchIsReportedAndItsBoundaryErased) {
  room();
  // No drawing scale is set here, and the strip is 30000 by 5000, which is what makes the pattern
  // too dense for it.
  std::string out = run(dialog(3, 1, "#click phat_exploded\n") + "HatchDraw\n0,0\n30000,0\n5000\n");
  EXPECT_NE(out.find("\n<*ERROR*> 마지막으로 그려진 엔티티가 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(shapes("HATCH").empty());
  // The strip belongs to the command, so it is erased although no hatch came of it.
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  EXPECT_EQ(shapes("LINE").size(), 4u);
  // The room's lines were there before the command, and a failed hatch must not pass its mark on
  // to one of them.
  for (const Shape& l : shapes("LINE"))
    EXPECT_FALSE(marked(l.id));
}

TEST_F(HatchCommand, BoundaryByTheLispCommandOnOtherVersions) {
  room();
  setScale(50);
  // Another version takes another way to the boundary. The outcome has to match the earlier tests:
  // one hatch, no polyline left over, and the same message for a point outside.
  setVersion("16.0");
  std::string out = run(dialog(3, 0) + "HatchDraw\n1000,1000\n");
  EXPECT_EQ(shapes("HATCH").size(), 1u);
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  out = run(dialog(-1, 0) + "HatchDraw\n9000,9000\n");
  EXPECT_NE(out.find("\n<*ERROR*> 경계를 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_EQ(shapes("HATCH").size(), 1u);
}

TEST_F(HatchCommand, DialogFileFailuresEndWithAnError) {
  // The dialog file is kept in memory because the test deletes and then replaces it; the last line
  // puts it back.
  const std::string saved = install.readFile("Lisp/hatch.dcl");
  std::filesystem::remove(install.lisp() / "hatch.dcl");
  const std::string cecolor = sysString("CECOLOR");
  // Called directly instead of through the script runner, so that the return value can be checked;
  // the output is fetched separately.
  EXPECT_EQ(HatchDraw(), host::RTERROR);
  std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n<*ERROR*> 'HATCH.DCL' 파일을 찾을 수 없습니다."), std::string::npos) << out;
  // The command must leave CMDDIA at 1 even when it ends before a dialog has opened.
  EXPECT_EQ(sysInt("CMDDIA"), 1);
  // This file can be read but has no "phatch" dialog, which leads to the second failure: the file
  // loads and the dialog does not.
  install.writeFile("Lisp/hatch.dcl", "other : dialog { ok_cancel; }\n");
  EXPECT_EQ(HatchDraw(), host::RTERROR);
  out = host.takeOutput();
  EXPECT_NE(out.find("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다."), std::string::npos) << out;
  EXPECT_EQ(sysString("CECOLOR"), cecolor);
  install.writeFile("Lisp/hatch.dcl", saved);
}

TEST_F(HatchCommand, ReloadBringsBothCommandsBackWithInitialSettings) {
  // Settings live from run to run: the method and the pattern are kept by the prefixed name.
  run(dialog(3, 2) + "QvHatchDraw\n\n");
  // Picks wall type 4, whose total is 150, and cancels, so that the check after the reload has a
  // value other than the initial one to tell apart.
  run("#dialog wallhat\n#click whd_type\n#dialog wall_hatch\n#click 4\n#dialog wallhat\n"
      "#click cancel\nQvWallHatchDraw\n");
  // Method 2 and pattern 3 were chosen under the prefixed command name and are looked for under
  // the plain one, which shows that both names share the settings.
  user.then("phatch", [](host::ui::DclDialog& d) {
    EXPECT_EQ(d.focusKey(), "2");
    EXPECT_EQ(draw3test::Tile(d, "hatch_text").value, "RCONC,N");
  });
  play("HatchDraw\n");
  reloadHatch();
  // After the reload the method is the first one again and the pattern is "U", with no trace of
  // the earlier runs.
  user.then("phatch", [](host::ui::DclDialog& d) {
    EXPECT_EQ(d.focusKey(), "0");
    EXPECT_EQ(draw3test::Tile(d, "hatch_text").value, "U,N");
  });
  user.then("wallhat", [](host::ui::DclDialog& d) {
    // The total of wall type 0, shown with four decimals.
    EXPECT_EQ(draw3test::Tile(d, "total_width").value, "250.0000");
  });
  play("QvHatchDraw\nWallHatchDraw\n");
}

}  // namespace
}  // namespace hatchtest
