// The tee trim: a stem from below meeting a wall along X, joined, with either wall kept, with
// a finish on the stem's side, a double stem, and a stem entering through two sides.
#include "modify/tests/modify_fixture.h"

namespace modifytest {
namespace {

// Each test draws two long faces at y=0 and y=200 with stem faces ending between them at y=100,
// runs the trim through a box around the junction, and compares the lines left with an expected
// set. Stopping at 100 makes both outcomes visible, since a stem face has to be cut back to 0 or
// carried on to 200. The first two tests go through the dialog; the last two call the trim command
// directly.
class TeeTrim : public WallModifyTest {
 protected:
  void throughWall() {
    wall(kFace, -2000, 0, 2000, 0);
    wall(kFace, -2000, 200, 2000, 200);
  }
  // The pick follows the box, and an empty one leaves just a blank answer, so one script serves
  // cases with and without a kept wall.
  std::string tee(const std::string& dialog, const std::string& pick = "") {
    return run("wallmodifymain\n" + ModifyDialog("#click 655\n" + dialog) +
               box(-300, -300, 500, 500) + pick + "\n");
  }
};

// The pick names the wall left uncut: 0,-1500 lies on the stem and 1500,200 on the far face, both
// outside the box.
TEST_F(TeeTrim, JoinedOrWithEitherWallKept) {
  const struct {
    const char* name;
    std::string dialog, pick;
    std::vector<Seg> expected;
  } cases[] = {
      {"joined",
       "",
       "",
       {seg(kFace, 0, -2000, 0, 0), seg(kFace, 200, -2000, 200, 0), seg(kFace, -2000, 0, 0, 0),
        seg(kFace, 200, 0, 2000, 0), seg(kFace, -2000, 200, 2000, 200)}},
      {"stem kept",
       "#set 653 1\n",
       at(0, -1500) + "\n",
       {seg(kFace, 0, -2000, 0, 200), seg(kFace, 200, -2000, 200, 200), seg(kFace, -2000, 0, 0, 0),
        seg(kFace, 200, 0, 2000, 0), seg(kFace, -2000, 200, 2000, 200)}},
      {"through wall kept",
       "#set 653 1\n",
       at(1500, 200) + "\n",
       {seg(kFace, 0, -2000, 0, 0), seg(kFace, 200, -2000, 200, 0), seg(kFace, -2000, 0, 2000, 0),
        seg(kFace, -2000, 200, 2000, 200)}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    throughWall();
    wall(kFace, 0, -2000, 0, 100);
    wall(kFace, 200, 100, 200, -2000);  // drawn toward the box's outside
    std::string out = tee(c.dialog, c.pick);
    EXPECT_NE(out.find(c.pick.empty() ? "\n>> Wall Modify" : "\n절단되지 않은 벽체 선택: "),
              std::string::npos)
        << c.name << out;
    EXPECT_TRUE(SameLines(lines(), c.expected, 1e-6)) << c.name;
  }
}

// The finish at y=-20 is cut between x=0 and x=200 although the face behind it at y=0 stays whole.
TEST_F(TeeTrim, NearFinishOpensEvenWhenTheThroughWallIsKept) {
  wall(kFinish, -2000, -20, 2000, -20);
  throughWall();
  wall(kFace, 0, -2000, 0, 100);
  wall(kFace, 200, -2000, 200, 100);
  tee("#set 653 1\n", at(1500, 200) + "\n");
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFinish, -2000, -20, 0, -20), seg(kFinish, 200, -20, 2000, -20),
                         seg(kFace, -2000, 0, 2000, 0), seg(kFace, -2000, 200, 2000, 200),
                         seg(kFace, 0, -2000, 0, 0), seg(kFace, 200, -2000, 200, 0)},
                        1e-6));
}

// The inner pair ends at y=-100, 100 short of the near face, while inner and outer faces are 50
// apart, so the two distances cannot be confused.
TEST_F(TeeTrim, DoubleStemInnerPairEndsCapThicknessShortAndIsClosed) {
  throughWall();
  wall(kFace, 0, -2000, 0, 100);
  wall(kInner, 50, -2000, 50, 100);
  wall(kInner, 150, -2000, 150, 100);
  wall(kFace, 200, -2000, 200, 100);
  run("wallteetrim\n" + box(-300, -300, 500, 500) + "\n");
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFace, 0, -2000, 0, 0), seg(kFace, 200, -2000, 200, 0),
                         seg(kFace, -2000, 0, 0, 0), seg(kFace, 200, 0, 2000, 0),
                         seg(kFace, -2000, 200, 2000, 200), seg(kInner, 50, -2000, 50, -100),
                         seg(kInner, 150, -2000, 150, -100), seg(kInner, 50, -100, 150, -100)},
                        1e-6));
}

// The second wall, at y=100, enters through the box's left side. Tolerance 0 demands that a
// refusal leaves the ends exactly as drawn.
TEST_F(TeeTrim, StemEnteringThroughTwoSidesIsRefused) {
  throughWall();
  wall(kFace, 0, -2000, 0, 100);
  wall(kFace, -2000, 100, 100, 100);
  const std::vector<Seg> before = lines();
  std::string out = run("wallteetrim\n" + box(-300, -300, 500, 500) + "\n");
  EXPECT_NE(out.find(kWrongWalls), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), before, 0));
}

}  // namespace
}  // namespace modifytest
