// The pair closing the door and the window share keeps each kind's own drawing: with end cap 3
// the door draws the inner pair's closing lines from the second face, the window from the first,
// and the finish return takes the second jamb corner when both lie as near.
#include "openings/wall_face_cut.h"

#include <cmath>

#include "host/db/object_id.h"
#include "openings/tests/door_fixture.h"
#include "openings/tests/opening_fixture.h"
#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

using host::geom::Point3d;
using qv::openings::FacePair;
using qv::openings::WallFaceTable;

class WallFaceCut : public OpeningTest {
 protected:
  // The inner pair along X from 0 to 3000 at y 50 and 150, crossed at x 1000.
  WallFaceTable innerPair() {
    WallFaceTable t;
    for (double y : {50.0, 150.0}) {
      auto& r = t[t.count++];
      r.start = pt(0, y);
      r.end = pt(3000, y);
      r.cross = pt(1000, y);
      r.name = wall("WAL", 0, y, 3000, y);
    }
    return t;
  }
};

// The lines across a wall along X on the layer, as drawn.
std::vector<Seg> across(qvtest::DrawingTest& t, const std::string& layer) {
  std::vector<Seg> out;
  for (const Seg& s : t.linesOn(layer))
    if (std::abs(s.a.x - s.b.x) < 1e-9) out.push_back(s);
  return out;
}

// Each line runs from y0 to y1.
void expectRunning(const std::vector<Seg>& lines, double y0, double y1) {
  ASSERT_EQ(lines.size(), 2u);
  for (const Seg& s : lines) {
    EXPECT_NEAR(s.a.y, y0, 1e-9);
    EXPECT_NEAR(s.b.y, y1, 1e-9);
  }
}

TEST_F(WallFaceCut, EndCapThreeDrawsTheClosingLinesTheWayEachKindDoes) {
  struct Case {
    bool fromSecond;
    double y0, y1;  // the closing lines' start and end
  } cases[] = {{true, 150, 50}, {false, 50, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromSecond);
    freshDrawing();
    WallFaceTable t = innerPair();
    qv::openings::closeInnerFacePair(t, FacePair{0, 1}, {0, 900}, 3, "WAL", c.fromSecond);
    const std::vector<Seg> lines = across(*this, "WAL");
    expectRunning(lines, c.y0, c.y1);
    EXPECT_TRUE(SameLines(lines, {seg("WAL", 900, 50, 900, 150), seg("WAL", 2000, 50, 2000, 150)}));
  }
}

class DoorInnerPair : public DoorTest {};

TEST_F(DoorInnerPair, EndCapThreeClosesFromTheFarInnerFace) {
  for (double y : {0, 50, 150, 200})
    wall(y == 0 || y == 200 ? "WAL" : "WALL-SPACE", -2000, y, 4000, y);
  run(DoorDialog(0, true, "#click 1074\n#dialog 166\n#click 1103\n#close 1\n") + "doorPlanDraw\n" +
      at(500, 0) + "\n\n");
  expectRunning(across(*this, "WALL-SPACE"), 150, 50);
}

class WindowInnerPair : public WindowTest {};

TEST_F(WindowInnerPair, EndCapThreeClosesFromTheNearInnerFace) {
  for (double y : {0, 80, 120, 200})
    wall(y == 0 || y == 200 ? "WAL" : "WALL-SPACE", 0, y, 8000, y);
  run(WindowDialog(1, 9, true, "#click 242\n#dialog 206\n#click 272\n#close 1\n") +
      "windowPlanDraw\n" + at(3000, 0) + "\n\n");
  expectRunning(across(*this, "WALL-SPACE"), 80, 120);
}

TEST(WallFaceCutFoot, TheFirstCornerWinsOnlyWhenStrictlyNearer) {
  const Point3d s(0, 0, 0), e(10, 0, 0);
  const auto nearer = qv::openings::nearerJambFoot(s, e, {2, 5, 0}, {3, -1, 0});
  EXPECT_TRUE(nearer.first);
  EXPECT_TRUE(nearer.foot.distanceTo({2, 0, 0}) < 1e-12);
  const auto tie = qv::openings::nearerJambFoot(s, e, {3, 5, 0}, {3, -5, 0});
  EXPECT_FALSE(tie.first);
  EXPECT_TRUE(tie.foot.distanceTo({3, 0, 0}) < 1e-12);
}

}  // namespace
}  // namespace openingtest
