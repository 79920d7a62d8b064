// CIRCLE, ARC, DONUT, SOLID, POINT, ELLIPSE and POLYGON: the answer sequences modules send,
// typed and as scripted calls, with the entities they leave; defaults, prompts and refusals.
#include <gtest/gtest.h>

#include <memory>

#include "host/commands/tests/draw_test_harness.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"

namespace host::commands {
namespace {

using geom::Point3d;
using testing::DrawCase;
using testing::DrawHarness;
using testing::inOrder;
using testing::runTable;

// Each row gives a label, the answers in order and the listing expected afterwards, here centre
// then radius. Two points span a diameter, so (0,0) and (10,0) give centre (5,0) and radius 5.
// Three points give the circle through them: (5,5) is sqrt(50) = 7.071068 from each. A point
// answered for the radius counts by its distance from the centre, so (3,4) gives 5, and a diameter
// of 1.5 is halved to 0.75.
TEST(CircleCommand, AnswerSequences) {
  runTable({
      {"2p", {"circle", "2p", Point3d(0, 0), Point3d(10, 0)}, {"CIRCLE (5,0,0) 5"}},
      {"centre and real radius", {"circle", Point3d(100, 50), 25.0}, {"CIRCLE (100,50,0) 25"}},
      {"radius as 25-digit text",
       {"CIRCLE", Point3d(3, 4), "12.50000000000000000000000"},
       {"CIRCLE (3,4,0) 12.5"}},
      {"_.circle", {"_.circle", Point3d(1, 1), "19.5"}, {"CIRCLE (1,1,0) 19.5"}},
      {"diameter", {"circle", Point3d(7, 7), "d", 1.5}, {"CIRCLE (7,7,0) 0.75"}},
      {"radius as text", {"circle", Point3d(0, 0, 2), "30"}, {"CIRCLE (0,0,2) 30"}},
      {"radius by a point", {"circle", Point3d(0, 0), Point3d(3, 4)}, {"CIRCLE (0,0,0) 5"}},
      {"3p",
       {"_circle", "3p", Point3d(0, 0), Point3d(10, 0), Point3d(0, 10)},
       {"CIRCLE (5,5,0) 7.071068"}},
  });
}

// The first radius prompt shows no default because the drawing session has no earlier circle.
// After radius 4, Enter repeats it, and the diameter prompt offers the same value doubled, so
// Enter at 8 gives radius 4 again.
TEST(CircleCommand, EnterTakesTheLastRadiusAndPromptsFollowTheHost) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"circle", "0,0", "4", "circle", "10,0", "", "circle", "20,0", "d", ""}));
  EXPECT_EQ(h.made(), (std::vector<std::string>{"CIRCLE (0,0,0) 4", "CIRCLE (10,0,0) 4",
                                                "CIRCLE (20,0,0) 4"}));
  EXPECT_TRUE(
      inOrder(h.transcript(), {"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: ",
                               "Specify radius of circle or [Diameter]: ",
                               "Specify radius of circle or [Diameter] <4.0000>: ",
                               "Specify diameter of circle <8.0000>: "}));
}

// The four refusals are text that is no number, a negative radius, three points on one line, which
// no circle passes through, and two equal points, which leave a diameter of zero.
TEST(CircleCommand, ScriptedRefusalsFailTheCallAndDrawNothing) {
  for (std::vector<testing::Answer> answers :
       {std::vector<testing::Answer>{"circle", Point3d(0, 0), "abc"},
        std::vector<testing::Answer>{"circle", Point3d(0, 0), "-2"},
        std::vector<testing::Answer>{"circle", "3p", Point3d(0, 0), Point3d(1, 1), Point3d(2, 2)},
        std::vector<testing::Answer>{"circle", "2p", Point3d(1, 1), Point3d(1, 1)}}) {
    // A new harness for each sequence, so the check for an empty drawing cannot be upset by an
    // earlier one.
    DrawHarness h;
    // Every sequence has at least three answers, so index 2 exists; it labels a failure with the
    // bad value or, for 3p and 2p, the first point.
    EXPECT_EQ(h.runScripted(answers), RTERROR) << answers[2].typed();
    EXPECT_TRUE(h.made().empty());
  }
}

// Ttr: the objects are put into the drawing first; the picks are points on them.
struct TtrCase {
  const char* name;
  // Shared pointers, because an initializer list hands out its elements by copy, which a
  // unique_ptr would not allow.
  std::vector<std::shared_ptr<db::Entity>> objects;
  // Besides choosing the objects, the picks decide which of several possible tangent circles is
  // wanted.
  Point3d first, second;
  double radius;
  const char* made;  // the circle, or null when none may be made
};

