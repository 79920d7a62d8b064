// The editor's lines must become TEXTs where and as the settings say: created from a start
// point or spread over an area, picked texts rewritten in reading order or erased, one picked
// text continued below, heights by the right scale, alignments kept anchored, MTEXT paragraphs
// kept when their line was not edited, and nothing changed on Cancel.
#include <cmath>
#include <numbers>

#include "text/tests/text_edit_fixture.h"

namespace scribepadtest {
namespace {

constexpr double kTol = 1e-6;
const double kCos30 = std::cos(std::numbers::pi / 6);

// Left-aligned text is anchored at its start. For other modes the start depends on the width of
// the text, so only the alignment point can be predicted from the settings.
void expectAt(const TextSeen& t, double x, double y) {
  const Point3d anchor = t.horizontal == 0 ? t.position : t.alignment;
  EXPECT_NEAR(anchor.x, x, kTol) << t.text;
  EXPECT_NEAR(anchor.y, y, kTol) << t.text;
}

// The line of blanks makes no TEXT but uses up a row, so B stands 2 x 500 below A. The height is 3
// x DIMSCALE 100 = 300.
TEST_F(TextEditTest, CreateWritesOneTextPerLineAndLeavesARowForALineOfBlanks) {
  run("(setvar \"DIMSCALE\" 100)\n");
  const std::string out =
      edit("#set 123 A\\n   \\nB\n#set 116 500\n#set 117 0\n#set 115 3\n", "\n0,0\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_EQ(all[0].text, "A");
  expectAt(all[0], 0, 0);
  EXPECT_EQ(all[1].text, "B");
  expectAt(all[1], 0, -1000);
  for (const TextSeen& t : all) {
    EXPECT_DOUBLE_EQ(t.height, 300);
    EXPECT_EQ(t.horizontal, 0);
  }
}

TEST_F(TextEditTest, TheWritingCases) {
  // In the area case 800 is divided by one more than the three lines, a pitch of 200, and each
  // baseline drops a further half height of 5: -205, -405, -605. The centre of the 1000 width
  // gives x = 500.
  struct Case {
    const char* name;
    std::string setup, directives, answers;
    std::vector<std::string> strings;
    // Lines stack at right angles to the text. At 90 degrees "below" is +x, hence 0, 500, 1000. In
    // the UCS turned by 30 degrees a step of 500 moves by 500 sin 30 = 250 in x and -500 cos 30 in
    // y.
    std::vector<Point3d> anchors;
    // New texts take DIMSCALE even when LTSCALE differs: 2.5 x 50 = 125, not 250. With spacing 0
    // the step falls back to one and a half heights, 1.5 x 200 = 300.
    double height, rotation;
    int horizontal;
  } cases[] = {
      {"area, centred",
       "(setvar \"DIMSCALE\" 1)\n",
       "#set 123 가\\n나\\n다\n#click 122\n#set 118 1000\n#set 125 800\n#click 1004\n"
       "#set 115 10\n#set 117 0\n",
       "\n0,0\n",
       {"가", "나", "다"},
       {{500, -205, 0}, {500, -405, 0}, {500, -605, 0}},
       10,
       0,
       1},
      {"angle 90",
       "(setvar \"DIMSCALE\" 1)\n",
       "#set 123 a\\nb\\nc\n#click 121\n#click 1003\n#set 117 90\n#set 116 500\n#set 115 10\n",
       "\n0,0\n",
       {"a", "b", "c"},
       {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}},
       10,
       std::numbers::pi / 2,
       0},
      {"spacing 0",
       "(setvar \"DIMSCALE\" 100)\n",
       "#set 123 a\\nb\n#set 117 0\n#set 116 0\n#set 115 2\n",
       "\n0,0\n",
       {"a", "b"},
       {{0, 0, 0}, {0, -300, 0}},
       200,
       0,
       0},
      {"heights: DIMSCALE for new texts",
       "(setvar \"LTSCALE\" 100)\n(setvar \"DIMSCALE\" 50)\n",
       "#set 123 a\n#set 115 2.5\n",
       "\n0,0\n",
       {"a"},
       {{0, 0, 0}},
       125,
       0,
       0},
      // The start point, the lines' stacking and their turn all in the UCS.
      {"turned UCS",
       "(setvar \"DIMSCALE\" 1)\nucs\nn\nz\n30\n",
       "#set 123 a\\nb\n#click 121\n#click 1003\n#set 117 0\n#set 116 500\n#set 115 10\n",
       "\n100,0\n",
       {"a", "b"},
       {{100 * kCos30, 50, 0}, {100 * kCos30 + 250, 50 - 500 * kCos30, 0}},
       10,
       std::numbers::pi / 6,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so texts and a turned UCS would carry over. Both are reset
    // before the setup, which sets the DIMSCALE its case needs.
    run("erase all \nucs\nw\n" + c.setup);
    const std::string out = edit(c.directives, c.answers);
    auto all = texts();
    ASSERT_EQ(all.size(), c.strings.size()) << out;
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].text, c.strings[i]);
      expectAt(all[i], c.anchors[i].x, c.anchors[i].y);
      EXPECT_DOUBLE_EQ(all[i].height, c.height);
      EXPECT_NEAR(all[i].rotation, c.rotation, 1e-12);
      EXPECT_EQ(all[i].horizontal, c.horizontal);
    }
  }
}

