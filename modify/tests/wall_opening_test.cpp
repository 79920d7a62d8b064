// The wall opening through the headless host: one point on plain, finished and double walls,
// three points with the distance typed, and the block library's two exports.
#include <cmath>
#include <numbers>

#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "modify/tests/modify_fixture.h"

namespace modifytest {
namespace {

using host::geom::Point3d;

// Cuts openings through the command and through the library exports, then compares the drawing's
// lines with a list worked out by hand. The basic wall is 6000 long and 200 thick, and the
// expected positions follow from the reference point, a distance of 500 and a width of 900 unless
// a test changes them. Command tests send their answers as one script; export tests push an input
// source around the call, since no command is there to read a script. Points passed to or returned
// by the exports as numbers include the fixture's offset.
class WallOpening : public WallModifyTest {
 protected:
  // A plain wall along X from 0 to 6000: faces y 0 and 200.
  void plainWall() {
    wall(kFace, 0, 0, 6000, 0);
    wall(kFace, 0, 200, 6000, 200);
  }
  // Faces opened between x0 and x1 with the two jambs.
  std::vector<Seg> openedFaces(double x0, double x1) {
    // Six lines: each face split into two pieces, and a jamb across the wall at x0 and at x1.
    return {seg(kFace, 0, 0, x0, 0),        seg(kFace, x1, 0, 6000, 0), seg(kFace, 0, 200, x0, 200),
            seg(kFace, x1, 200, 6000, 200), seg(kFace, x0, 0, x0, 200), seg(kFace, x1, 0, x1, 200)};
  }
  static std::string OpeningDialog(const std::string& directives) {
    return "#dialog 129\n" + directives + "#close 1\n";
  }
  template <class F>
  std::string answering(std::initializer_list<std::string> answers, F body) {
    // The session works on this very object, which is how the prompts can be read from it
    // afterwards. It is popped before it goes out of scope, so the session is not left with a dead
    // source.
    host::editor::QueueInput input;
    for (const std::string& a : answers)
      input.push(a);
    host.session().pushInput(input);
    body();
    host.session().popInput();
    std::string prompts;
    for (const std::string& p : input.prompts())
      prompts += p;
    return prompts;
  }
  // A picked point: the running object snap applies to it.
  template <class F>
  void picking(const Point3d& p, F body) {
    host::editor::QueueInput input({host::editor::InputToken::of(p)});
    host.session().pushInput(input);
    body();
    host.session().popInput();
  }
  template <class F>
  F* exported(const char* name) {
    // The cast checks nothing: F has to repeat the export's parameters and return type exactly.
    return reinterpret_cast<F*>(host.modules().findExport("Qv90Wall", name));
  }
  Point3d pt(double x, double y) const { return {x + offset, y + offset, 0}; }
  static std::vector<Seg> join(std::vector<Seg> a, const std::vector<Seg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// The opening starts 500 from the picked point, on the side away from the nearer wall end. A pick
// at 300 gives 300 + 500 = 800 and 800 + 900 = 1700; a pick at 5700 is nearer the end at 6000, so
// it runs back to 5200 and 4300. The second case picks the other face and must give the same
// opening.
TEST_F(WallOpening, OnePointOpensAwayFromTheNearerEnd) {
  const struct {
    double site, pickX, pickY;
    const char* sill;
    double x0, x1;
    bool sillLines;
  } cases[] = {
      {0, 300, 0, "", 800, 1700, true},
      {1e7, 300, 200, "#set 667 0\n", 800, 1700, false},
      {0, 5700, 0, "#set 667 0\n", 4300, 5200, false},
  };
  for (const auto& c : cases) {
    offset = c.site;
    freshDrawing();
    plainWall();
    // The extra empty line answers the next reference point prompt with Enter, which ends the
    // command's loop.
    std::string out = run("wallopentrim\n" + OpeningDialog(c.sill) + at(c.pickX, c.pickY) + "\n\n");
    EXPECT_NE(out.find("\n>> Wall Open Trim"), std::string::npos) << out;
    EXPECT_NE(out.find("\n기준점: "), std::string::npos) << out;
    std::vector<Seg> expected = openedFaces(c.x0, c.x1);
    if (c.sillLines)
      expected =
          join(expected, {seg(kFinish, c.x0, 0, c.x1, 0), seg(kFinish, c.x0, 200, c.x1, 200)});
    // Coordinates around 1e7 leave a double fewer digits after the point, hence the looser
    // tolerance for that site.
    EXPECT_TRUE(SameLines(lines(), expected, c.site ? 1e-4 : 1e-6)) << c.pickX << " at " << c.site;
  }
}

// The finish is cut 25 inside the jambs: 800 + 25 = 825 and 1700 - 25 = 1675. From there it runs
// across from y -30 to the unfinished face at y 200 and returns 25 to each jamb, so the jambs end
// up covered.
TEST_F(WallOpening, FinishOnOneSideReturnsAcrossToTheFarFace) {
  plainWall();
  wall(kFinish, 0, -30, 6000, -30);
  run("wallopentrim\n" + OpeningDialog("#set 667 0\n") + at(300, 200) + "\n\n");
  EXPECT_TRUE(
      SameLines(lines(),
                join(openedFaces(800, 1700),
                     {seg(kFinish, 0, -30, 825, -30), seg(kFinish, 1675, -30, 6000, -30),
                      seg(kFinish, 825, -30, 825, 200), seg(kFinish, 1675, -30, 1675, 200),
                      seg(kFinish, 825, 200, 800, 200), seg(kFinish, 1675, 200, 1700, 200)}),
                1e-6));
}

// The faces open the same way in both cases and the inner pair differs. With 671 the inner lines
// stop at the jambs, 800 and 1700, and stay open; with 668 they stop 100 short of them, at 700 and
// 1800, and a line from y 150 to y 50 closes each end.
TEST_F(WallOpening, DoubleWallInnerPairByTrimType) {
  const struct {
    const char* click;
    std::vector<Seg> inner;
  } cases[] = {
      {"#click 671\n",
       {seg(kInner, 0, 150, 800, 150), seg(kInner, 1700, 150, 6000, 150),
        seg(kInner, 0, 50, 800, 50), seg(kInner, 1700, 50, 6000, 50)}},
      {"#click 668\n",
       {seg(kInner, 0, 150, 700, 150), seg(kInner, 1800, 150, 6000, 150),
        seg(kInner, 0, 50, 700, 50), seg(kInner, 1800, 50, 6000, 50),
        seg(kInner, 700, 150, 700, 50), seg(kInner, 1800, 150, 1800, 50)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    plainWall();
    wall(kInner, 0, 50, 6000, 50);
    wall(kInner, 0, 150, 6000, 150);
    run("wallopentrim\n" + OpeningDialog(std::string("#set 667 0\n") + c.click) + at(300, 0) +
        "\n\n");
    EXPECT_TRUE(SameLines(lines(), join(openedFaces(800, 1700), c.inner), 1e-6)) << c.click;
  }
}

TEST_F(WallOpening, ThreePointsKeepTheTypedDistanceForTheRun) {
  plainWall();
  // The first opening takes a reference point, a direction point and the typed 750: 300 + 750 =
  // 1050, then 1950. The second answers the distance with Enter and keeps 750: 3000 + 750 = 3750,
  // then 4650. The last empty line ends the loop.
  std::string out =
      run("wallopentrim\n" + OpeningDialog("#click 666\n#set 667 0\n") + at(300, 0) + "\n" +
          at(1000, 0) + "\n750\n" + at(3000, 0) + "\n" + at(4000, 0) + "\n\n\n");
  EXPECT_NE(out.find("\n방향: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n거리 <500.00>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n거리 <750.00>: "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFace, 0, 0, 1050, 0), seg(kFace, 1950, 0, 3750, 0),
                         seg(kFace, 4650, 0, 6000, 0), seg(kFace, 0, 200, 1050, 200),
                         seg(kFace, 1950, 200, 3750, 200), seg(kFace, 4650, 200, 6000, 200),
                         seg(kFace, 1050, 0, 1050, 200), seg(kFace, 1950, 0, 1950, 200),
                         seg(kFace, 3750, 0, 3750, 200), seg(kFace, 4650, 0, 4650, 200)},
                        1e-6));
}

// The returned point lies on the wall's centre line, y 100, at the jamb nearer the pick, and the
// angle points from there into the opening. The side is seen along that angle: 0 is left and 1 is
// right. At angle 0 the face at y 200 is on the left, but at pi the same face is on the right, so
// the third case expects 1.
TEST_F(WallOpening, LibraryExportsCutOnceAndHandBackTheWall) {
  using ForExportFn = int(int, bool);
  using Wot4ExportFn = int(int, int*, double*, double*);
  auto* forExport = exported<ForExportFn>("ForExport");
  auto* wot4Export = exported<Wot4ExportFn>("Wot4Export");
  ASSERT_NE(forExport, nullptr);
  ASSERT_NE(wot4Export, nullptr);
  const struct {
    double pickX, pickY, angle;
    int side;
    double centreX;
  } cases[] = {
      {300, 0, 0, 1, 800},
      {300, 200, 0, 0, 800},
      {5700, 200, std::numbers::pi, 1, 5200},
  };
  for (const auto& c : cases) {
    freshDrawing();
    plainWall();
    // With false the width is set without a dialog; the export returns 0 here as well as after a
    // cancelled one.
    EXPECT_EQ(forExport(1200, false), 0);
    int side = -1, result = -1;
    double angle = -1, point[3] = {0, 0, 0};
    const std::string prompts =
        answering({at(c.pickX, c.pickY)}, [&] { result = wot4Export(2, &side, &angle, point); });
    EXPECT_EQ(prompts, "\n기준점: ");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(side, c.side) << c.pickX << "," << c.pickY;
    EXPECT_NEAR(angle, c.angle, 1e-9);
    EXPECT_NEAR(point[0], c.centreX + offset, 1e-6);
    EXPECT_NEAR(point[1], 100 + offset, 1e-6);
    EXPECT_EQ(sysInt("OSMODE"), 0);
    // The width ForExport set, sill lines as the settings hold them.
    const double from = std::min(c.centreX, c.centreX + 1200 * std::cos(c.angle));
    // The opening extends from the returned point along the angle: 800 to 2000 at angle 0, and
    // 5200 back to 4000 at pi, where the cosine is -1.
    const double to = from + 1200;
    EXPECT_TRUE(SameLines(lines(),
                          join(openedFaces(from, to),
                               {seg(kFinish, from, 0, to, 0), seg(kFinish, from, 200, to, 200)}),
                          1e-6))
        << c.pickX << "," << c.pickY;
  }
}

TEST_F(WallOpening, LibraryCallsThatCutNothingReturnZero) {
  using ForExportFn = int(int, bool);
  using Wot4ExportFn = int(int, int*, double*, double*);
  auto* forExport = exported<ForExportFn>("ForExport");
  auto* wot4Export = exported<Wot4ExportFn>("Wot4Export");
  plainWall();
  wall(kFace, 3000, 1000, 3000, 1400);  // the reference point falls past its end
  wall(kFace, 4000, 1000, 4000, 3000);  // alone: the fence finds one face
  const std::vector<Seg> before = lines();
  // Queued for the dialog that ForExport opens when its second argument is true.
  run("#dialog 129\n#close 2\n");
  EXPECT_EQ(forExport(1200, true), 0);
  // On the line at x 3000 a pick at y 1100 leads to 1100 + 500 = 1600, past its end at 1400, so
  // the fence meets nothing and no message appears. At x 4000 the point is 1200 + 500 = 1700,
  // still on the line, but a single face cannot make a wall and the message is printed.
  const struct {
    const char* name;
    std::string answer;
    bool message;
  } cases[] = {
      {"no wall at the point", at(3000, 3000), true},
      {"Enter", "", false},
      {"nothing on the fence", at(3000, 1100), false},
      {"one face on the fence", at(4000, 1200), true},
  };
  for (const auto& c : cases) {
    int side = 0, result = -1;
    double angle = 0, point[3] = {0, 0, 0};
    // Empties the output first, so a message from an earlier case cannot count for this one.
    host.takeOutput();
    answering({c.answer}, [&] { result = wot4Export(2, &side, &angle, point); });
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(host.takeOutput().find(kWrongWalls) != std::string::npos, c.message) << c.name;
    EXPECT_TRUE(SameLines(lines(), before, 0)) << c.name;
  }
  // Cancel kept the width.
  int side = 0;
  double angle = 0, point[3] = {0, 0, 0};
  // The opening from 800 to 2000 is 1200 wide, the width passed before the dialog was cancelled.
  answering({at(300, 0)}, [&] { EXPECT_EQ(wot4Export(2, &side, &angle, point), 1); });
  EXPECT_TRUE(
      SameLines(lines(),
                join(openedFaces(800, 2000),
                     {seg(kFace, 3000, 1000, 3000, 1400), seg(kFace, 4000, 1000, 4000, 3000),
                      seg(kFinish, 800, 0, 2000, 0), seg(kFinish, 800, 200, 2000, 200)}),
                1e-6));
}

}  // namespace
}  // namespace modifytest

namespace modifytest {
namespace {

// The picked side comes from the direction across the wall, also where that direction lies
// just below or above a whole turn.
TEST_F(WallOpening, PickedSideHoldsForWallsAcrossAWholeTurn) {
  using Wot4ExportFn = int(int, int*, double*, double*);
  auto* wot4Export = exported<Wot4ExportFn>("Wot4Export");
  ASSERT_NE(wot4Export, nullptr);
  // The direction across the wall is the wall's angle plus or minus 90. For 269.5 and 270.5 the
  // sum is 359.5 and 360.5, for 89.5 and 90.5 the difference is -0.5 and 0.5, so the angles
  // straddle the whole turn from both sides.
  for (double degrees : {89.5, 90.0, 90.5, 269.5, 270.5}) {
    const double t = degrees * std::numbers::pi / 180;
    const double ux = std::cos(t), uy = std::sin(t), nx = -uy, ny = ux;  // along, left
    for (int side : {0, 1}) {
      freshDrawing();
      // The wall is centred on a line through the drawing's local origin, so +100 along the left
      // normal picks the left face, side 0, and -100 the right face, side 1.
      const double s = side == 0 ? 100 : -100;
      wall(kFace, 100 * nx, 100 * ny, 100 * nx + 6000 * ux, 100 * ny + 6000 * uy);
      wall(kFace, -100 * nx, -100 * ny, -100 * nx + 6000 * ux, -100 * ny + 6000 * uy);
      int got = -1;
      double angle = 0, point[3] = {0, 0, 0};
      picking(pt(s * nx + 300 * ux, s * ny + 300 * uy),
              [&] { EXPECT_EQ(wot4Export(2, &got, &angle, point), 1); });
      EXPECT_EQ(got, side) << degrees;
      // 300 + 500 = 800 along the centre line, whichever face was picked.
      EXPECT_NEAR(point[0], 800 * ux, 1e-6) << degrees;
      EXPECT_NEAR(point[1], 800 * uy, 1e-6) << degrees;
    }
  }
}

// The extra line runs 150 beyond the face at y 0, closer than the wall is thick, and the pick is
// on the face at y 200. The cut must still pair y 0 with y 200 and leave the line at y -150 in one
// piece.
TEST_F(WallOpening, AnotherWallOnTheFenceIsLeftWhole) {
  plainWall();
  wall(kFace, 0, -150, 6000, -150);
  run("wallopentrim\n" + OpeningDialog("#set 667 0\n") + at(300, 200) + "\n\n");
  EXPECT_TRUE(
      SameLines(lines(), join(openedFaces(800, 1700), {seg(kFace, 0, -150, 6000, -150)}), 1e-6));
}

}  // namespace
}  // namespace modifytest