std::shared_ptr<db::Entity> lineEntity(Point3d a, Point3d b) {
  return std::make_shared<db::Line>(a, b);
}
std::shared_ptr<db::Entity> circleEntity(Point3d c, double r) {
  return std::make_shared<db::Circle>(c, r);
}

// Fills a drawing with clones and leaves the case untouched, since TangentTangentRadius puts the
// same objects into two drawings.
void addObjects(DrawHarness& h, const TtrCase& c) {
  for (const auto& o : c.objects) {
    db::ObjectId id;
    // The clone comes back as an owning pointer to a base type; releasing it and casting down
    // moves that ownership into a pointer appendEntity accepts, with no second owner left behind.
    auto copy = std::unique_ptr<db::Entity>(static_cast<db::Entity*>(o->clone().release()));
    h.session().currentDocument()->database().appendEntity(std::move(copy), id);
  }
}

TEST(CircleCommand, TangentTangentRadius) {
  // The arc entity is built with radians, while the expected listings give arc angles in degrees.
  const double deg = geom::kPi / 180;
  const TtrCase cases[] = {
      {"corner of two lines",
       {lineEntity({0, 0}, {10, 0}), lineEntity({0, 0}, {0, 10})},
       {5, 0},
       {0, 5},
       2,
       "CIRCLE (2,2,0) 2"},
      {"the quadrant of the picks",
       {lineEntity({-10, 0}, {10, 0}), lineEntity({0, -10}, {0, 10})},
       {-5, 0},
       {0, -5},
       2,
       "CIRCLE (-2,-2,0) 2"},
      {"line and circle, left of the circle",
       {lineEntity({-10, 0}, {10, 0}), circleEntity({0, 5}, 2)},
       {-3, 0},
       {-2, 5},
       3,
       "CIRCLE (-4.582576,3,0) 3"},
      {"two circles, above",
       {circleEntity({0, 0}, 2), circleEntity({10, 0}, 2)},
       {0, 2},
       {10, 2},
       4,
       "CIRCLE (5,3.316625,0) 4"},
      {"inside an arc, on a line",
       {std::make_shared<db::Arc>(Point3d(0, 0), 5, 0, 180 * deg), lineEntity({-10, 0}, {10, 0})},
       {0, 5},
       {3, 0},
       1,
       "CIRCLE (3.872983,1,0) 1"},
      {"parallel lines too far apart",
       {lineEntity({0, 0}, {10, 0}), lineEntity({0, 10}, {10, 10})},
       {5, 0},
       {5, 10},
       2,
       nullptr},
      {"a pick on nothing", {lineEntity({0, 0}, {10, 0})}, {5, 0}, {5, 7}, 2, nullptr},
  };
  for (const TtrCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<testing::Answer> answers{"circle", "ttr", c.first, c.second, c.radius};
    {
      DrawHarness h;
      addObjects(h, c);
      EXPECT_EQ(h.runScripted(answers), c.made ? RTNORM : RTERROR);
      std::vector<std::string> made = h.made();
      // The listing includes the objects put in beforehand, and they come first; dropping them
      // leaves what the command drew, which must be nothing for a refused case.
      made.erase(made.begin(), made.begin() + long(c.objects.size()));
      EXPECT_EQ(made, c.made ? std::vector<std::string>{c.made} : std::vector<std::string>{});
    }
    // The second pass checks the default radius and needs a circle to compare, so refused cases
    // stop here.
    if (!c.made) continue;
    DrawHarness h;
    addObjects(h, c);
    std::vector<testing::Answer> typed = answers;
    // The radius is the last answer, so replacing it with Enter makes the command fall back on its
    // default.
    typed.back() = "";  // the last radius is the default of the next one
    // Sets that default by drawing a plain circle of the same radius, placed far from the objects
    // so that it cannot be hit by the picks. It must run before the tangent command.
    h.runTyped({"circle", Point3d(100, 100), c.radius});
    h.runTyped(typed);
    // Only the last entity is compared, because the objects and the helper circle stand before it.
    EXPECT_EQ(h.made().back(), c.made);
    EXPECT_TRUE(
        inOrder(h.transcript(), {"Specify point on object for first tangent of circle: ",
                                 "Specify point on object for second tangent of circle: ",
                                 "Specify radius of circle <" + editor::rtos(c.radius) + ">: "}));
  }
}