TEST_F(TextEditTest, ModifyManyRewritesInReadingOrderAndDeletesWhatNoLineReaches) {
  text("d", 0, 0);
  text("b", 0, 2000);
  text("a", 0, 3000);
  text("c", 0, 1000);
  // Read from the top, the texts are a, b, c, d, so the three lines go to a, b and c, and d is
  // erased. The result is still in creation order: b, a, c.
  const std::string out = edit("#set 123 one\\ntwo\\nthree\n", "M\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 3u) << out;
  EXPECT_EQ(all[0].text, "two");  // made second, read second (Y = 2000)
  EXPECT_EQ(all[1].text, "one");
  EXPECT_EQ(all[2].text, "three");
  expectAt(all[1], 0, 3000);

  const std::string erased = edit("#click 1019\n", "M\nALL\n\n");
  EXPECT_TRUE(texts().empty()) << erased;
}

TEST_F(TextEditTest, ModifyOneRewritesThePickAndPlacesFurtherLinesBelowIt) {
  run("(setvar \"LTSCALE\" 100)\n");
  text("ROOM", 1000, 1000, 250);
  // ALL finds a single text, so the extra lines become new TEXTs and erase nothing. They step down
  // by 500 from y = 1000 and take the height of the picked text.
  const std::string out = edit("#set 123 ROOM\\nL2\\n방3\n", "M\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 3u) << out;
  EXPECT_EQ(all[0].text, "ROOM");
  expectAt(all[0], 1000, 1000);
  EXPECT_DOUBLE_EQ(all[0].height, 250);
  EXPECT_EQ(all[1].text, "L2");
  expectAt(all[1], 1000, 500);
  EXPECT_EQ(all[2].text, "방3");
  expectAt(all[2], 1000, 0);
  EXPECT_DOUBLE_EQ(all[2].height, 250);
}

TEST_F(TextEditTest, AppliedHeightOnAPickedTextTakesLtscale) {
  // The two scales differ so that the result tells which was used: 2.5 x 100 = 250, whereas
  // DIMSCALE would give 125.
  run("(setvar \"LTSCALE\" 100)\n(setvar \"DIMSCALE\" 50)\n");
  text("a", 0, 0, 100);
  text("b", 0, -500, 100);
  edit("#click 1020\n#set 115 2.5\n", "M\nALL\n\n");
  for (const TextSeen& t : texts())
    EXPECT_DOUBLE_EQ(t.height, 250) << t.text;
}

TEST_F(TextEditTest, ANewAlignmentKeepsTheOldAnchor) {
  text("RIGHT", 1000, 0, 100, 2);
  text("LEFT", 0, -1000, 100, 0);
  // Taken before the edit, as the start moves: the text ended at x = 1000 and will begin there,
  // shifted by its own width.
  const double rightStart = texts()[0].position.x;
  // The right-aligned one to left, then the left-aligned one to centre.
  edit("#set 1015 1\n#click 1003\n", "M\n1000,0\n\n");
  edit("#set 1015 1\n#click 1004\n", "M\n0,-1000\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].horizontal, 0);
  EXPECT_NEAR(all[0].position.x, 1000, kTol);  // the old right end is the start
  EXPECT_LT(rightStart, 1000);
  EXPECT_EQ(all[1].horizontal, 1);
  EXPECT_NEAR(all[1].alignment.x, 0, kTol);  // centred on the old start
  EXPECT_LT(all[1].position.x, 0);
}

TEST_F(TextEditTest, AnMTextWhoseLineWasNotEditedKeepsItsParagraphs) {
  mtext("첫째\\P둘째", 0, 0);
  text("plain", 0, -1000);
  // OK with no directives hands back the flattened line as it was shown. Writing that line would
  // lose the \P, so an unedited line must leave the MTEXT alone. An edited line, as in the second
  // run, replaces the whole contents.
  const std::string out = edit("", "M\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_EQ(all[0].text, "첫째\\P둘째");
  EXPECT_EQ(all[1].text, "plain");

  edit("#set 123 새 줄\\nplain\n", "M\nALL\n\n");
  EXPECT_EQ(texts()[0].text, "새 줄");
}

TEST_F(TextEditTest, CancelChangesNothing) {
  text("keep", 0, 0);
  const std::string out =
      run("#dialog 108\n#set 123 other\n#click 1020\n#set 115 9\n#click 2\nTextEdit\nM\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 1u) << out;
  EXPECT_EQ(all[0].text, "keep");
  EXPECT_DOUBLE_EQ(all[0].height, 250);
  // The same for creating: no start point is answered after Cancel, and the count must stay at 1.
  run("#dialog 108\n#set 123 new\n#click 2\nTextEdit\n\n");
  EXPECT_EQ(texts().size(), 1u);
}

}  // namespace
}  // namespace scribepadtest
