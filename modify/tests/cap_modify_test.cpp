// The cap at the end of a wall along X ending at x 0: plain and slanted ends, finishes on both
// sides or one, a double wall, and only the first six lines taken.
#include "host/db/entity_data.h"
#include "modify/tests/modify_fixture.h"

namespace modifytest {
namespace {

// Fixture for the wall cap command. The box in cap() spans x -300 to 300 and y -300 to 500, so it
// holds the wall ends near x 0 while the far ends at x -2000 stay outside. This is how a line to
// be capped differs from one that runs right through.
class CapModify : public WallModifyTest {
 protected:
  std::string cap() { return run("wallcapmodify\n" + box(-300, -300, 300, 500) + "\n"); }
  // True when a line with the ends of s carries the string "AUTOSCALE" in its extended data under
  // ASC_FINISH. The entities are read directly because a plain comparison of ends would not show
  // the mark.
  bool marked(const Seg& s) {
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      host::db::TypedValues data;
      if (id.isErased() || host::db::entget(id, data, {"ASC_FINISH"}) != host::ErrorStatus::eOk)
        continue;
      bool mark = false;
      for (const auto& v : data)
        if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") mark = true;
      const auto* start = host::db::findGroup(data, 10);
      const auto* end = host::db::findGroup(data, 11);
      // The ends may match in either order, since the direction in which the line was drawn does
      // not matter here.
      if (mark && start && end &&
          ((start->point().distanceTo(s.a) < 1e-6 && end->point().distanceTo(s.b) < 1e-6) ||
           (start->point().distanceTo(s.b) < 1e-6 && end->point().distanceTo(s.a) < 1e-6)))
        return true;
    }
    return false;
  }
};

// The cap joins the face ends where they are and does not square them off. In the second case the
// lower face ends at x 100, so the cap slants from (0, 200) to (100, 0).
TEST_F(CapModify, PlainAndSlantedEndsAreJoinedOnTheFaceLayer) {
  const struct { double lowerEnd; } cases[] = {{0}, {100}};
  for (const auto& c : cases) {
    freshDrawing();
    wall(kFace, -2000, 0, c.lowerEnd, 0);
    wall(kFace, 0, 200, -2000, 200);
    std::string out = cap();
    EXPECT_NE(out.find("\n>> Wall Cap Modify"), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(),
                          {seg(kFace, -2000, 0, c.lowerEnd, 0), seg(kFace, 0, 200, -2000, 200),
                           seg(kFace, 0, 200, c.lowerEnd, 0)},
                          1e-6))
        << c.lowerEnd;
  }
}

// Each finish runs past the cap by its own distance from the face: 220 - 200 = 20 above and 20
// below. Both therefore end at x 20, where a line on the finish layer joins them and carries the
// mark.
TEST_F(CapModify, FinishesWrapPastTheCapLine) {
  wall(kFinish, -2000, 220, 0, 220);
  wall(kFace, -2000, 200, 0, 200);
  wall(kFace, -2000, 0, 0, 0);
  wall(kFinish, -2000, -20, 0, -20);
  cap();
  const Seg across = seg(kFinish, 20, 220, 20, -20);
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFinish, -2000, 220, 20, 220), seg(kFace, -2000, 200, 0, 200),
                         seg(kFace, -2000, 0, 0, 0), seg(kFinish, -2000, -20, 20, -20),
                         seg(kFace, 0, 200, 0, 0), across},
                        1e-6));
  EXPECT_TRUE(marked(across));
}

// The finish lies 30 off the lower face, so it is extended to x 30. There is no finish on the
// other side to join it to, so the face cap is the only new line.
TEST_F(CapModify, FinishOnOneSideIsWrappedWithoutALineAcross) {
  wall(kFace, -2000, 200, 0, 200);
  wall(kFace, -2000, 0, 0, 0);
  wall(kFinish, -2000, -30, 0, -30);
  cap();
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFace, -2000, 200, 0, 200), seg(kFace, -2000, 0, 0, 0),
                         seg(kFinish, -2000, -30, 30, -30), seg(kFace, 0, 200, 0, 0)},
                        1e-6));
}

// The face ends stay at x 0 and are capped there. The inner pair is shortened by 100 and gets its
// own closing line at x -100, on the inner layer.
TEST_F(CapModify, DoubleWallInnerPairIsCutBackAndClosed) {
  wall(kFace, -2000, 200, 0, 200);
  wall(kInner, -2000, 150, 0, 150);
  wall(kInner, -2000, 50, 0, 50);
  wall(kFace, -2000, 0, 0, 0);
  cap();
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFace, -2000, 200, 0, 200), seg(kFace, -2000, 0, 0, 0),
                         seg(kInner, -2000, 150, -100, 150), seg(kInner, -2000, 50, -100, 50),
                         seg(kFace, 0, 200, 0, 0), seg(kInner, -100, 150, -100, 50)},
                        1e-6));
}

// The seventh line, at y 400, also ends inside the box but is drawn last. It must stay unchanged,
// and the cap must still join the faces at 200 and 0 as if it were not there.
TEST_F(CapModify, OnlyTheFirstSixLinesInSelectionOrderAreUsed) {
  wall(kFinish, -2000, 220, 0, 220);
  wall(kFace, -2000, 200, 0, 200);
  wall(kInner, -2000, 150, 0, 150);
  wall(kInner, -2000, 50, 0, 50);
  wall(kFace, -2000, 0, 0, 0);
  wall(kFinish, -2000, -20, 0, -20);
  wall(kFace, -2000, 400, 0, 400);  // a seventh line, past the six
  cap();
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFinish, -2000, 220, 20, 220), seg(kFace, -2000, 200, 0, 200),
                         seg(kInner, -2000, 150, -100, 150), seg(kInner, -2000, 50, -100, 50),
                         seg(kFace, -2000, 0, 0, 0), seg(kFinish, -2000, -20, 20, -20),
                         seg(kFace, -2000, 400, 0, 400), seg(kFace, 0, 200, 0, 0),
                         seg(kFinish, 20, 220, 20, -20), seg(kInner, -100, 150, -100, 50)},
                        1e-6));
}

// The line at y 100 crosses both the left and the right side of the box. It must be neither moved
// nor counted as part of the wall, so the one change is the cap between the two faces.
TEST_F(CapModify, LinesThroughTheBoxOrInsideItAreNotTaken) {
  wall(kFace, -2000, 200, 0, 200);
  wall(kFace, -2000, 0, 0, 0);
  wall(kFace, -2000, 100, 2000, 100);  // through from side to side: not a cap line
  const std::vector<Seg> before = lines();
  cap();
  std::vector<Seg> expected = before;
  expected.push_back(seg(kFace, 0, 200, 0, 0));
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6));
}

}  // namespace
}  // namespace modifytest