// A scripted pick on nothing fails the call, but an interactive input gets the message and the
// same question again. Here 50,50 misses both lines, then 5,0 and 0,5 hit them, and radius 1 puts
// the centre at (1,1).
TEST(CircleCommand, TtrPickOnNothingIsAskedAgainForAPerson) {
  DrawHarness h;
  // addObjects reads just the objects, so the other members are filler.
  addObjects(h,
             {"", {lineEntity({0, 0}, {10, 0}), lineEntity({0, 0}, {0, 10})}, {}, {}, 0, nullptr});
  // Answers come from a queue as in a script, but the input reports itself as interactive, which
  // is what selects asking again over failing.
  struct Person : editor::QueueInput {
    bool interactive() const override { return true; }
  } person;
  for (const char* a : {"circle", "t", "50,50", "5,0", "0,5", "1"})
    person.push(a);
  h.session().pushInput(person);
  h.session().run();
  // The input is a local that is destroyed before the harness, so it is taken off the session
  // while it still exists.
  h.session().popInput();
  EXPECT_EQ(h.made().back(), "CIRCLE (1,1,0) 1");
  EXPECT_NE(h.transcript().find("No Tangent found for specified point."), std::string::npos);
}

// Arcs are listed as centre, radius, start and end angle, counter-clockwise, so drawing the three
// points in either direction gives 0 to 180. An end point sets just the angle: (0,20) ends a
// radius 10 arc at 90. An angle of -90 from 0 runs clockwise and is stored as 270 to 0. A chord of
// 10 at radius 10 spans 2 * asin(0.5) = 60 degrees.
TEST(ArcCommand, AnswerSequences) {
  runTable({
      {"three points",
       {"arc", Point3d(0, 0), Point3d(5, 5), Point3d(10, 0)},
       {"ARC (5,0,0) 5 0 180"}},
      {"three points counter-clockwise",
       {"arc", Point3d(10, 0), Point3d(5, 5), Point3d(0, 0)},
       {"ARC (5,0,0) 5 0 180"}},
      {"centre, start, end",
       {"arc", "c", Point3d(0, 0), Point3d(10, 0), Point3d(0, 20)},
       {"ARC (0,0,0) 10 0 90"}},
      {"centre, start, negative angle",
       {"arc", "ce", Point3d(0, 0), Point3d(10, 0), "a", "-90"},
       {"ARC (0,0,0) 10 270 0"}},
      {"centre, start, chord",
       {"arc", "c", Point3d(0, 0), Point3d(10, 0), "l", "10"},
       {"ARC (0,0,0) 10 0 60"}},
      {"start, centre, end",
       {"arc", Point3d(10, 0), "c", Point3d(0, 0), Point3d(-5, 0)},
       {"ARC (0,0,0) 10 0 180"}},
      {"start, end, radius",
       {"arc", Point3d(10, 0), "e", Point3d(0, 10), "r", "10"},
       {"ARC (0,0,0) 10 0 90"}},
      {"start, end, angle",
       {"arc", Point3d(10, 0), "en", Point3d(0, 10), "a", 90.0},
       {"ARC (0,0,0) 10 0 90"}},
      {"start, end, direction",
       {"arc", Point3d(10, 0), "e", Point3d(0, 10), "d", "90"},
       {"ARC (0,0,0) 10 0 90"}},
      {"start, end, centre",
       {"_arc", Point3d(10, 0), "_e", Point3d(0, 10), Point3d(0, 0)},
       {"ARC (0,0,0) 10 0 90"}},
  });
}

// Points on one line have no common centre, so the call must fail and leave the drawing empty.
TEST(ArcCommand, CollinearPointsFailTheCall) {
  DrawHarness h;
  EXPECT_EQ(h.runScripted({"arc", Point3d(0, 0), Point3d(1, 0), Point3d(2, 0)}), RTERROR);
  EXPECT_TRUE(h.made().empty());
}

