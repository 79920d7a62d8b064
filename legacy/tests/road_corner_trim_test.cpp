// The road corner trim must cut each corner by the distance its angle and street classes give,
// refuse corners it cannot cut without touching the lines, and reopen its dialog, reset, after
// each corner.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "legacy/roadtrim/road_corner_trim.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/engine_points.h"

namespace legacytest {
namespace {

using host::geom::Point3d;
using qvtest::Seg;

using RoadCornerTrim = LegacyTest;

// A line of 3000 whose direction toward the corner (5000, 5000) is `degrees`.
void towardCorner(double degrees, Point3d& far, Point3d& corner) {
  // The unit vector (cos a, sin a) points from far to corner, so far lies 3000 back along it. For
  // 0 degrees far is (2000, 5000); for 270 it is (5000, 8000), directly above the corner.
  const double a = degrees * std::numbers::pi / 180;
  corner = Point3d(5000, 5000, 0);
  far = Point3d(5000 - 3000 * std::cos(a), 5000 - 3000 * std::sin(a), 0);
}

TEST_F(RoadCornerTrim, CornerAnglesAndCutDistances) {
  struct Case {
    double first, second;   // directions toward the corner
    bool firstEndAtCorner;  // else the line is given from the corner outward
    double angle;
  };
  // In each row the two directions differ by more than 180, so the expected angle is 360 minus the
  // difference: 270 gives 90, 340 gives 20 and 240 gives 120. A plain subtraction would fail all
  // three.
  for (Case c : {Case{0, 270, true, 90}, Case{10, 350, false, 20}, Case{100, 340, true, 120}}) {
    Point3d p, q, r, s;
    towardCorner(c.first, p, q);
    towardCorner(c.second, r, s);
    // Swapping puts the shared corner first in one line and last in the other, so the angle must
    // not depend on the order in which a line's ends are given.
    if (!c.firstEndAtCorner) std::swap(p, q);
    EXPECT_NEAR(qv::legacy::RoadCornerAngle(p, q, r, s), c.angle, 1e-9)
        << c.first << " " << c.second;
  }
  qv::legacy::RoadCornerState& state = qv::legacy::roadCornerState();
  struct Cut {
    double angle;
    const char *a, *b;
    double distance;
    const char* said;
  };
  // At 90 degrees two "0" streets give 2000 and two "1" streets 3000. Below 90 the cut grows, and
  // 89.9 against 90 pins that boundary: the same two "1" streets now give 4000. The last two rows
  // are refusals, which return 0 and print a message.
  for (Cut c : {Cut{90, "0", "0", 2000, ""}, Cut{90, "1", "1", 3000, ""},
                Cut{89.9, "1", "1", 4000, ""}, Cut{60, "0", "1", 3000, ""},
                Cut{60, "1", "1", 4000, ""}, Cut{0.1, "1", "1", 0, "교차점이 없습니다."},
                Cut{120, "0", "0", 0, "\n<*ERROR*> 각도가 120보다 클 수는 없습니다."}}) {
    state.streetA = c.a;
    state.streetB = c.b;
    host.takeOutput();
    EXPECT_EQ(qv::legacy::CornerCutDistance(c.angle), c.distance) << c.angle;
    EXPECT_NE(host.takeOutput().find(c.said), std::string::npos) << c.angle;
  }
}

TEST_F(RoadCornerTrim, LinesMeetingWhereNoCoordinateIsPositiveStillMakeACorner) {
  Point3d p(-3000, 0, 0), q(0, 0, 0), r(0, -3000, 0), s(0, 0, 0);
  EXPECT_NEAR(qv::legacy::RoadCornerAngle(p, q, r, s), 90, 1e-9);
  Point3d a(0, 0, 0), b(1000, 0, 0), c(0, 10, 0), d(1000, 10, 0);
  host.takeOutput();
  EXPECT_EQ(qv::legacy::RoadCornerAngle(a, b, c, d), 0);
  EXPECT_NE(host.takeOutput().find("\n<*ERROR*> 두개의 선이 평행합니다."), std::string::npos);
  EXPECT_FALSE(qv::legacy::IsAnyCoordPositive(Point3d(0, -1, 0)));
  // Zero does not count as positive, but a positive z alone is enough.
  EXPECT_TRUE(qv::legacy::IsAnyCoordPositive(Point3d(-5, -1, 0.5)));
}

TEST_F(RoadCornerTrim, TwoWideStreetsAtARightAngleAreCutBack3000AndJoined) {
  fixtureLine("ROAD", 1000, 5000, 11000, 5000);
  fixtureLine("ROAD", 1000, 5000, 1000, 15000);
  // The second corner's dialog is accepted untouched: both classes are "0" again, a cut of 2000.
  fixtureLine("ROAD", 20000, 5000, 30000, 5000);
  fixtureLine("ROAD", 20000, 5000, 20000, 15000);
  // Dialog replies are queued ahead of the command, one block for each opening. The first turns
  // both streets to "1", the second accepts the reset values, and the cancel ends the loop. The
  // four picks are used two to a corner.
  const std::string said =
      run("#dialog width\n#click AStrWid1\n#click BStrWid1\n#close ok\n"
          "#dialog width\n#close ok\n#dialog width\n#close cancel\n"
          "(c:rct)\n6000,5000\n1000,10000\n25000,5000\n20000,10000\n");
  EXPECT_NE(said.find("\n>> Road Coner Trim"), std::string::npos) << said;
  // The first corner (1000, 5000) moves 3000 along each line, to x 4000 and y 8000; the second
  // (20000, 5000) moves 2000, to x 22000 and y 7000. The third and sixth entries are the joining
  // lines.
  EXPECT_TRUE(qvtest::SameLines(linesOn("ROAD"), {{"ROAD", {4000, 5000, 0}, {11000, 5000, 0}},
                                                  {"ROAD", {1000, 8000, 0}, {1000, 15000, 0}},
                                                  {"ROAD", {4000, 5000, 0}, {1000, 8000, 0}},
                                                  {"ROAD", {22000, 5000, 0}, {30000, 5000, 0}},
                                                  {"ROAD", {20000, 7000, 0}, {20000, 15000, 0}},
                                                  {"ROAD", {22000, 5000, 0}, {20000, 7000, 0}}}));
}

TEST_F(RoadCornerTrim, ALineShorterThanTheCutIsRefusedUncut) {
  // This line is 1500 long, less than the 2000 cut for two "0" streets at 90 degrees. The other is
  // long enough, yet must stay whole too.
  fixtureLine("ROAD", 1000, 5000, 2500, 5000);
  fixtureLine("ROAD", 1000, 5000, 1000, 15000);
  const std::string said = run("#dialog width\n#close ok\n(c:rct)\n2000,5000\n1000,10000\n");
  EXPECT_NE(said.find("\n<*ERROR*> 거리가 너무 짧습니다."), std::string::npos) << said;
  EXPECT_EQ(linesOn("ROAD").size(), 2u);
  // Counting across all layers also catches a joining line drawn somewhere other than ROAD.
  EXPECT_EQ(count("LINE"), 2);
}

TEST_F(RoadCornerTrim, APickedCircleIsRefusedAndTheDialogOpensAgain) {
  run("circle\n0,0\n500\n");
  // The pick at 500,0 lies on the circle. The second dialog reply answers the reopening after the
  // refusal, and its cancel ends the tool.
  const std::string said =
      run("#dialog width\n#close ok\n#dialog width\n#close cancel\n(c:rct)\n500,0\n");
  EXPECT_NE(said.find("\n<*ERROR*> 선만 선택하세요."), std::string::npos) << said;
}

TEST_F(RoadCornerTrim, AMissingDialogFileIsReportedAndEndsTheTool) {
  // The file is removed before the command runs, so no dialog opens and the script needs no dialog
  // replies.
  std::filesystem::remove(install.lisp() / "width.dcl");
  const std::string said = run("(c:rct)\n");
  EXPECT_NE(said.find("Unable to initialize dialogue box called width.dcl\n"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace legacytest
