// The cross trim through the headless host: plain, finished and double walls crossing, the
// kept wall picked, and the boxes it refuses without changing anything.
#include <cmath>

#include "modify/tests/modify_fixture.h"

namespace modifytest {
namespace {

// Crosses a wall along Y with the one from plainWall2() and runs the trim with a box around the
// crossing. The expected drawing is put together from opened() for lines along Y and wall2Opened()
// for the two faces along X, flattened by join(). The lines reach 2000 either way, far outside the
// box, so a cut splits a line into two pieces with their outer ends unchanged.
class CrossTrim : public WallModifyTest {
 protected:
  // Wall 2: two faces along X at y 0 and 200.
  void plainWall2() {
    wall(kFace, -2000, 0, 2000, 0);
    wall(kFace, -2000, 200, 2000, 200);
  }
  // A line along Y at x, with the gap between wall 2's faces taken out: it stops at y 0 and
  // resumes at y 200.
  std::vector<Seg> opened(const char* layer, double x) {
    return {seg(layer, x, -2000, x, 0), seg(layer, x, 200, x, 2000)};
  }
  // Both faces of wall 2 with the same gap, from and to being the x where they stop and resume.
  std::vector<Seg> wall2Opened(double from, double to) {
    return {seg(kFace, -2000, 0, from, 0), seg(kFace, to, 0, 2000, 0),
            seg(kFace, -2000, 200, from, 200), seg(kFace, to, 200, 2000, 200)};
  }
  static std::vector<Seg> join(std::vector<std::vector<Seg>> parts) {
    std::vector<Seg> all;
    for (auto& p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(CrossTrim, PlainWallsBecomeACleanCross) {
  for (double site : {0.0, 1e7}) {
    // Set before anything is drawn, because the drawing, the box and the expected segments must
    // share one offset. The far site gets the wider tolerance, since large coordinates leave fewer
    // digits for the fraction.
    offset = site;
    freshDrawing();
    wall(kFace, 0, -2000, 0, 2000);
    // Drawn downwards, against the first face, so the result may not depend on the two having the
    // same direction.
    wall(kFace, 200, 2000, 200, -2000);
    plainWall2();
    std::string out = run("wallcrosstrim\n" + box(-300, -300, 500, 500) + "\n");
    EXPECT_NE(out.find("\n>> Wall Cross Trim"), std::string::npos) << out;
    EXPECT_NE(out.find("\n시작점: "), std::string::npos) << out;
    EXPECT_NE(out.find("\n다음점: "), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(),
                          join({opened(kFace, 0), opened(kFace, 200), wall2Opened(0, 200)}),
                          site ? 1e-4 : 1e-6))
        << "site " << site;
  }
}

TEST_F(CrossTrim, FinishesStopAtTheOtherWallAndItsFacesRunThroughTheFinishZone) {
  wall(kFinish, -20, -2000, -20, 2000);
  wall(kFace, 0, -2000, 0, 2000);
  wall(kFace, 200, -2000, 200, 2000);
  wall(kFinish, 220, -2000, 220, 2000);
  plainWall2();
  run("wallcrosstrim\n" + box(-300, -300, 500, 500) + "\n");
  // The finishes at x -20 and 220 are cut at y 0 and 200 just like the faces. Wall 2 opens from 0
  // to 200 and not from -20 to 220, so its faces cross the finish strips and end at wall 1's
  // faces.
  EXPECT_TRUE(SameLines(lines(),
                        join({opened(kFinish, -20), opened(kFace, 0), opened(kFace, 200),
                              opened(kFinish, 220), wall2Opened(0, 200)}),
                        1e-6));
}

TEST_F(CrossTrim, DoubleWallInnerPairIsSetBackAndClosed) {
  wall(kFace, 0, -2000, 0, 2000);
  wall(kInner, 50, -2000, 50, 2000);
  wall(kInner, 150, -2000, 150, 2000);
  wall(kFace, 200, -2000, 200, 2000);
  plainWall2();
  run("wallcrosstrim\n" + box(-300, -300, 500, 500) + "\n");
  // The inner lines stop 100 beyond wall 2's faces, at y -100 and 300, and a short line from x 50
  // to 150 closes the pair at both places.
  EXPECT_TRUE(SameLines(lines(),
                        join({opened(kFace, 0),
                              opened(kFace, 200),
                              wall2Opened(0, 200),
                              {seg(kInner, 50, -2000, 50, -100), seg(kInner, 50, 300, 50, 2000),
                               seg(kInner, 150, -2000, 150, -100), seg(kInner, 150, 300, 150, 2000),
                               seg(kInner, 50, -100, 150, -100), seg(kInner, 50, 300, 150, 300)}}),
                        1e-6));
}

TEST_F(CrossTrim, KeptWallPickedWithTheOptionRunsThrough) {
  wall(kFace, 0, -2000, 0, 2000);
  wall(kFace, 200, -2000, 200, 2000);
  plainWall2();
  // The pick at (0, 1500) is on wall 1 above the box; the empty line after it ends the picking.
  // Wall 1 then stays in one piece and wall 2 alone is opened.
  std::string out = run("wallmodifymain\n" + ModifyDialog("#click 654\n#set 653 1\n") +
                        box(-300, -300, 500, 500) + at(0, 1500) + "\n\n");
  EXPECT_NE(out.find("\n>> Wall Modify"), std::string::npos) << out;
  EXPECT_NE(out.find("\n절단하지 않을 벽체 선택: "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(),
                        join({{seg(kFace, 0, -2000, 0, 2000), seg(kFace, 200, -2000, 200, 2000)},
                              wall2Opened(0, 200)}),
                        1e-6));
}

// Lines of one wall whose directions lie on either side of a whole radian are one wall.
TEST_F(CrossTrim, PickNearAWholeRadianGoesToTheNearerWall) {
  // The angles differ by 2e-7 radian, yet cut to whole numbers they are 1 and 0, so grouping by
  // whole radian would split this wall in two.
  const double steep = 1.0000001, picked = 0.9999999;
  // The line passes through (x0, 0) at the given angle; at y 2000 it has moved sideways by 2000 /
  // tan(angle), about 1284 here.
  auto slanted = [&](double x0, double angle) {
    const double dx = 2000 / std::tan(angle);
    return seg(kFace, x0 - dx, -2000, x0 + dx, 2000);
  };
  const Seg first = slanted(0, steep), second = slanted(300, picked);
  // The segments already include the offset that wall() adds, so it is taken off first.
  for (const Seg& s : {first, second})
    wall(s.layer, s.a.x - offset, s.a.y - offset, s.b.x - offset, s.b.y - offset);
  plainWall2();
  const double y = 1000;
  run("wallmodifymain\n" + ModifyDialog("#set 653 1\n") + box(-500, -400, 800, 600) +
      at(300 + y / std::tan(picked), y) + "\n\n");
  // The lines lean, so wall 2's faces open at different places: from 0 to 300 at y 0, and from
  // about 128 to 428 at y 200.
  const double x0Top = 200 / std::tan(steep), x1Top = 300 + 200 / std::tan(picked);
  EXPECT_TRUE(SameLines(lines(),
                        {first, second, seg(kFace, -2000, 0, 0, 0), seg(kFace, 300, 0, 2000, 0),
                         seg(kFace, -2000, 200, x0Top, 200), seg(kFace, x1Top, 200, 2000, 200)},
                        1e-6));
}

// The tee's lines end at y 100 and so cross just one side of the box. The two cases with finishes
// leave wall 1 a single face, and centre lines do not count as wall lines.
TEST_F(CrossTrim, RefusedBoxesChangeNothing) {
  const Seg wall2a = seg(kFace, -2000, 0, 2000, 0), wall2b = seg(kFace, -2000, 200, 2000, 200);
  const struct {
    const char* name;
    std::vector<Seg> walls;
  } cases[] = {
      {"empty box", {}},
      {"tee picked as a cross",
       {seg(kFace, 0, -2000, 0, 100), seg(kFace, 200, -2000, 200, 100), wall2a, wall2b}},
      {"two-line wall with a finish",
       {seg(kFinish, 0, -2000, 0, 2000), seg(kFace, 200, -2000, 200, 2000), wall2a, wall2b}},
      {"three-line wall with finishes both sides",
       {seg(kFinish, -20, -2000, -20, 2000), seg(kFace, 100, -2000, 100, 2000),
        seg(kFinish, 220, -2000, 220, 2000), wall2a, wall2b}},
      {"centre lines only", {seg("CEN", 100, -2000, 100, 2000), seg("CEN", -2000, 100, 2000, 100)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    for (const Seg& s : c.walls)
      wall(s.layer, s.a.x, s.a.y, s.b.x, s.b.y);
    const std::vector<Seg> before = lines();
    std::string out = run("wallcrosstrim\n" + box(-300, -300, 500, 500) + "\n");
    // An empty box reports the failed selection first and the wrong walls directly after it;
    // searching for the joined text checks that order as well.
    const std::string expected =
        c.walls.empty() ? "\n<*ERROR*> 선택된 엔티티가 없습니다." + std::string(kWrongWalls)
                        : std::string(kWrongWalls);
    EXPECT_NE(out.find(expected), std::string::npos) << c.name << out;
    EXPECT_TRUE(SameLines(lines(), before, 0)) << c.name;
  }
}

TEST_F(CrossTrim, ShortLeftoversInsideTheBoxAreErasedFirst) {
  wall(kFace, 0, -2000, 0, 2000);
  wall(kFace, 200, -2000, 200, 2000);
  plainWall2();
  // Three short pieces on the finish, inner and face layers lie wholly within the box and must go.
  // The centre line is also wholly inside, but its layer is not a wall layer, so it stays uncut.
  wall(kFinish, 20, 20, 80, 20);
  wall(kInner, 100, 50, 100, 150);
  wall(kFace, 150, 100, 180, 100);
  wall("CEN", 100, -100, 100, 300);
  run("wallcrosstrim\n" + box(-300, -300, 500, 500) + "\n");
  EXPECT_TRUE(SameLines(lines(),
                        join({opened(kFace, 0),
                              opened(kFace, 200),
                              wall2Opened(0, 200),
                              {seg("CEN", 100, -100, 100, 300)}}),
                        1e-6));
}

}  // namespace
}  // namespace modifytest