// A donut is a closed polyline of two half circles (bulge 1) along the middle of the ring.
// Diameters 2 and 4 give width (4 - 2) / 2 = 1 and vertices (2 + 4) / 4 = 1.5 either side of the
// centre. An inside diameter of 0 fills the middle. Each centre adds a donut until Enter ends the
// loop.
TEST(DonutCommand, AnswerSequences) {
  runTable({
      {"solid dot",
       {"donut", "0.0", 2.0, Point3d(10, 10), ""},
       {"LWPOLYLINE closed (9.5,10) b=1 w=1 (10.5,10) b=1 w=1"}},
      {"two centres",
       {"DONUT", "0", "100", Point3d(0, 0), Point3d(200, 0), ""},
       {"LWPOLYLINE closed (-25,0) b=1 w=50 (25,0) b=1 w=50",
        "LWPOLYLINE closed (175,0) b=1 w=50 (225,0) b=1 w=50"}},
      {"ring",
       {"_.donut", "2", "4", Point3d(0, 0), ""},
       {"LWPOLYLINE closed (-1.5,0) b=1 w=1 (1.5,0) b=1 w=1"}},
      {"defaults",
       {"donut", "", "", Point3d(0, 0), ""},
       {"LWPOLYLINE closed (-0.375,0) b=1 w=0.25 (0.375,0) b=1 w=0.25"}},
  });
}

// Both diameters are kept in system variables, where the next donut finds its defaults; the
// prompts show the values from before this run.
TEST(DonutCommand, DiametersBecomeTheDefaults) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"donut", "1", "3", "0,0", ""}));
  editor::Session& s = h.session();
  EXPECT_EQ(s.sysvars().getReal(s.currentDocument(), "DONUTID"), 1.0);
  EXPECT_EQ(s.sysvars().getReal(s.currentDocument(), "DONUTOD"), 3.0);
  EXPECT_TRUE(inOrder(h.transcript(), {"Specify inside diameter of donut <0.5000>: ",
                                       "Specify outside diameter of donut <1.0000>: ",
                                       "Specify center of donut or <exit>: "}));
}

// Corners go in zigzag order, the third lying beside the first. Enter for the fourth corner
// repeats the third and makes a triangle, after which a second Enter is needed at the next
// third-point prompt. Otherwise corners three and four become the first two of the next solid.
TEST(SolidCommand, AnswerSequences) {
  Point3d f(10, 10);
  // The side length of the square, not a harness as in the other tests.
  double h = 2;
  runTable({
      {"square left open",
       {"solid", f, Point3d(f.x + h, f.y), Point3d(f.x, f.y + h), Point3d(f.x + h, f.y + h)},
       {"SOLID (10,10,0) (12,10,0) (10,12,0) (12,12,0)"}},
      {"triangle",
       {"_.solid", Point3d(0, 0), Point3d(4, 0), Point3d(2, 3), "", ""},
       {"SOLID (0,0,0) (4,0,0) (2,3,0) (2,3,0)"}},
      {"bar",
       {"_.solid", Point3d(0, 0), Point3d(4, 0), Point3d(0, 1), Point3d(4, 1), ""},
       {"SOLID (0,0,0) (4,0,0) (0,1,0) (4,1,0)"}},
      {"strip from the last two corners",
       {"SOLID", Point3d(0, 0), Point3d(0, 1), Point3d(1, 0), Point3d(1, 1), Point3d(2, 0),
        Point3d(2, 1), ""},
       {"SOLID (0,0,0) (0,1,0) (1,0,0) (1,1,0)", "SOLID (1,0,0) (1,1,0) (2,0,0) (2,1,0)"}},
  });
}

TEST(SolidCommand, PromptsOfTheLoop) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"solid", "0,0", "1,0", "0,1", "", ""}));
  EXPECT_TRUE(inOrder(h.transcript(),
                      {"Specify first point: ", "Specify second point: ", "Specify third point: ",
                       "Specify fourth point or <exit>: ", "Specify third point or <exit>: "}));
}

TEST(PointCommand, AnswerSequences) {
  runTable({
      {"origin", {"POINT", Point3d(0, 0, 0)}, {"POINT (0,0,0)"}},
      {"typed", {"_point", "3,4,5"}, {"POINT (3,4,5)"}},
  });
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"point", "1,1"}));
  EXPECT_TRUE(inOrder(h.transcript(),
                      {"Current point modes:  PDMODE=0  PDSIZE=0.0000", "Specify a point: "}));
}

