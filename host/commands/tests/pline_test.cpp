// PLINE: the answer sequences modules send (widths, half-widths, arc mode with its options,
// Length, Close, Undo), typed and as scripted calls; a refused answer drops the polyline.
#include <gtest/gtest.h>

#include "host/commands/tests/draw_test_harness.h"

namespace host::commands {
namespace {

using geom::Point3d;
using testing::DrawHarness;
using testing::Pt;
using testing::runTable;

// Each row gives a name, the answers and the expected entity text. In that text b= is a vertex's
// bulge and w= the width of the segment leaving it, written start/end when the two differ. Zero
// values are left out, so a row without w= also states that the width is 0. An empty answer is
// Enter, which ends the polyline.
TEST(PlineCommand, StraightSequences) {
  // A new width starts at its start value and goes on at its end value. In the half-width row, 1
  // and 0.5 are doubled to w=2/1 on the first vertex, and the last vertex then carries w=1, the
  // width the next segment would have had. Enter at the end-width question repeats the start
  // width, as the row with 0.5 shows.
  runTable({
      {"open", {"pline", Pt(0, 0), Pt(10, 0), Pt(10, 5), ""}, {"LWPOLYLINE (0,0) (10,0) (10,5)"}},
      {"closed",
       {"PLINE", Pt(0, 0), Pt(10, 0), Pt(10, 5), Pt(0, 5), "c"},
       {"LWPOLYLINE closed (0,0) (10,0) (10,5) (0,5)"}},
      {"global close",
       {"_.pline", Pt(0, 0), Pt(4, 0), Pt(4, 4), Pt(0, 4), "_c"},
       {"LWPOLYLINE closed (0,0) (4,0) (4,4) (0,4)"}},
      {"arrow: start width 0, end width m",
       {"pline", Pt(0, 0), "w", "0.0", 2.0, Pt(5, 0), "w", "0.0", "0.0", Pt(20, 0), ""},
       {"LWPOLYLINE (0,0) w=0/2 (5,0) (20,0)"}},
      {"width then Enter keeps it for the end",
       {"pline", Pt(0, 0), "w", "0", "", Pt(1, 0), Pt(2, 0), ""},
       {"LWPOLYLINE (0,0) (1,0) (2,0)"}},
      {"wide segment goes on",
       {"_.pline", Pt(0, 0), "_w", 0.5, "", Pt(3, 0), Pt(3, 3), ""},
       {"LWPOLYLINE (0,0) w=0.5 (3,0) w=0.5 (3,3) w=0.5"}},
      {"widths as text, one segment",
       {"pline", Pt(0, 0), "w", "0.0", "0.0", Pt(5, 0), ""},
       {"LWPOLYLINE (0,0) (5,0)"}},
      {"integer widths",
       {"pline", Pt(0, 0), "w", 0, 0, Pt(1, 0), Pt(2, 1), Pt(3, 0), ""},
       {"LWPOLYLINE (0,0) (1,0) (2,1) (3,0)"}},
      {"half-width",
       {"pline", Pt(0, 0), "h", "1", "0.5", Pt(10, 0), ""},
       {"LWPOLYLINE (0,0) w=2/1 (10,0) w=1"}},
      {"length along the last segment",
       {"pline", Pt(0, 0), Pt(10, 0), "l", "5", ""},
       {"LWPOLYLINE (0,0) (10,0) (15,0)"}},
      {"undo",
       {"pline", Pt(0, 0), Pt(10, 0), Pt(10, 10), "u", Pt(0, 10), ""},
       {"LWPOLYLINE (0,0) (10,0) (0,10)"}},
  });
}

// A bulge is the tangent of a quarter of the included angle, positive when the arc runs
// counterclockwise. So a half circle gives 1, a quarter gives 0.414214, and the clockwise quarter
// of -90 gives -0.414214.
TEST(PlineCommand, ArcSequences) {
  // With a centre, the start point fixes the radius and the end answer only a direction: from
  // (10,0) about (0,0), the answer (0,3) ends the arc at (0,10). A chord of 10 on that radius of
  // 10 spans 60 degrees, so it ends at (5,8.660254) with bulge tan 15 = 0.267949. In "l", "l", "5"
  // the first l leaves arc mode and the second asks for Length.
  runTable({
      {"arc by second point",
       {"pline", Pt(0, 0), Pt(10, 0), "a", "s", Pt(15, 5), Pt(10, 10), ""},
       {"LWPOLYLINE (0,0) (10,0) b=1 (10,10)"}},
      {"arc by second point from the start point",
       {"pline", Pt(0, 0), "a", "s", Pt(5, 5), Pt(10, 0), ""},
       {"LWPOLYLINE (0,0) b=-1 (10,0)"}},
      {"stadium: tangent arcs and lines",
       {"_.pline", Pt(-1, -1), "_w", 0.0, "", Pt(1, -1), "_a", Pt(1, 1), "_l", Pt(-1, 1), "_a",
        Pt(-1, -1), ""},
       {"LWPOLYLINE (-1,-1) (1,-1) b=1 (1,1) (-1,1) b=1 (-1,-1)"}},
      {"rounded end closed by a line",
       {"pline", Pt(0, 0), Pt(10, 0), "a", Pt(10, 4), "l", Pt(0, 4), "c"},
       {"LWPOLYLINE closed (0,0) (10,0) b=1 (10,4) (0,4)"}},
      {"closed by an arc",
       {"pline", Pt(0, 0), Pt(10, 0), "a", Pt(10, 4), "l", Pt(0, 4), "a", "cl"},
       {"LWPOLYLINE closed (0,0) (10,0) b=1 (10,4) (0,4) b=1"}},
      {"centre and end on its ray",
       {"pline", Pt(10, 0), "a", "ce", Pt(0, 0), Pt(0, 3), ""},
       {"LWPOLYLINE (10,0) b=0.414214 (0,10)"}},
      {"centre and included angle",
       {"pline", Pt(10, 0), "a", "ce", Pt(0, 0), "a", "-90", ""},
       {"LWPOLYLINE (10,0) b=-0.414214 (0,-10)"}},
      {"centre and chord",
       {"pline", Pt(10, 0), "a", "ce", Pt(0, 0), "l", "10", ""},
       {"LWPOLYLINE (10,0) b=0.267949 (5,8.660254)"}},
      {"angle and end",
       {"pline", Pt(0, 0), "a", "a", "180", Pt(10, 0), ""},
       {"LWPOLYLINE (0,0) b=1 (10,0)"}},
      {"radius and end",
       {"pline", Pt(0, 0), "a", "r", "5", Pt(10, 0), ""},
       {"LWPOLYLINE (0,0) b=1 (10,0)"}},
      {"direction and end",
       {"pline", Pt(0, 0), "a", "d", "90", Pt(10, 0), ""},
       {"LWPOLYLINE (0,0) b=-1 (10,0)"}},
      {"length after an arc follows its end tangent",
       {"pline", Pt(0, 0), Pt(10, 0), "a", Pt(10, 10), "l", "l", "5", ""},
       {"LWPOLYLINE (0,0) (10,0) b=1 (10,10) (5,10)"}},
      {"width inside arc mode",
       {"pline", Pt(0, 0), "a", "w", "1", "", Pt(0, 10), ""},
       {"LWPOLYLINE (0,0) b=1 w=1 (0,10) w=1"}},
  });
}

// The filled circle mark of a section: quarters of the outline (radius 2R) drawn with width 0,
// and two opposite quarters filled by arcs of radius R and width 2R.
TEST(PlineCommand, FilledCircleMark) {
  const Point3d g(0, 0);
  const double r = 1;
  // Widths are answered at the arc prompt, and "_l" then goes back to lines. A width of 2 on an
  // arc of radius 1 reaches from radius 0 to radius 2, which fills the quarter. The final end
  // point (2,0) only gives the ray from the centre, so the vertex lands at (1,0), on the radius of
  // 1.
  std::vector<testing::Answer> answers{
      "_.pline", Pt(0, 0),  "_w",      "0.0",    "",       Pt(2, 0),  "_a",     "_ce",     g,
      Pt(0, 2),  "_l",      Pt(0, 0),  Pt(0, 1), "_w",     2 * r,     "",       "_a",      "_ce",
      g,         Pt(-1, 0), "_w",      "0.0",    "",       "_l",      Pt(0, 0), Pt(-2, 0), "_a",
      "_ce",     g,         Pt(0, -2), "_l",     Pt(0, 0), Pt(0, -1), "_w",     2 * r,     "",
      "_a",      "_ce",     g,         Pt(2, 0), ""};
  runTable({{"filled circle mark",
             answers,
             {"LWPOLYLINE (0,0) (2,0) b=0.414214 (0,2) (0,0) (0,1) b=0.414214 w=2 (-1,0) (0,0) "
              "(-2,0) b=0.414214 (0,-2) (0,0) (0,-1) b=0.414214 w=2 (1,0) w=2"}}});
}

TEST(PlineCommand, PromptsAndRefusals) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"pline", "0,0", "1,0", "a", "2,1", ""}));
  // Close is offered only once a segment exists, so the first next-point prompt lacks it and the
  // second has it.
  EXPECT_TRUE(testing::inOrder(
      h.transcript(),
      {"Specify start point: ", "Current line-width is 0.0000",
       "Specify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
       "Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: ",
       "Specify endpoint of arc or\n"
       "[Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: "}));

  // The three refusals are a negative width, a word where the centre point is due, and a chord
  // that cannot fit: centre (5,0) and start (10,0) give a radius of 5, so no chord can exceed 10,
  // and 30 is asked.
  for (std::vector<testing::Answer> answers :
       {std::vector<testing::Answer>{"pline", Pt(0, 0), Pt(10, 0), "w", "-1"},
        std::vector<testing::Answer>{"pline", Pt(0, 0), Pt(10, 0), "a", "ce", "here"},
        std::vector<testing::Answer>{"pline", Pt(0, 0), Pt(10, 0), "a", "ce", Pt(5, 0), "l",
                                     "30"}}) {
    DrawHarness s;
    EXPECT_EQ(s.runScripted(answers), RTERROR);
    // A segment from (0,0) to (10,0) was already given in each case, so an empty drawing shows
    // that the accepted part is dropped too.
    EXPECT_TRUE(s.made().empty());
  }
}

}  // namespace
}  // namespace host::commands
