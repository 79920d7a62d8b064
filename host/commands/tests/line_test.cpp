// LINE: the answer sequences modules send in every spelling (one segment, chains, Close, Undo),
// typed and as scripted calls, with the lines they leave.
#include <gtest/gtest.h>

#include "host/commands/tests/draw_test_harness.h"

namespace host::commands {
namespace {

using geom::Point3d;
using testing::DrawHarness;
using testing::Pt;
using testing::runTable;

TEST(LineCommand, AnswerSequences) {
  runTable({
      {"one segment", {"line", Pt(0, 0), Pt(10, 0), ""}, {"LINE (0,0,0) (10,0,0)"}},
      {"upper case", {"LINE", Pt(1, 2), Pt(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"_.line", {"_.line", Pt(1, 2), Pt(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"_line", {"_line", Pt(1, 2), Pt(3, 4), ""}, {"LINE (1,2,0) (3,4,0)"}},
      {"three-point stall line",
       {"_.line", Pt(0, 0), Pt(5, 0), Pt(5, 5), ""},
       {"LINE (0,0,0) (5,0,0)", "LINE (5,0,0) (5,5,0)"}},
      {"close",
       {"line", Pt(0, 0), Pt(4, 0), Pt(4, 3), Pt(0, 3), "c"},
       {"LINE (0,0,0) (4,0,0)", "LINE (4,0,0) (4,3,0)", "LINE (4,3,0) (0,3,0)",
        "LINE (0,3,0) (0,0,0)"}},
      {"global close",
       {"_.line", Pt(0, 0), Pt(4, 0), Pt(4, 3), "_c"},
       {"LINE (0,0,0) (4,0,0)", "LINE (4,0,0) (4,3,0)", "LINE (4,3,0) (0,0,0)"}},
      {"triangle closed by the first point again",
       {"LINE", Pt(0, 0), Pt(2, 0), Pt(1, 1), Pt(0, 0), ""},
       {"LINE (0,0,0) (2,0,0)", "LINE (2,0,0) (1,1,0)", "LINE (1,1,0) (0,0,0)"}},
      {"undo takes back the last segment",
       {"line", Pt(0, 0), Pt(10, 0), Pt(10, 10), "u", Pt(0, 10), ""},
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
  EXPECT_EQ(s.runScripted({"line", Pt(0, 0), Pt(1, 0), Pt(2, 2), "x"}), RTERROR);
  EXPECT_TRUE(s.made().empty());
}

}  // namespace
}  // namespace host::commands
