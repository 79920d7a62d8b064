// LINE: the answer sequences modules send in every spelling (one segment, chains, Close, Undo),
// typed and as scripted calls, with the lines they leave.
#include <gtest/gtest.h>

#include <cmath>

#include "host/commands/settings_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"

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

// Points are read in the current UCS: a UCS along a circle, picked at its top, has its origin
// at the centre and its X axis towards the pick.
TEST(LineCommand, PointsOfTheCurrentUcs) {
  DrawHarness h;
  registerSettingsCommands(h.session());
  db::ObjectId circle;
  ASSERT_EQ(h.session().currentDocument()->database().appendEntity(
                std::make_unique<db::Circle>(Point3d(100, 50), 20), circle),
            ErrorStatus::eOk);
  ASSERT_EQ(h.runScripted({"ucs", "e", editor::InputToken::pick(circle, Pt(100, 70))}), RTNORM);
  ASSERT_EQ(h.runScripted({"line", Pt(0, 0), Pt(10, 0), ""}), RTNORM);
  // An arc's X axis points to its end nearer the pick; "P" brings the previous UCS back. The
  // pick is given in the current UCS (the circle's): (-41, 99) there is world (1, 9).
  db::ObjectId arc;
  ASSERT_EQ(h.session().currentDocument()->database().appendEntity(
                std::make_unique<db::Arc>(Point3d(0, 0), 10, 0, M_PI / 2), arc),
            ErrorStatus::eOk);
  ASSERT_EQ(h.runScripted({"ucs", "e", editor::InputToken::pick(arc, Pt(-41, 99))}), RTNORM);
  ASSERT_EQ(h.runScripted({"line", Pt(0, 0), Pt(10, 0), ""}), RTNORM);
  ASSERT_EQ(h.runScripted({"ucs", "p"}), RTNORM);
  ASSERT_EQ(h.runScripted({"ucs", "p"}), RTNORM);
  ASSERT_EQ(h.runScripted({"line", Pt(0, 0), Pt(10, 0), ""}), RTNORM);
  EXPECT_EQ(h.made(), (std::vector<std::string>{"CIRCLE (100,50,0) 20",
                                                "LINE (100,50,0) (100,60,0)", "ARC (0,0,0) 10 0 90",
                                                "LINE (0,0,0) (0,10,0)", "LINE (0,0,0) (10,0,0)"}));
}

}  // namespace
}  // namespace host::commands
