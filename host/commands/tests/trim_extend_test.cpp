// TRIM and EXTEND: the answer sequences modules send, cutting and boundary edges by name, by
// pick and by Enter for all, objects by pick point and by (entity point); lines, arcs, circles
// and both kinds of polylines, at the origin and at site coordinates.
#include <gtest/gtest.h>

#include "host/commands/tests/geometry_edit_harness.h"
#include "host/geom/angle.h"

namespace host::commands {
namespace {

using namespace geometry_testing;

// The bulge of a 90 degree arc, the tangent of a quarter of its angle: tan(22.5 degrees), about
// 0.414. It is what remains in the polyline rows, from (50,100) round (50,50) to (0,50).
const double kQuarterBulge = std::tan(geom::kPi / 8);

// A horizontal line crossed by two verticals.
const std::vector<Shape> kCrossed = {line({0, 0}, {100, 0}), line({30, -10}, {30, 10}),
                                     line({70, -10}, {70, 10})};
// The order is part of the expectation: the piece before the cut stays in the trimmed line's
// place, and the piece beyond it comes after the two verticals as a new entity.
const std::vector<std::string> kCutBetween = {"LINE (0,0,0) (30,0,0)", "LINE (30,-10,0) (30,10,0)",
                                              "LINE (70,-10,0) (70,10,0)",
                                              "LINE (70,0,0) (100,0,0)"};

// The first empty answer closes the cutting edges and the last one ends the command; an empty
// answer in place of any edge takes them all. E names an entity by its index in the row's shapes,
// EP adds a pick point to it, and P is a point alone.
TEST(TrimCommand, AnswerSequences) {
  // The pick chooses the piece that goes. A circle cut at 0 and 180 and picked at its top keeps
  // the lower half, 180 to 0 counterclockwise. An entity name alone counts as a pick near the
  // middle: 50 lies before the edge at 80, so 0..80 goes. The closed polyline loses its right side
  // and becomes one open polyline, running from one cut through the old closing point to the
  // other. In the row about a cut edge, the second pick needs the crossing at (80,0), which is by
  // then the start of the new piece.
  runEditTable({
      {"pick between two cutting edges",
       kCrossed,
       {"trim", E(1), E(2), "", EP(0, 50, 0), ""},
       kCutBetween},
      {"edges and objects as points",
       kCrossed,
       {"trim", P(30, 5), P(70, 5), "", P(50, 0), ""},
       kCutBetween},
      {"TRIM, Enter for all edges", kCrossed, {"TRIM", "", EP(0, 50, 0), ""}, kCutBetween},
      {"_.trim, the end beyond one edge",
       kCrossed,
       {"_.trim", E(1), "", EP(0, 10, 0), ""},
       {"LINE (30,0,0) (100,0,0)", "LINE (30,-10,0) (30,10,0)", "LINE (70,-10,0) (70,10,0)"}},
      {"entity name alone: cut near its middle",
       {line({0, 0}, {100, 0}), line({80, -10}, {80, 10})},
       {"trim", E(1), "", E(0), ""},
       {"LINE (80,0,0) (100,0,0)", "LINE (80,-10,0) (80,10,0)"}},
      {"a trimmed circle becomes an arc",
       {line({-20, 0}, {20, 0}), circle({0, 0}, 10)},
       {"TRIM", E(0), "", EP(1, 0, 10), ""},
       {"LINE (-20,0,0) (20,0,0)", "ARC (0,0,0) 10 180 0"}},
      {"circle between two edges",
       {line({0, -20}, {0, 20}), line({-20, 0}, {20, 0}), circle({0, 0}, 10)},
       {"TRIM", E(0), E(1), "", EP(2, 7.0710678118654755, 7.0710678118654755), ""},
       {"LINE (0,-20,0) (0,20,0)", "LINE (-20,0,0) (20,0,0)", "ARC (0,0,0) 10 90 0"}},
      {"arc",
       {arc({0, 0}, 10, 0, 180), line({0, -20}, {0, 20})},
       {"trim", E(1), "", EP(0, 7.0710678118654755, 7.0710678118654755), ""},
       {"ARC (0,0,0) 10 90 180", "LINE (0,-20,0) (0,20,0)"}},
      {"lightweight polyline across a vertex and its arc",
       {lwpolyline(kRoundTop), line({50, -10}, {50, 200})},
       {"trim", E(1), "", EP(0, 100, 25), ""},
       {"LWPOLYLINE (0,0) (50,0)", "LINE (50,-10,0) (50,200,0)",
        "LWPOLYLINE (50,100) b=" + num(kQuarterBulge) + " (0,50)"}},
      {"old polyline across a vertex and its arc",
       {polyline(kRoundTop), line({50, -10}, {50, 200})},
       {"trim", E(1), "", EP(0, 100, 25), ""},
       {"POLYLINE (0,0) (50,0)", "LINE (50,-10,0) (50,200,0)",
        "POLYLINE (50,100) b=" + num(kQuarterBulge) + " (0,50)"}},
      {"closed polyline opens",
       {lwpolyline({{{0, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}}, true),
        line({50, -10}, {50, 60})},
       {"trim", E(1), "", EP(0, 100, 25), ""},
       {"LWPOLYLINE (50,50) (0,50) (0,0) (50,0)", "LINE (50,-10,0) (50,60,0)"}},
      {"a cut edge stays an edge in its pieces",
       {line({0, 0}, {100, 0}), line({50, -50}, {50, 50}), line({80, -50}, {80, 50})},
       {"trim", E(0), E(1), E(2), "", EP(0, 65, 0), EP(2, 80, -20), ""},
       {"LINE (0,0,0) (50,0,0)", "LINE (50,-50,0) (50,50,0)", "LINE (80,0,0) (80,50,0)",
        "LINE (80,0,0) (100,0,0)"}},
      {"undo takes back the last cut",
       kCrossed,
       {"trim", E(1), E(2), "", EP(0, 50, 0), "u", ""},
       {"LINE (0,0,0) (100,0,0)", "LINE (30,-10,0) (30,10,0)", "LINE (70,-10,0) (70,10,0)"}},
      {"edge mode extend",
       {line({0, 0}, {100, 0}), line({30, 5}, {30, 10})},
       {"trim", E(1), "", "e", "e", EP(0, 10, 0), ""},
       {"LINE (30,0,0) (100,0,0)", "LINE (30,5,0) (30,10,0)"}},
      {"tangent edge cuts at its touching point",
       {line({-20, 10}, {20, 10}), circle({0, 0}, 10), line({-20, -10}, {20, -10})},
       {"trim", E(1), "", EP(0, -15, 10), EP(2, 15, -10), ""},
       {"LINE (0,10,0) (20,10,0)", "CIRCLE (0,0,0) 10", "LINE (-20,-10,0) (0,-10,0)"}},
      {"a pick on nothing is asked again",
       kCrossed,
       {"trim", E(1), E(2), "", P(50, 40), EP(0, 50, 0), ""},
       kCutBetween},
  });
}

// A square of four edges with a diagonal and a chord ending on them, and two lines running
// through it: what a module sends to cut walls back at a column, every entity picked at the
// square's centre.
const std::vector<Shape> kSquareCut = {
    line({300, 300}, {-300, 300}),   line({-300, 300}, {-300, -300}),
    line({-300, -300}, {300, -300}), line({300, -300}, {300, 300}),
    line({300, 300}, {-300, -300}),  line({250, 300}, {-300, -250}),
    line({-1000, 100}, {1000, 100}), line({-1000, -100}, {1000, -100})};
// A circle with a diameter and a chord ending on it, and a line through it.
const std::vector<Shape> kCircleCut = {circle({0, 0}, 500), line({-500, 0}, {500, 0}),
                                       line({0, 500}, {500, 0}), line({-1000, 300}, {1000, 300})};

// A pick point need not lie on the object: it is projected onto it, and the piece it falls on is
// removed. A crossing at the picked object's own end bounds no piece, so an object met there and
// nowhere else stays whole.
TEST(TrimCommand, PicksBesideObjectsAndObjectsTheEdgesOnlyTouch) {
  std::vector<Step> squareAnswers = {"trim", E(0), E(1), E(2), E(3), ""};
  // The same point for all eight entities, the four cutting edges included, so the projection
  // alone decides what happens to each.
  for (int i = 0; i < 8; ++i)
    squareAnswers.push_back(EP(i, 0, 0));
  squareAnswers.push_back("");
  // Past the end of a line the projection stops at the end: x = 130 becomes 100, and 70..100 goes.
  // The centre of the square projects to (0,100) and (0,-100) on the two through lines, between
  // their crossings at -300 and 300. On the circle of radius 500 the line at y = 300 crosses at x
  // = -400 and 400. An edge that merely ends on the object does cut it: the two lines touch the
  // circle at 180 and 270, the pick projects to 225, and the arc from 270 to 180 is left.
  runEditTable({
      {"(entity point) beside the object: the piece its projection falls on",
       kCrossed,
       {"trim", E(1), E(2), "", EP(0, 50, 40), ""},
       kCutBetween},
      {"beside an end piece",
       kCrossed,
       {"trim", E(1), E(2), "", EP(0, 10, -30), ""},
       {"LINE (30,0,0) (100,0,0)", "LINE (30,-10,0) (30,10,0)", "LINE (70,-10,0) (70,10,0)"}},
      {"beyond the object's end: projected onto its end",
       kCrossed,
       {"trim", E(1), E(2), "", EP(0, 130, 25), ""},
       {"LINE (0,0,0) (70,0,0)", "LINE (30,-10,0) (30,10,0)", "LINE (70,-10,0) (70,10,0)"}},
      {"edges, diagonal and chord meeting only at their own ends stay; lines through are cut",
       kSquareCut,
       squareAnswers,
       {"LINE (300,300,0) (-300,300,0)", "LINE (-300,300,0) (-300,-300,0)",
        "LINE (-300,-300,0) (300,-300,0)", "LINE (300,-300,0) (300,300,0)",
        "LINE (300,300,0) (-300,-300,0)", "LINE (250,300,0) (-300,-250,0)",
        "LINE (-1000,100,0) (-300,100,0)", "LINE (-1000,-100,0) (-300,-100,0)",
        "LINE (300,100,0) (1000,100,0)", "LINE (300,-100,0) (1000,-100,0)"}},
      {"a circle picked at its centre with nothing crossing it stays",
       kCircleCut,
       {"trim", E(0), "", EP(0, 0, 0), EP(1, 0, 0), EP(2, 0, 0), EP(3, 0, 0), ""},
       {"CIRCLE (0,0,0) 500", "LINE (-500,0,0) (500,0,0)", "LINE (0,500,0) (500,0,0)",
        "LINE (-1000,300,0) (-400,300,0)", "LINE (400,300,0) (1000,300,0)"}},
      {"lines ending on a circle cut it between them",
       {circle({0, 0}, 10), line({-20, 0}, {-10, 0}), line({0, -20}, {0, -10})},
       {"trim", E(1), E(2), "", EP(0, -20, -20), ""},
       {"LINE (-20,0,0) (-10,0,0)", "LINE (0,-20,0) (0,-10,0)", "ARC (0,0,0) 10 270 180"}},
      {"an object no edge crosses is passed over, the next pick taken",
       {line({0, 0}, {100, 0}), line({30, -10}, {30, 10}), line({70, -10}, {70, 10}),
        line({0, 50}, {100, 50})},
       {"trim", E(1), E(2), "", EP(3, 50, 50), EP(0, 50, 0), ""},
       {"LINE (0,0,0) (30,0,0)", "LINE (30,-10,0) (30,10,0)", "LINE (70,-10,0) (70,10,0)",
        "LINE (0,50,0) (100,50,0)", "LINE (70,0,0) (100,0,0)"}},
  });
  // The table compares entities; this run looks at the messages. A pick that cuts nothing is
  // reported and the prompt comes again, while the command still ends with RTNORM.
  EditHarness h(kSquareCut);
  ASSERT_EQ(h.runScripted(squareAnswers), RTNORM);
  EXPECT_TRUE(inOrder(h.transcript(), {"Object does not intersect an edge.",
                                       "Select object to trim or [Project/Edge/Undo]: "}));
}

TEST(TrimCommand, HandlesLastEntityAndPrompts) {
  EditHarness h(kCrossed);
  // The trimmed entity has to keep its handle, since a module may hold it from before the cut. The
  // first piece is therefore the old entity shortened, not a replacement.
  db::Handle before = h.database().peek(h.id(0))->handle();
  ASSERT_EQ(h.runScripted({"trim", E(1), E(2), "", EP(0, 50, 0), ""}), RTNORM);
  EXPECT_EQ(h.database().peek(h.id(0))->handle(), before);
  // The piece beyond the cut is the new entity, so a module finds it as the last one in the
  // drawing.
  db::ObjectId last = h.database().lastEntity();
  EXPECT_EQ(describeMoved(h.database().peek(last), {}), "LINE (70,0,0) (100,0,0)");
  EXPECT_TRUE(inOrder(h.transcript(),
                      {"Current settings: Projection=UCS, Edge=None", "Select cutting edges ...",
                       "Select object to trim or [Project/Edge/Undo]: "}));
  // A pick with no edge on either side cuts nothing.
  EditHarness none(kCrossed);
  // The edge at x = 30 and the picked line at x = 70 are parallel and never meet. That is no
  // failure of the command, so RTNORM is expected along with the message.
  ASSERT_EQ(none.runScripted({"trim", E(1), "", EP(2, 70, 5), ""}), RTNORM);
  EXPECT_NE(none.transcript().find("Object does not intersect an edge."), std::string::npos);
  // Compared with an untouched drawing of the same shapes.
  EXPECT_EQ(none.made(), EditHarness(kCrossed).made());
}

TEST(TrimCommand, OneUndoStepAndNothingLeftByEscapeOrARefusal) {
  // A bad keyword and a cancel, both sent after a cut has been made. The finished cut must go as
  // well, or a failed call would leave the line in two pieces.
  for (Step last : {Step("zz"), Step::cancel()}) {
    EditHarness h(kCrossed);
    std::vector<std::string> before = h.made();
    int rc = h.runScripted({"trim", E(1), E(2), "", EP(0, 50, 0), last});
    EXPECT_NE(rc, RTNORM);
    EXPECT_EQ(h.made(), before);
  }
  EditHarness h(kCrossed);
  std::vector<std::string> before = h.made();
  // The empty answer ends TRIM, so this "u" is the command U and not the Undo option tested above.
  // The cut both shortened a line and added one, and a single step must take back the two changes
  // together.
  ASSERT_TRUE(h.runTyped({"trim", "30,5", "70,5", "", "50,0", "", "u"}));
  EXPECT_EQ(h.made(), before);
}

TEST(ExtendCommand, AnswerSequences) {
  // The end nearer the pick is the one that grows: 25 on 0..30 moves the far end, 75 on 70..100
  // the start. Of several boundaries ahead the first one reached stops it, 40 before 50. The line
  // y = 5 meets the circle of radius 10 at 30 and 150 degrees; the arc is picked near its 90
  // degree end and goes on counterclockwise to 150. In the last row the pick at 5 chooses the
  // start, which would grow towards negative x, away from the boundary at 50, so the line stays as
  // it was.
  runEditTable({
      {"line to a boundary",
       {line({0, 0}, {30, 0}), line({50, -10}, {50, 10})},
       {"extend", E(1), "", EP(0, 25, 0), ""},
       {"LINE (0,0,0) (50,0,0)", "LINE (50,-10,0) (50,10,0)"}},
      {"the start end, by points",
       {line({70, 0}, {100, 0}), line({50, -10}, {50, 10})},
       {"EXTEND", P(50, 0), "", P(75, 0), ""},
       {"LINE (50,0,0) (100,0,0)", "LINE (50,-10,0) (50,10,0)"}},
      {"the nearest of two boundaries, Enter for all",
       {line({0, 0}, {30, 0}), line({50, -10}, {50, 10}), line({40, -10}, {40, 10})},
       {"extend", "", EP(0, 25, 0), ""},
       {"LINE (0,0,0) (40,0,0)", "LINE (50,-10,0) (50,10,0)", "LINE (40,-10,0) (40,10,0)"}},
      {"arc along its circle",
       {arc({0, 0}, 10, 0, 90), line({-20, 5}, {20, 5})},
       {"extend", E(1), "", EP(0, 1, 9.9498743710662), ""},
       {"ARC (0,0,0) 10 0 150", "LINE (-20,5,0) (20,5,0)"}},
      {"polyline's last segment",
       {lwpolyline({{{0, 0}}, {{10, 0}}, {{10, 10}}}), line({-50, 20}, {50, 20})},
       {"extend", E(1), "", EP(0, 10, 9), ""},
       {"LWPOLYLINE (0,0) (10,0) (10,20)", "LINE (-50,20,0) (50,20,0)"}},
      {"to an implied edge",
       {line({0, 0}, {30, 0}), line({50, 5}, {50, 10})},
       {"extend", E(1), "", "e", "e", EP(0, 25, 0), ""},
       {"LINE (0,0,0) (50,0,0)", "LINE (50,5,0) (50,10,0)"}},
      {"no edge in that direction",
       {line({0, 0}, {30, 0}), line({50, -10}, {50, 10})},
       {"extend", E(1), "", EP(0, 5, 0), ""},
       {"LINE (0,0,0) (30,0,0)", "LINE (50,-10,0) (50,10,0)"}},
  });
}

}  // namespace
}  // namespace host::commands
