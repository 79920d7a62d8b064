// LINE: the answer sequences modules send in every spelling (one segment, chains, Close, Undo),
// typed and as scripted calls, with the lines they leave.
#include <gtest/gtest.h>

#include "host/commands/tests/draw_test_harness.h"

namespace host::commands {
namespace {

using geom::Point3d;
using testing::DrawHarness;
using testing::runTable;

Point3d P(double x, double y) {
  return Point3d(x, y);
}

TEST(LineCommand, AnswerSequences) {
  runTable({
      {"one segment", {"line", P(0, 0), P(10, 0), ""}, {"LINE (0,0,0) (10,0,0)"}},
      {"upper case", {"LINE", P(1, 2), P(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"_.line", {"_.line", P(1, 2), P(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"_line", {"_line", P(1, 2), P(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"three-point stall line",
       {"_.line", P(0, 0), P(5, 0), P(5, 5), ""},
       {"LINE (0,0,0) (5,0,0)", "LINE (5,0,0) (5,5,0)"}},
      {"close",
       {"line", P(0, 0), P(4, 0), P(4, 3), P(0, 3), "c"},
       {"LINE (0,0,0) (4,0,0)", "LINE (4,0,0) (4,3,0)", "LINE (4,3,0) (0,3,0)",
        "LINE (0,3,0) (0,0,0)"}},
      {"global close",
       {"_.line", P(0, 0), P(4, 0), P(4, 3), "_c"},
       {"LINE (0,0,0) (4,0,0)", "LINE (4,0,0) (4,3,0)", "LINE (4,3,0) (0,0,0)"}},
      {"triangle closed by the first point again",
       {"LINE", P(0, 0), P(2, 0), P(1, 1), P(0, 0), ""},
       {"LINE (0,0,0) (2,0,0)", "LINE (2,0,0) (1,1,0)", "LINE (1,1,0) (0,0,0)"}},
      {"undo takes back the last segment",
       {"line", P(0, 0), P(10, 0), P(10, 10), "u", P(0, 10), ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (10,0,0) (0,10,0)"}},
      {"typed coordinates", {"line", "0,0", "@5<90", ""}, {"LINE (0,0,0) (0,5,0)"}},
  });
}

TEST(LineCommand, PromptsAndRefusals) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"line", "0,0", "1,0", "1,1", ""}));
  EXPECT_TRUE(testing::inOrder(
      h.transcript(), {"Specify first point: ", "Specify next point or [Undo]: ",
                       "Specify next point or [Undo]: ", "Specify next point or [Close/Undo]: "}));

  // A refusal in a scripted call takes back the segments the call drew.
  DrawHarness s;
  EXPECT_EQ(s.runScripted({"line", P(0, 0), P(1, 0), P(2, 2), "x"}), RTERROR);
  EXPECT_TRUE(s.made().empty());
}

}  // namespace
}  // namespace host::commands
