// OFFSET: the answer sequences modules send (distance as text, the object by its pick point,
// the side point, Enter), Through, lines, arcs, circles and both kinds of polylines with bulges
// outwards and inwards, at the origin and at site coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "host/commands/tests/geometry_edit_harness.h"
#include "host/geom/angle.h"

namespace host::commands {
namespace {

using namespace geometry_testing;

const double kQuarterTurnBulge = std::tan(geom::kPi / 8);

TEST(OffsetCommand, AnswerSequences) {
  runEditTable({
      {"line by distance text",
       {line({0, 0}, {100, 0})},
       {"offset", "10.000000000000000000000000", P(50, 0), P(50, 5), ""},
       {"LINE (0,0,0) (100,0,0)", "LINE (0,10,0) (100,10,0)"}},
      {"through a point",
       {line({0, 0}, {100, 0})},
       {"offset", "t", EP(0, 50, 0), P(30, -7), ""},
       {"LINE (0,0,0) (100,0,0)", "LINE (0,-7,0) (100,-7,0)"}},
      {"twice, the second from the first copy",
       {line({0, 0}, {100, 0})},
       {"offset", 10.0, P(50, 0), P(50, 5), P(50, 10), P(50, 15), ""},
       {"LINE (0,0,0) (100,0,0)", "LINE (0,10,0) (100,10,0)", "LINE (0,20,0) (100,20,0)"}},
      {"arc inwards",
       {arc({0, 0}, 10, 0, 90)},
       {"offset", "3", EP(0, 7.0710678118654755, 7.0710678118654755), P(1, 1), ""},
       {"ARC (0,0,0) 10 0 90", "ARC (0,0,0) 7 0 90"}},
      {"circle outwards",
       {circle({0, 0}, 10)},
       {"offset", "5", P(10, 0), P(20, 0), ""},
       {"CIRCLE (0,0,0) 10", "CIRCLE (0,0,0) 15"}},
      {"circle inwards past its centre: nothing",
       {circle({0, 0}, 10)},
       {"offset", "12", P(10, 0), P(1, 0), ""},
       {"CIRCLE (0,0,0) 10"}},
      {"closed polyline with a bulge, outwards",
       {lwpolyline(kRoundTop, true)},
       {"offset", "10", P(50, 0), P(50, -20), ""},
       {"LWPOLYLINE closed (0,0) (100,0) (100,50) b=1 (0,50)",
        "LWPOLYLINE closed (-10,-10) (110,-10) (110,50) b=1 (-10,50)"}},
      {"closed polyline with a bulge, inwards",
       {lwpolyline(kRoundTop, true)},
       {"offset", "10", P(50, 0), P(50, 20), ""},
       {"LWPOLYLINE closed (0,0) (100,0) (100,50) b=1 (0,50)",
        "LWPOLYLINE closed (10,10) (90,10) (90,50) b=1 (10,50)"}},
      {"old polyline inwards, its rounded corner vanishes",
       {polyline({{{0, 0}}, {{95, 0}, kQuarterTurnBulge}, {{100, 5}}, {{100, 100}}, {{0, 100}}},
                 true)},
       {"offset", "10", P(50, 0), P(50, 20), ""},
       {"POLYLINE closed (0,0) (95,0) b=" + num(kQuarterTurnBulge) + " (100,5) (100,100) (0,100)",
        "POLYLINE closed (10,10) (90,10) (90,90) (10,90)"}},
      {"open polyline by its segment midpoint",
       {lwpolyline({{{0, 0}}, {{10, 0}, 1}, {{10, 10}}})},
       {"offset", "2", P(5, 0), P(5, 3), ""},
       {"LWPOLYLINE (0,0) (10,0) b=1 (10,10)", "LWPOLYLINE (0,2) (10,2) b=1 (10,8)"}},
  });
}

TEST(OffsetCommand, DistanceIsKeptAndMessagesShown) {
  EditHarness h({circle({0, 0}, 10)});
  ASSERT_EQ(h.runScripted({"offset", "12", P(10, 0), P(1, 0), ""}), RTNORM);
  EXPECT_NE(h.transcript().find("Cannot offset that object."), std::string::npos);
  ASSERT_EQ(h.runScripted({"offset", "", P(10, 0), P(30, 0), ""}), RTNORM);
  EXPECT_EQ(h.made().back(), "CIRCLE (0,0,0) 22");
  EXPECT_TRUE(inOrder(
      h.transcript(),
      {"Specify offset distance or [Through] <Through>: ", "Select object to offset or <exit>: ",
       "Specify point on side to offset: ", "Specify offset distance or [Through] <12.0000>: "}));
  EditHarness e({line({0, 0}, {100, 0})});
  EXPECT_NE(e.runScripted({"offset", "10", P(50, 0), Step::cancel()}), RTNORM);
  EXPECT_EQ(e.made(), std::vector<std::string>{"LINE (0,0,0) (100,0,0)"});
}

}  // namespace
}  // namespace host::commands
