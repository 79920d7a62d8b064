// BREAK: entity and two points, a pick as the first point, "f" for the first point, "@" for the
// same point; lines, arcs, circles (counter-clockwise) and polylines across vertices and inside
// arc segments, at the origin and at site coordinates.
#include <gtest/gtest.h>

#include "host/commands/tests/geometry_edit_harness.h"
#include "host/geom/angle.h"

namespace host::commands {
namespace {

using namespace geometry_testing;

const std::string kQuarter = num(std::tan(geom::kPi / 8));
const std::string kEighth = num(std::tan(geom::kPi / 16));

TEST(BreakCommand, AnswerSequences) {
  runEditTable({
      {"entity and two points",
       {line({0, 0}, {100, 0})},
       {"BREAK", E(0), P(20, 0), P(60, 0)},
       {"LINE (0,0,0) (20,0,0)", "LINE (60,0,0) (100,0,0)"}},
      {"points the other way round",
       {line({0, 0}, {100, 0})},
       {"_.break", E(0), P(60, 0), P(20, 0)},
       {"LINE (0,0,0) (20,0,0)", "LINE (60,0,0) (100,0,0)"}},
      {"the pick is the first point",
       {line({0, 0}, {100, 0})},
       {"break", P(20, 0), P(60, 0)},
       {"LINE (0,0,0) (20,0,0)", "LINE (60,0,0) (100,0,0)"}},
      {"first point asked again",
       {line({0, 0}, {100, 0})},
       {"_.break", EP(0, 90, 0), "_f", P(20, 0), P(60, 0)},
       {"LINE (0,0,0) (20,0,0)", "LINE (60,0,0) (100,0,0)"}},
      {"@ splits at the first point",
       {line({0, 0}, {100, 0})},
       {"break", P(40, 0), "@"},
       {"LINE (0,0,0) (40,0,0)", "LINE (40,0,0) (100,0,0)"}},
      {"past the end shortens",
       {line({0, 0}, {100, 0})},
       {"break", E(0), P(70, 0), P(130, 0)},
       {"LINE (0,0,0) (70,0,0)"}},
      {"circle loses the arc counter-clockwise from the first point",
       {circle({0, 0}, 10)},
       {"break", E(0), P(10, 0), P(0, 10)},
       {"ARC (0,0,0) 10 90 0"}},
      {"circle, points the other way round",
       {circle({0, 0}, 10)},
       {"break", E(0), P(0, 10), P(10, 0)},
       {"ARC (0,0,0) 10 0 90"}},
      {"arc",
       {arc({0, 0}, 10, 0, 180)},
       {"break", E(0), P(10, 10), P(-10, 10)},
       {"ARC (0,0,0) 10 0 45", "ARC (0,0,0) 10 135 180"}},
      {"polyline across a vertex into its arc",
       {lwpolyline(kRoundTop)},
       {"break", E(0), P(80, 0), P(50, 100)},
       {"LWPOLYLINE (0,0) (80,0)", "LWPOLYLINE (50,100) b=" + kQuarter + " (0,50)"}},
      {"inside an arc segment",
       {lwpolyline(kRoundTop)},
       {"break", E(0), P(100, 100), P(0, 100)},
       {"LWPOLYLINE (0,0) (100,0) (100,50) b=" + kEighth + " (85.355339,85.355339)",
        "LWPOLYLINE (14.644661,85.355339) b=" + kEighth + " (0,50)"}},
      {"old polyline across a vertex into its arc",
       {polyline(kRoundTop)},
       {"break", E(0), P(80, 0), P(50, 100)},
       {"POLYLINE (0,0) (80,0)", "POLYLINE (50,100) b=" + kQuarter + " (0,50)"}},
      {"closed polyline opens round the break",
       {lwpolyline({{{0, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}}, true)},
       {"break", E(0), P(50, 0), P(100, 25)},
       {"LWPOLYLINE (100,25) (100,50) (0,50) (0,0) (50,0)"}},
  });
}

TEST(BreakCommand, RefusalsLeaveTheDrawing) {
  EditHarness full({circle({0, 0}, 10)});
  EXPECT_EQ(full.runScripted({"break", E(0), P(10, 0), "@"}), RTERROR);
  EXPECT_EQ(full.made(), std::vector<std::string>{"CIRCLE (0,0,0) 10"});
  EXPECT_NE(full.transcript().find("Arc cannot be full 360 degrees."), std::string::npos);
  EditHarness bad({line({0, 0}, {100, 0})});
  EXPECT_EQ(bad.runScripted({"break", E(0), P(10, 0), "nonsense"}), RTERROR);
  EXPECT_EQ(bad.made(), std::vector<std::string>{"LINE (0,0,0) (100,0,0)"});
  EditHarness h({line({0, 0}, {100, 0})});
  ASSERT_EQ(h.runScripted({"break", E(0), P(20, 0), P(60, 0)}), RTNORM);
  EXPECT_EQ(describeMoved(h.database().peek(h.database().lastEntity()), {}),
            "LINE (60,0,0) (100,0,0)");
}

}  // namespace
}  // namespace host::commands
