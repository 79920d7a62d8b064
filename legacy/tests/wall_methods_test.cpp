// The box, two-point and centre-line offset methods, run as a script runs them: the first-run
// wall type list, the keywords of the first prompt, the walls they leave (also below the
// origin), the refusals of the centre-line pick, and Escape at every prompt leaving nothing
// half-drawn and the drafter's variables as they were.
#include <string>
#include <vector>

#include "detail/hatch/hatch_commands.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/wall_methods.h"
#include "testing/same_geometry.h"

namespace legacytest {
namespace {

using host::geom::Point3d;
using qvtest::Seg;

// The wall type list shown on first use: the type of row `row` of the shipped "wall.dfs"
// (0 EX200, 1 W150) accepted.
std::string chooseType(int row) {
  return "#dialog fwall_data\n#set list1 " + std::to_string(row) + "\n#click accept\n";
}

std::vector<Seg> rectangle(const char* layer, double x1, double y1, double x2, double y2) {
  return {{layer, {x1, y1, 0}, {x2, y1, 0}},
          {layer, {x2, y1, 0}, {x2, y2, 0}},
          {layer, {x2, y2, 0}, {x1, y2, 0}},
          {layer, {x1, y2, 0}, {x1, y1, 0}}};
}

class WallMethods : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    run("(setvar \"OSMODE\" 5)\n");
  }
};

TEST_F(WallMethods, TwoPointsDrawAnLShapedWallMitredAtItsTurn) {
  run(chooseType(0) + "(c:wld)\n10000,10000\n16000,14000\n");
  const std::vector<Seg> finish = {{"FINISH", {10100, 10000, 0}, {10100, 13900, 0}},
                                   {"FINISH", {10100, 13900, 0}, {16000, 13900, 0}},
                                   {"FINISH", {9900, 10000, 0}, {9900, 14100, 0}},
                                   {"FINISH", {9900, 14100, 0}, {16000, 14100, 0}}};
  const std::vector<Seg> walls = {{"WAL", {10080, 10000, 0}, {10080, 13920, 0}},
                                  {"WAL", {10080, 13920, 0}, {16000, 13920, 0}},
                                  {"WAL", {9920, 10000, 0}, {9920, 14080, 0}},
                                  {"WAL", {9920, 14080, 0}, {16000, 14080, 0}}};
  EXPECT_EQ(lines().size(), 8u);
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish));
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls));
  EXPECT_EQ(sysInt("OSMODE"), 5);
}

TEST_F(WallMethods, ABoxIsTwoClosedRectanglesAlsoBelowTheOrigin) {
  const struct {
    const char* corners;
    double dx, dy;
  } cases[] = {{"10000,10000\n16000,14000\n", 0, 0},
               {"-16000,-14000\n-10000,-10000\n", -26000, -24000}};
  for (const auto& c : cases) {
    freshDrawing();
    // The type chosen on the first run stays for the next.
    run((c.dx == 0 ? chooseType(1) : std::string()) + "(c:wbd)\n" + c.corners);
    std::vector<Seg> expected =
        rectangle("WAL", 9925 + c.dx, 9925 + c.dy, 16075 + c.dx, 14075 + c.dy);
    for (const Seg& s : rectangle("WAL", 10075 + c.dx, 10075 + c.dy, 15925 + c.dx, 13925 + c.dy))
      expected.push_back(s);
    EXPECT_EQ(lines().size(), 8u) << c.corners;
    EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected)) << c.corners;
  }
}

TEST_F(WallMethods, TheMethodDialogRunsTheBox) {
  run(chooseType(1) + "#dialog wrun\n#click bd\n(c:wfd)\n10000,10000\n16000,14000\n");
  EXPECT_EQ(linesOn("WAL").size(), 8u);
  // Enter at the tool's prompt draws again with the method chosen last.
  run("(c:wfd)\n\n20000,10000\n26000,14000\n");
  EXPECT_EQ(linesOn("WAL").size(), 16u);
}

TEST_F(WallMethods, EachPickedCentreLineGetsOneStraightWall) {
  fixtureLine("CEN", 1000, 1000, 5000, 1000);
  fixtureLine("CEN", 1000, 3000, 1000, 6000);
  fixtureLine("0", 3000, 8000, 6000, 8000);
  run("(entmake '((0 . \"ARC\") (10 9000.0 9000.0 0.0) (40 . 500.0) (50 . 0.0) (51 . 3.0)))\n");
  const std::string said = run(chooseType(1) + "#msgbox ok\n#msgbox ok\n(c:wod)\n" +
                               "3000,1000\n3000,1000\n4000,8000\n9500,9000\n1000,4000\n\n");
  const std::vector<Seg> expected = {{"WAL", {1000, 925, 0}, {5000, 925, 0}},
                                     {"WAL", {1000, 1075, 0}, {5000, 1075, 0}},
                                     {"WAL", {1075, 3000, 0}, {1075, 6000, 0}},
                                     {"WAL", {925, 3000, 0}, {925, 6000, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected)) << said;
  const std::vector<std::string>& log = host.presenter().log();
  std::string shown;
  for (const std::string& l : log)
    shown += l + "\n";
  EXPECT_NE(shown.find("Please select 'Center' layer line."), std::string::npos) << shown;
  EXPECT_NE(shown.find("'ARC' be selected."), std::string::npos) << shown;
}

TEST_F(WallMethods, TheFirstPromptTakesTheSettingsAndTheWallTypeList) {
  run(chooseType(0) + "#dialog wset\n#close ok\n" + chooseType(1) +
      "(c:wbd)\nD\nS\n10000,10000\n16000,14000\n");
  EXPECT_EQ(linesOn("WAL").size(), 8u);  // W150, chosen again by "S"
  EXPECT_EQ(linesOn("FINISH").size(), 0u);
}

TEST_F(WallMethods, EscapeAtAnyPromptLeavesNothingHalfDrawn) {
  const std::string scripts[] = {
      "#dialog fwall_data\n#close cancel\n(c:wbd)\n",
      chooseType(1) + "(c:wbd)\n#break\n",
      "(c:wbd)\n10000,10000\n#break\n",
      "(c:wld)\n10000,10000\n#break\n",
      "(c:wod)\n#break\n",
      "(c:wcl)\n#break\n",
  };
  run("(setvar \"CLAYER\" \"0\")\n");
  for (const std::string& script : scripts) {
    const std::string said = run(script);
    EXPECT_EQ(lines().size(), 0u) << script;
    EXPECT_EQ(sysInt("OSMODE"), 5) << script;
    EXPECT_EQ(sysString("CLAYER"), "0") << script << said;
  }
}

TEST_F(WallMethods, TheDirectHatchDialogAnswersAsTheDialogDoes) {
  const int direct = qv::legacy::RunWallHatchDialogDirect();
  EXPECT_EQ(direct, qv::detail::hatch::RunWallHatchDialog());
}

TEST(WallMethodHint, TellsToRunTheTool) {
  qvtest::HeadlessHost host;
  qv::legacy::ShowRunWfdHint();
  EXPECT_EQ(host.takeOutput(), "\n Please excute WFD.");
}

}  // namespace
}  // namespace legacytest