// Listed as centre, major half-axis and ratio of minor to major. When the second half-axis is
// longer the two swap: 5 and 8 give axis (0,8,0) and ratio 5 / 8 = 0.625. A rotation of 60 gives
// cos 60 = 0.5. The arc form adds start and end angles.
TEST(EllipseCommand, AnswerSequences) {
  Point3d p(10, 10);
  double hh = 5, sh = 2;
  runTable({
      {"centre, axis end, other axis by a point",
       {"_.ellipse", "_c", p, Point3d(p.x + 2 * hh, p.y), Point3d(p.x, p.y + hh)},
       {"ELLIPSE (10,10,0) (10,0,0) 0.5"}},
      {"centre, axis end, other axis by a real",
       {"ellipse", "c", p, Point3d(p.x + 1.7 * sh, p.y), 0.85 * sh},
       {"ELLIPSE (10,10,0) (3.4,0,0) 0.5"}},
      {"axis ends, longer other axis",
       {"ellipse", Point3d(0, 0), Point3d(10, 0), "8"},
       {"ELLIPSE (5,0,0) (0,8,0) 0.625"}},
      {"rotation",
       {"ellipse", Point3d(0, 0), Point3d(10, 0), "r", "60"},
       {"ELLIPSE (5,0,0) (5,0,0) 0.5"}},
      {"arc",
       {"ellipse", "a", Point3d(0, 0), Point3d(10, 0), "2.5", "0", "90"},
       {"ELLIPSE (5,0,0) (5,0,0) 0.5 0 90"}},
  });
}

// A point answer also turns the polygon: inscribed, it is the first corner; circumscribed, it is
// the middle of the first edge. A typed radius lays the bottom edge level instead. Circumscribed
// measures to the edges, so a square of radius 10 has corners at 10,10. Corners run
// counter-clockwise, and the edge form builds to the left of its two points.
TEST(PolygonCommand, AnswerSequences) {
  runTable({
      {"inscribed, corner by a point",
       {"_.polygon", 5, Point3d(0, 0), "i", Point3d(0, 3)},
       {"LWPOLYLINE closed (0,3) (-2.85317,0.927051) (-1.763356,-2.427051) "
        "(1.763356,-2.427051) (2.85317,0.927051)"}},
      {"hexagon, corner on the x axis",
       {"_.polygon", 6, Point3d(0, 0), "i", Point3d(2, 0)},
       {"LWPOLYLINE closed (2,0) (1,1.732051) (-1,1.732051) (-2,0) (-1,-1.732051) "
        "(1,-1.732051)"}},
      {"inscribed, typed radius: bottom edge level",
       {"polygon", "6", Point3d(0, 0), "I", 2.0},
       {"LWPOLYLINE closed (-1,-1.732051) (1,-1.732051) (2,0) (1,1.732051) (-1,1.732051) "
        "(-2,0)"}},
      {"circumscribed, typed radius",
       {"polygon", "4", Point3d(0, 0), "c", "10"},
       {"LWPOLYLINE closed (-10,-10) (10,-10) (10,10) (-10,10)"}},
      {"circumscribed, edge midpoint by a point",
       {"polygon", "4", Point3d(0, 0), "c", Point3d(0, 10)},
       {"LWPOLYLINE closed (10,10) (-10,10) (-10,-10) (10,-10)"}},
      {"edge",
       {"polygon", "4", "e", Point3d(0, 0), Point3d(10, 0)},
       {"LWPOLYLINE closed (0,0) (10,0) (10,10) (0,10)"}},
  });
}

TEST(PolygonCommand, SidesOutOfRangeFailAScriptAndDefaultsCarryOver) {
  DrawHarness h;
  EXPECT_EQ(h.runScripted({"polygon", "2"}), RTERROR);
  EXPECT_TRUE(h.made().empty());

  // A separate harness, so the transcript starts with the default of 4 sides and the list holds
  // just these two polygons.
  DrawHarness t;
  // The second polygon answers Enter for the sides and the option, taking 3 and C from the first.
  ASSERT_TRUE(t.runTyped({"polygon", "3", "0,0", "c", "1", "polygon", "", "5,0", "", "1"}));
  std::vector<std::string> made = t.made();
  // Asserted rather than expected, since the next check indexes the second entry.
  ASSERT_EQ(made.size(), 2u);
  // Three sides and circumscribed again: corners twice the radius from the centre.
  EXPECT_EQ(made[1], "LWPOLYLINE closed (3.267949,-1) (6.732051,-1) (5,2)");
  EXPECT_TRUE(inOrder(t.transcript(),
                      {"Enter number of sides <4>: ", "Specify center of polygon or [Edge]: ",
                       "Enter an option [Inscribed in circle/Circumscribed about circle] <I>: ",
                       "Specify radius of circle: ", "Enter number of sides <3>: ",
                       "Enter an option [Inscribed in circle/Circumscribed about circle] <C>: "}));
}

}  // namespace
}  // namespace host::commands
