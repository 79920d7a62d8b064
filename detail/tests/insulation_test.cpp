// The insulation and opening mark command: block bands as one multiple insert or separate
// arrayed inserts, corners of both bands, hatched strips and their pattern, opening marks,
// refused sizes and a missing block file.
#include <cmath>
#include <filesystem>

#include "detail/insulation.h"
#include "detail/tests/draw2_fixture.h"

namespace draw2test {
namespace {

// The fixture scripts a whole run as text: first the lines that drive the dialog, then the command
// name and one line per prompt. An empty line is Enter, which keeps an offered value or ends the
// picking of points.
class Insulation : public Draw2Test {
 protected:
  // The exp_ins check turns over at each click, so `separate` gives separate inserts only if they
  // were off before the dialog opened.
  static std::string dialog(int kind, bool separate = false) {
    return "#dialog insul\n#click ins" + std::to_string(kind) + "\n" +
           (separate ? "#click exp_ins\n" : "") + "#click accept\n";
  }
  std::vector<Shape> inserts() { return shapes("INSERT"); }
};

TEST_F(Insulation, OneMultipleInsertPerSegment) {
  // The blocks stand 50 x 0.32 = 16 apart and 1000 / 16 = 62.5, so 62 whole repeats are expected.
  std::string out = run(dialog(1) + "InsulationOpenMarkDraw\n50\n0,0\n1000,0\n\n");
  EXPECT_NE(out.find("\n단열재 두께 <50 >: "), std::string::npos) << out;
  // The empty answer keeps the thickness of 50 from the run before. This segment is 10 long, less
  // than one spacing of 16, and must still get one column.
  run(dialog(1) + "InsulationOpenMarkDraw\n\n1000,0\n1000,10\n\n");
  auto blocks = inserts();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].name, "insul2");
  EXPECT_DOUBLE_EQ(blocks[0].scale, 50);
  EXPECT_EQ(blocks[0].columns, 62);
  EXPECT_DOUBLE_EQ(blocks[0].columnSpacing, 16);
  EXPECT_NEAR(blocks[0].angle, 0, 1e-9);
  EXPECT_EQ(blocks[1].columns, 1);
  EXPECT_NEAR(blocks[1].angle, 90, 1e-9);
}

// A fractional repeat keeps the blocks on the segment: 35 x 0.32 = 11.2 apart.
TEST_F(Insulation, FractionalRepeatIsSentWhole) {
  run(dialog(1) + "InsulationOpenMarkDraw\n35\n0,0\n115,0\n\n");
  auto blocks = inserts();
  ASSERT_EQ(blocks.size(), 1u);
  // 115 / 11.2 = 10.27, so ten blocks fit; the last one starts at 100.8 and its repeat ends at
  // 112, short of 115.
  EXPECT_EQ(blocks[0].columns, 10);
  EXPECT_DOUBLE_EQ(blocks[0].columnSpacing, 11.2);
}

