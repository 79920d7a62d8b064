// The ten window types in the Detail and Simple styles: the pieces of the two-sash aluminium
// window by hand, each type's kinds and counts, the sliding side of type 7, the panes of type
// 10, the gap, the frame flags kept for the next window, and windows without a wall.
#include <array>
#include <cmath>

#include "host/db/line.h"
#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

using host::geom::Point3d;

class WindowTypes : public WindowTest {
 protected:
  // One window of the type at (3000, 0) of the wall along X.
  void place(int type, bool simple, const std::string& extra = "") {
    host.session().newDocument();
    wallAlongX();
    run(WindowDialog(1, type, simple, extra) + "windowPlanDraw\n" + at(3000, 0) + "\n\n");
  }
  std::vector<Seg> pieces() {
    std::vector<Seg> out;
    for (const Seg& s : linesOn("DOOR"))
      if (!(s.a.y == s.b.y && (s.a.y == 0 || s.a.y == 200))) out.push_back(s);
    return out;
  }
  std::vector<Seg> doorLines(std::initializer_list<std::array<double, 4>> xy) {
    std::vector<Seg> out;
    for (const auto& c : xy)
      out.push_back(seg("DOOR", c[0], c[1], c[2], c[3]));
    return out;
  }
  static std::vector<Point3d> box(double x0, double x1, double y0, double y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  }
};

const char* kColors =
    "#click 241\n#dialog 207\n#click 255\n#color 1\n#click 236\n#color 2\n"
    "#click 237\n#color 3\n#close 1\n";

TEST_F(WindowTypes, TwoSashAluminiumDetailPiecesByHand) {
  place(1, false, kColors);
  // Steel sections with their deep edge 140 into the wall, rails over W - 60, sashes at
  // depths 103 and 67, the centre mark 400 long in the middle, sills on both faces.
  EXPECT_TRUE(SameLines(linesOn("DOOR"), doorLines({{2420, 140, 3560, 140},
                                                    {3580, 60, 2440, 60},
                                                    {2470, 103, 2980, 103},
                                                    {2470, 133, 3020, 133},
                                                    {2470, 114, 2980, 114},
                                                    {2470, 122, 2980, 122},
                                                    {3020, 67, 3530, 67},
                                                    {3020, 97, 3570, 97},
                                                    {3020, 78, 3530, 78},
                                                    {3020, 86, 3530, 86},
                                                    {3000, -100, 3000, 300},
                                                    {2400, 0, 3600, 0},
                                                    {2400, 200, 3600, 200}})));
  const auto p = plinesOn("DOOR");
  ASSERT_EQ(p.size(), 6u);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(2400, 115), pt(2400, 140), pt(2420, 140), pt(2420, 100),
                                       pt(2440, 100), pt(2440, 60), pt(2400, 60), pt(2400, 85)}));
  EXPECT_FALSE(p[0].closed);
  EXPECT_EQ(p[0].color, 2);
  EXPECT_TRUE(SamePoints(p[1].points, {pt(3600, 115), pt(3600, 140), pt(3560, 140), pt(3560, 100),
                                       pt(3580, 100), pt(3580, 60), pt(3600, 60), pt(3600, 85)}));
  EXPECT_TRUE(SamePoints(p[2].points, box(2430, 2470, 103, 133)));
  EXPECT_TRUE(p[2].closed);
  EXPECT_EQ(p[2].color, 1);
  EXPECT_TRUE(SamePoints(p[5].points, box(3530, 3570, 67, 97)));
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(id));
    if (!line || id.isErased() || line->layer() != "DOOR") continue;
    const bool rail = line->startPoint().y == 140 || line->startPoint().y == 60;
    const bool sill = line->startPoint().y == line->endPoint().y &&
                      (line->startPoint().y == 0 || line->startPoint().y == 200);
    EXPECT_EQ(line->colorIndex(), rail || sill ? 3 : 1)
        << line->startPoint().x << "," << line->startPoint().y;
  }
}

TEST_F(WindowTypes, EachTypeDrawsThePiecesOfItsRow) {
  struct Case {
    int type;
    bool simple;
    std::string extra;
    int lines, plines;  // the window's own, sills left out
  } cases[] = {
      {1, false, "", 11, 6},
      {2, false, "", 9, 6},
      {3, false, "", 18, 12},
      {4, false, "", 21, 10},
      {5, false, "", 17, 10},
      {6, false, "", 35, 20},
      {7, false, "", 11, 6},
      {7, false, "#select 261 1\n", 11, 6},
      {8, false, "", 16, 8},
      {9, false, "", 4, 2},
      {10, false, "", 6, 3},
      {10, false, "#set 277 400\n", 8, 4},
      {1, true, "", 3, 0},
      {2, true, "", 3, 0},
      {3, true, "", 5, 0},
      {4, true, "", 6, 0},
      {5, true, "", 6, 0},
      {6, true, "", 9, 0},
      {7, true, "", 3, 0},
      {8, true, "", 5, 0},
      {9, true, "", 1, 0},
      {10, true, "", 2, 0},
      {10, true, "#set 277 400\n", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.simple ? " Simple " : " Detail ") + c.extra);
    place(c.type, c.simple, c.extra);
    EXPECT_EQ(static_cast<int>(pieces().size()), c.lines);
    EXPECT_EQ(static_cast<int>(plinesOn("DOOR").size()), c.plines);
    EXPECT_EQ(linesOn("DOOR").size() - pieces().size(), 2u);
  }
}

