// FILLET and CHAMFER: the answer sequences modules send (radius and distances set first, picks
// by point, by name with a snap, by (entity point)); lines that cross and that stop short, a
// line and an arc, parallel lines, polyline segments and whole polylines, at the origin and at
// site coordinates; the failures that leave the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "host/commands/tests/geometry_edit_harness.h"
#include "host/editor/sysvars.h"
#include "host/geom/angle.h"

namespace host::commands {
namespace {

using namespace geometry_testing;

// A polyline bulge is the tangent of a quarter of the arc's angle, so a 90 degree corner gives
// tan(22.5 degrees), about 0.4142. It goes through num so that it matches the text describeMoved
// builds.
const std::string kQuarterArcBulge = num(std::tan(geom::kPi / 8));

// Every row but the parallel one runs the command twice in one call: the first run stores the
// radius and ends, the second takes the picks. The parallel row needs no radius, since the gap of
// 20 fixes the half circle's radius at 10.
TEST(FilletCommand, AnswerSequences) {
  // The line-and-arc fillet of radius 1 worked by hand: its centre lies 1 above the line and 4
  // from the arc's centre (5,0).
  double cx = 5 - std::sqrt(15.0);
  // The two circles touch from outside, so their centres are 3 + 1 = 4 apart and the tangent point
  // lies three quarters of the way from (5,0) to (cx,1), at about (2.095,0.75).
  geom::Point2d tb{5 - 0.75 * std::sqrt(15.0), 0.75};
  // About 165.5 degrees. The arc is picked at 135 degrees, so the part from 90 up to this angle is
  // the one that stays.
  std::string tbAngle = degrees(std::atan2(tb.y, tb.x - 5));
  // Seen from the fillet's centre the tangent point lies at about -14.5 degrees; normalizing gives
  // 345.5, the end of a counterclockwise sweep that starts at 270, where the fillet touches the
  // line.
  std::string filletEnd = degrees(geom::normalizeAngle(std::atan2(tb.y - 1, tb.x - cx)));
  // The picks at (20,0) and (50,30) choose the left and upper halves to keep. With radius 10 the
  // centre is (40,10), so the lines are cut at (40,0) and (50,10).
  const std::vector<Shape> kCross = {line({0, 0}, {100, 0}), line({50, -50}, {50, 50})};
  // Between separate lines the fillet is a new ARC listed last; inside a polyline it becomes a
  // bulge between two new vertices, and a line joined to a polyline's end leaves one entity.
  runEditTable({
      {"radius 0 set first, then picks by name at their midpoints",
       {line({0, 0}, {40, 0}), line({50, 10}, {50, 60})},
       {"fillet", "r", "0", "FILLET", "mid", E(0), "mid", E(1)},
       {"LINE (0,0,0) (50,0,0)", "LINE (50,0,0) (50,60,0)"}},
      {"lines that cross, sharp",
       kCross,
       {"fillet", "r", 0.0, "fillet", EP(0, 20, 0), EP(1, 50, 30)},
       {"LINE (0,0,0) (50,0,0)", "LINE (50,0,0) (50,50,0)"}},
      {"lines that cross, radius 10",
       kCross,
       {"fillet", "r", "10", "fillet", EP(0, 20, 0), EP(1, 50, 30)},
       {"LINE (0,0,0) (40,0,0)", "LINE (50,10,0) (50,50,0)", "ARC (40,10,0) 10 270 0"}},
      {"lines that stop short, radius 10, picked by points",
       {line({0, 0}, {30, 0}), line({50, 20}, {50, 60})},
       {"fillet", "r", "10", "fillet", P(10, 0), P(50, 50)},
       {"LINE (0,0,0) (40,0,0)", "LINE (50,10,0) (50,60,0)", "ARC (40,10,0) 10 270 0"}},
      {"a line and an arc",
       {line({-10, 0}, {0, 0}), arc({5, 0}, 3, 90, 270)},
       {"fillet", "r", "1", "fillet", EP(0, -5, 0),
        EP(1, 5 - 3 / std::sqrt(2.0), 3 / std::sqrt(2.0))},
       {"LINE (-10,0,0) (" + num(cx) + ",0,0)", "ARC (5,0,0) 3 90 " + tbAngle,
        "ARC (" + num(cx) + ",1,0) 1 270 " + filletEnd}},
      {"parallel lines: a half circle at the first line's end",
       {line({0, 0}, {100, 0}), line({0, 20}, {60, 20})},
       {"fillet", EP(0, 90, 0), EP(1, 30, 20)},
       {"LINE (0,0,0) (100,0,0)", "LINE (0,20,0) (100,20,0)", "ARC (100,10,0) 10 270 90"}},
      {"two segments of a polyline",
       {lwpolyline({{{0, 0}}, {{100, 0}}, {{100, 100}}})},
       {"fillet", "r", "10", "fillet", EP(0, 50, 0), EP(0, 100, 50)},
       {"LWPOLYLINE (0,0) (90,0) b=" + kQuarterArcBulge + " (100,10) (100,100)"}},
      {"a whole polyline",
       {lwpolyline({{{0, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}}, true)},
       {"fillet", "r", "10", "fillet", "p", E(0)},
       {"LWPOLYLINE closed (10,0) (90,0) b=" + kQuarterArcBulge +
        " (100,10) (100,40) b=" + kQuarterArcBulge + " (90,50) (10,50) b=" + kQuarterArcBulge +
        " (0,40) (0,10) b=" + kQuarterArcBulge}},
      {"a whole polyline at radius 0 loses its fillets",
       {lwpolyline({{{0, 0}}, {{90, 0}, std::tan(geom::kPi / 8)}, {{100, 10}}, {{100, 100}}})},
       {"fillet", "r", "0", "fillet", "p", E(0)},
       {"LWPOLYLINE (0,0) (100,0) (100,100)"}},
      {"a polyline's end and a line join",
       {lwpolyline({{{0, 50}}, {{0, 0}}, {{40, 0}}}), line({50, 10}, {50, 60})},
       {"fillet", "r", "0", "fillet", EP(0, 20, 0), EP(1, 50, 30)},
       {"LWPOLYLINE (0,50) (0,0) (50,0) (50,60)"}},
  });
}

TEST(FilletCommand, CollinearOrUnmeetingObjectsChangeNothing) {
  // The first pair lies on one line and has no single crossing; in the second the line y = 10
  // passes 5 above the top of the arc of radius 5.
  const std::vector<std::vector<Shape>> drawings = {
      {line({0, 0}, {10, 0}), line({20, 0}, {30, 0})},
      {line({0, 10}, {10, 10}), arc({0, 0}, 5, 0, 180)}};
  for (const auto& d : drawings) {
    EditHarness h(d);
    std::vector<std::string> before = h.made();
    // One pair of picks serves both drawings: the points lie on the second drawing's objects and
    // off the first's lines, where the entity names still say what was picked.
    EXPECT_EQ(h.runScripted({"fillet", "r", "0", "fillet", EP(0, 5, 10), EP(1, 0, 5)}), RTERROR);
    EXPECT_EQ(h.made(), before);
  }
  // A second run with picks that lie on the lines checks the wording. The settings prompt is
  // matched only up to the radius, so its default value may change freely.
  EditHarness h({line({0, 0}, {10, 0}), line({20, 0}, {30, 0})});
  h.runScripted({"fillet", EP(0, 5, 0), EP(1, 25, 0)});
  EXPECT_NE(h.transcript().find("Lines are collinear."), std::string::npos);
  EXPECT_TRUE(inOrder(h.transcript(), {"Current settings: Mode = TRIM, Radius = ",
                                       "Select first object or [Polyline/Radius/Trim]: ",
                                       "Select second object: "}));
}

TEST(FilletCommand, RadiusAndTrimModeAreKept) {
  EditHarness h({line({0, 0}, {100, 0}), line({50, -50}, {50, 50})});
  // Setting the trim mode does not end the command as setting the radius does: the two picks
  // follow directly after the answer n.
  ASSERT_EQ(h.runScripted({"fillet", "r", "5", "fillet", "t", "n", EP(0, 20, 0), EP(1, 50, 30)}),
            RTNORM);
  editor::Document* doc = h.session().currentDocument();
  // The last arguments, 0 here and 1 below, differ from the expected 5 and 0, so they cannot be
  // mistaken for stored values.
  EXPECT_EQ(h.session().sysvars().getReal(doc, "FILLETRAD", 0), 5);
  EXPECT_EQ(h.session().sysvars().getShort(doc, "TRIMMODE", 1), 0);
  // No trim: the lines stay, the arc is added.
  EXPECT_EQ(h.made(),
            (std::vector<std::string>{"LINE (0,0,0) (100,0,0)", "LINE (50,-50,0) (50,50,0)",
                                      "ARC (45,5,0) 5 270 0"}));
}

// The first distance is measured along the first pick's line and the second along the other: 10
// and 20 from the corner (0,0) give the cut (10,0) to (0,20). Lines that stop short are extended
// to the cut, and a polyline corner becomes two vertices without a bulge.
TEST(ChamferCommand, AnswerSequences) {
  runEditTable({
      {"distances set first, then two point picks",
       {line({0, 0}, {100, 0}), line({0, 0}, {0, 100})},
       {"chamfer", "d", "10", "20", "chamfer", P(80, 0), P(0, 80)},
       {"LINE (10,0,0) (100,0,0)", "LINE (0,20,0) (0,100,0)", "LINE (10,0,0) (0,20,0)"}},
      {"lines that stop short",
       {line({20, 0}, {100, 0}), line({0, 30}, {0, 100})},
       {"chamfer", "d", 10.0, "", "chamfer", EP(0, 80, 0), EP(1, 0, 80)},
       {"LINE (10,0,0) (100,0,0)", "LINE (0,10,0) (0,100,0)", "LINE (10,0,0) (0,10,0)"}},
      {"two segments of a polyline",
       {lwpolyline({{{0, 0}}, {{100, 0}}, {{100, 100}}})},
       {"chamfer", "d", "10", "10", "chamfer", EP(0, 50, 0), EP(0, 100, 50)},
       {"LWPOLYLINE (0,0) (90,0) (100,10) (100,100)"}},
  });
}

// Unlike FILLET, which closes parallel lines with a half circle, CHAMFER must fail here and leave
// both lines as they were.
TEST(ChamferCommand, ParallelLinesChangeNothing) {
  EditHarness h({line({0, 0}, {100, 0}), line({0, 10}, {100, 10})});
  EXPECT_EQ(h.runScripted({"chamfer", EP(0, 50, 0), EP(1, 50, 10)}), RTERROR);
  EXPECT_EQ(h.made(),
            (std::vector<std::string>{"LINE (0,0,0) (100,0,0)", "LINE (0,10,0) (100,10,0)"}));
  EXPECT_NE(h.transcript().find("Lines are parallel."), std::string::npos);
}

}  // namespace
}  // namespace host::commands