TEST_F(Insulation, SeparateInsertsFollowTheSegmentInEveryDirection) {
  struct Case {
    double degrees;
  } cases[] = {{180}, {45}, {300}, {90}, {270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    freshDrawing();
    const double a = c.degrees * M_PI / 180;
    const Point3d q(1000 * std::cos(a), 1000 * std::sin(a), 0);
    char qText[64];
    // Ten decimals keep the typed end point far closer to the true direction than the 1e-6 allowed
    // across the segment below.
    std::snprintf(qText, sizeof qText, "%.10f,%.10f", q.x, q.y);
    // The settings outlive a drawing and the exp_ins click turns the check over, so without a
    // reload every second case would go back to one multiple insert.
    reloadModule();
    run(dialog(0, true) + "InsulationOpenMarkDraw\n50\n0,0\n" + qText + "\n\n");
    auto blocks = inserts();
    // The spacing is 20, which divides 1000 exactly; a typed length a hair under 1000 loses the
    // last repeat, so 49 is accepted as well as 50.
    ASSERT_GE(blocks.size(), 49u);  // about 1000 / (50 x 0.4)
    ASSERT_LE(blocks.size(), 50u);
    for (const Shape& b : blocks) {
      const Point3d& p = b.points[0];
      // The insertion point is split into its distance along the segment and its offset to the
      // left of it, so one pair of checks serves every direction.
      const double along = p.x * std::cos(a) + p.y * std::sin(a);
      const double across = -p.x * std::sin(a) + p.y * std::cos(a);
      EXPECT_NEAR(across, 0, 1e-6);
      EXPECT_GE(along, -1e-6);
      // The last block must start at least one spacing of 20 before the end, or it would reach
      // past the segment.
      EXPECT_LE(along, 1000 - 20 + 1e-6);
    }
    // The run must leave the snap angle at 0, whatever the direction of the segment.
    EXPECT_DOUBLE_EQ(sysReal("SNAPANG"), 0);
  }
}

TEST_F(Insulation, ShortSegmentWithSeparateInsertsMakesOneInsert) {
  // The spacing of 20 is longer than the segment of 10, yet one block is still expected.
  std::string out = run(dialog(0, true) + "InsulationOpenMarkDraw\n50\n0,0\n10,0\n\n");
  EXPECT_EQ(inserts().size(), 1u);
}

// At a right turn the second band starts 50, one thickness, behind the corner and so fills the
// outer gap. At a left turn the blocks start at the corner itself, while the hatch starts 50
// further on, where the first strip's far edge runs.
TEST_F(Insulation, CornersOfBothBands) {
  struct Case {
    const char* name;
    int kind;
    const char* turn;
    Point3d secondStart;
  } cases[] = {
      {"blocks, right turn", 1, "1000,-1000", {1000, 50, 0}},
      {"blocks, left turn", 1, "1000,1000", {1000, 0, 0}},
      {"hatch, right turn", 5, "1000,-1000", {1000, 50, 0}},
      {"hatch, left turn", 5, "1000,1000", {1000, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // The hatch asks for pattern, scale and angle between the thickness and the points; the three
    // empty lines keep their defaults.
    const std::string answers = c.kind == 5 ? "50\n\n\n\n0,0\n1000,0\n" : "50\n0,0\n1000,0\n";
    run(dialog(c.kind) + "InsulationOpenMarkDraw\n" + answers + c.turn + "\n\n");
    if (c.kind == 5) {
      auto hatches = shapes("HATCH");
      ASSERT_EQ(hatches.size(), 2u);
      auto loop = HatchLoop(hatches[1].id);
      ASSERT_FALSE(loop.empty());
      // The first vertex of the hatch loop stands for the start of the strip.
      EXPECT_TRUE(SamePoints({loop[0]}, {c.secondStart}));
    } else {
      auto blocks = inserts();
      ASSERT_EQ(blocks.size(), 2u);
      EXPECT_TRUE(SamePoints(blocks[1].points, {c.secondStart}));
    }
  }
}

TEST_F(Insulation, HatchedBandLeavesOnlyTheHatch) {
  // The answers are thickness, pattern, scale and angle, then the points. The pattern is typed in
  // lower case and expected back in capitals.
  std::string out = run(dialog(5) + "InsulationOpenMarkDraw\n100\nansi31\n20\n45\n0,0\n1000,0\n\n");
  EXPECT_NE(out.find("\n해치 패턴명 <ANSI37>: "), std::string::npos) << out;
  // No outline polyline may stay behind in the drawing once the strip is hatched.
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].name, "ANSI31");
  EXPECT_DOUBLE_EQ(hatches[0].scale, 20);
  EXPECT_NEAR(hatches[0].angle, 45, 1e-9);
  // The strip lies to the left of the picked line, from y = 0 to y = 100.
  EXPECT_TRUE(
      SamePoints(HatchLoop(hatches[0].id), {{0, 0, 0}, {1000, 0, 0}, {1000, 100, 0}, {0, 100, 0}}));
  // Kept for the next run: Enter keeps each value.
  out = run(dialog(5) + "InsulationOpenMarkDraw\n\n\n\n\n0,500\n1000,500\n\n");
  EXPECT_NE(out.find("\n해치 패턴명 <ANSI31>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n벽 두께 <100>: "), std::string::npos) << out;
}

TEST_F(Insulation, RefusedSizesAreAskedAgain) {
  // 0 and -5 are refused as thickness before 60 is taken; the 20-letter name is one over the limit
  // of 19, so net follows; scale 0 is refused before 30, and Enter keeps the angle.
  std::string out = run(dialog(5) +
                        "InsulationOpenMarkDraw\n0\n-5\n60\n"
                        "ABCDEFGHIJKLMNOPQRST\nnet\n0\n30\n\n0,0\n1000,0\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 0보다 큰 값을 입력하십시오."), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 해치 패턴명은 19자를 넘을 수 없습니다."), std::string::npos)
      << out;
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].name, "NET");
  EXPECT_DOUBLE_EQ(hatches[0].scale, 30);

  out = run(dialog(2) + "InsulationOpenMarkDraw\n0\n40\n0,0\n1000,0\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 0보다 큰 값을 입력하십시오."), std::string::npos) << out;
  auto blocks = inserts();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_DOUBLE_EQ(blocks[0].scale, 40);
}