TEST_F(WindowTypes, SimpleLinesOfTheSlidingAndPanedTypes) {
  place(9, true);
  EXPECT_TRUE(SameLines(pieces(), doorLines({{2400, 100, 3600, 100}})));
  place(10, true, "#set 277 400\n");
  EXPECT_TRUE(SameLines(
      pieces(), doorLines({{2400, 100, 3600, 100}, {2800, 0, 2800, 200}, {3200, 0, 3200, 200}})));
  // Type 7: the sliding sash of 300 at the start ("왼쪽") or the end ("오른쪽"), its mark there.
  place(7, true);
  EXPECT_TRUE(SameLines(
      pieces(),
      doorLines({{2400, 70, 2750, 70}, {2650, 130, 3600, 130}, {2700, -300, 2700, 500}})));
  place(7, true, "#select 261 1\n");
  EXPECT_TRUE(SameLines(
      pieces(),
      doorLines({{3250, 70, 3600, 70}, {2400, 130, 3350, 130}, {3300, -300, 3300, 500}})));
}

TEST_F(WindowTypes, WithoutSillsTheSimpleLinesStillGoOnTheWindowLayer) {
  // The cut leaves the working layer current; the window's lines go on the window layer.
  place(9, true, "#select 247 1\n");
  EXPECT_TRUE(SameLines(linesOn("DOOR"), doorLines({{2400, 100, 3600, 100}})));
  EXPECT_TRUE(linesOn("WORK").empty());
}

TEST_F(WindowTypes, TypeSevenPutsTheSlidingSashAndItsMarkOnTheChosenSide) {
  place(7, false);
  EXPECT_TRUE(SameLines({seg("DOOR", 2700, -100, 2700, 300)}, {pieces().back()}));
  place(7, false, "#select 261 1\n");
  EXPECT_TRUE(SameLines({seg("DOOR", 3300, -100, 3300, 300)}, {pieces().back()}));
}

TEST_F(WindowTypes, AGapMovesTheDetailWindowInsideWhileSimpleSpansTheOpening) {
  const std::string gap = "#click 242\n#dialog 206\n#set 235 20\n#close 1\n";
  place(9, true, gap);
  // The cut is 1240 wide round the pick.
  EXPECT_TRUE(
      SameLines(linesOn("WAL"), {seg("WAL", 0, 0, 2380, 0), seg("WAL", 3620, 0, 8000, 0),
                                 seg("WAL", 0, 200, 2380, 200), seg("WAL", 3620, 200, 8000, 200),
                                 seg("WAL", 2380, 0, 2380, 200), seg("WAL", 3620, 0, 3620, 200)}));
  EXPECT_TRUE(SameLines(pieces(), doorLines({{2380, 100, 3620, 100}})));
  place(1, false, gap);
  const auto p = plinesOn("DOOR");
  ASSERT_GE(p.size(), 2u);
  EXPECT_TRUE(p[0].points[0].distanceTo(pt(2400, 115)) < 1e-6);
  EXPECT_TRUE(p[1].points[0].distanceTo(pt(3600, 115)) < 1e-6);
}

TEST_F(WindowTypes, TheNextWindowOfTheLoopIsCutWithTheUsersFrameFlags) {
  // A wall with a finish inside; the steel box unticked: no finish return at either window,
  // though type 7 draws its steel as if the box were ticked.
  wall("FINISH", 0, -20, 8000, -20);
  wallAlongX();
  run(WindowDialog(1, 7, false, "#click 266\n") + "windowPlanDraw\n" + at(2000, -20) + "\n" +
      at(6000, -20) + "\n\n");
  for (const Seg& s : linesOn("FINISH"))
    EXPECT_NEAR(s.a.y, s.b.y, 1e-6) << s.a.x << "," << s.a.y << " " << s.b.x << "," << s.b.y;
  EXPECT_EQ(linesOn("FINISH").size(), 3u);
}

TEST_F(WindowTypes, TwoPointsInEmptySpaceDrawAFreeStandingWindow) {
  std::string out = run(WindowDialog(3, 9, true) + "windowPlanDraw\n" + at(0, 0) + "\n" +
                        at(0, 200) + "\n" + at(100, 0) + "\n\n");
  EXPECT_NE(out.find("\n열리는 방향: "), std::string::npos) << out;
  // The wall as thick as the picks are apart, the window along the direction from the first.
  EXPECT_TRUE(SameLines(lines(), {seg("DOOR", 0, 100, 1200, 100)}));
}

TEST_F(WindowTypes, TwoPointsAcrossAFinishedWallCutItAndReturnTheFinishAtTheJambs) {
  wall("FINISH", 0, -20, 8000, -20);
  wallAlongX();
  std::string out =
      run(WindowDialog(3, 1, false, "#click 242\n#dialog 206\n#set 235 20\n#close 1\n") +
          "windowPlanDraw\n" + at(3000, -100) + "\n" + at(3000, 300) + "\n2\n\n");
  EXPECT_NE(out.find("\n다음점: "), std::string::npos) << out;
  std::vector<Seg> returns;
  for (const Seg& s : linesOn("FINISH"))
    if (std::abs(s.a.x - s.b.x) < 1e-6) returns.push_back(s);
  ASSERT_EQ(returns.size(), 2u) << out;
  // Both returns stand 45 (finish 25 and gap 20) inside the opening of 1240.
  const double x0 = std::min(returns[0].a.x, returns[1].a.x) - offset;
  const double x1 = std::max(returns[0].a.x, returns[1].a.x) - offset;
  EXPECT_NEAR(x1 - x0, 1240 - 90, 1e-6);
  EXPECT_GT(count("LWPOLYLINE"), 0);
}

TEST_F(WindowTypes, ACrowdedPickKeepsToTheFaceTable) {
  for (int k = 0; k <= 24; ++k)
    wall("WAL", 0, 10.0 * k, 8000, 10.0 * k);
  run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + at(3000, 0) + "\n\n");
  EXPECT_GT(lines().size(), 25u);
}

}  // namespace
}  // namespace openingtest