// The picked corners are 0,0 and 1000,2000. Kind 6 runs from the middle of the left side to both
// right corners, kind 7 from the middle of the bottom to both top corners, and kind 8 draws the
// two diagonals.
TEST_F(Insulation, OpeningMarks) {
  struct Case {
    int kind;
    std::pair<Point3d, Point3d> first, second;
  } cases[] = {
      {6, {{0, 1000, 0}, {1000, 2000, 0}}, {{0, 1000, 0}, {1000, 0, 0}}},
      {7, {{500, 0, 0}, {1000, 2000, 0}}, {{500, 0, 0}, {0, 2000, 0}}},
      {8, {{0, 0, 0}, {1000, 2000, 0}}, {{1000, 0, 0}, {0, 2000, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    freshDrawing();
    std::string out = run(dialog(c.kind) + "InsulationOpenMarkDraw\n0,0\n1000,2000\n\n");
    EXPECT_NE(out.find("\nHinge 기준점: "), std::string::npos) << out;
    auto lines = shapes("LINE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(lines, c.first.first, c.first.second));
    EXPECT_TRUE(HasLine(lines, c.second.first, c.second.second));
    // Ortho and object snaps must both be off again after the command.
    EXPECT_EQ(sysInt("ORTHOMODE"), 0);
    EXPECT_EQ(sysInt("OSMODE"), 0);
  }
}

// Every mark after the first is picked with the same snaps; ortho, on between marks, does not
// bend the diagonals.
TEST_F(Insulation, SeveralMarksInOneRun) {
  run(dialog(8) + "InsulationOpenMarkDraw\n0,0\n1000,2000\n3000,0\n4000,1000\n\n");
  auto lines = shapes("LINE");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {3000, 0, 0}, {4000, 1000, 0}));
  EXPECT_TRUE(HasLine(lines, {4000, 0, 0}, {3000, 1000, 0}));
}

TEST_F(Insulation, MissingBlockFileReportsAndGoesOn) {
  // The block's number is one above the kind's: kind 2 inserts insul3, as kind 1 inserts insul2.
  std::filesystem::remove(install.libr() / "symb" / "insul3.dxf");
  std::string out = run(dialog(2) + "InsulationOpenMarkDraw\n50\n0,0\n1000,0\n2000,0\n\n");
  // One prompt each for 1000,0, for 2000,0 and for the closing Enter: the failed first segment
  // does not end the picking.
  EXPECT_EQ(Occurrences(out, "\n다음점: "), 3u) << out;
  EXPECT_TRUE(inserts().empty());
}

TEST_F(Insulation, CancelledDialogDrawsNothing) {
  run("#dialog insul\n#click ins3\n#click cancel\nInsulationOpenMarkDraw\n");
  EXPECT_TRUE(shapes().empty());
  // The picture chosen before the cancel is kept.
  run("#dialog insul\n#click accept\nInsulationOpenMarkDraw\n50\n0,0\n1000,0\n\n");
  auto blocks = inserts();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].name, "insul4");
}

}  // namespace
}  // namespace draw2test
