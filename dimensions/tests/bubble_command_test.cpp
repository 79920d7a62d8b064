// The bubble command: bubbles on the centre lines a window catches, in their order from the
// first corner and of their most common direction, jogged where they would overlap; lines
// picked one by one, refused off the centre-line layer; the fixed leader distance; the labels
// typed and stepped; a cancelled dialog that draws and writes nothing.
#include <string>
#include <vector>

#include "dimensions/bubble_command.h"
#include "dimensions/tests/bubble_fixture.h"
#include "runtime/host_calls.h"

namespace dimtest {
namespace {

using qv::dim::BubbleLabel;

class BubbleCommand : public BubbleTest {
 protected:
  void centreLine(double x1, double y1, double x2, double y2) {
    fixtureLine("CEN", x1, y1, x2, y2);
  }
};

TEST_F(BubbleCommand, AWindowBubblesItsLinesInOrderAndJogsThoseTooNear) {
  for (double x : {0, 300, 2300})
    centreLine(x, 0, x, 5000);
  const std::string out =
      run("#dialog 172\n#click 1\nQvBubbleDraw\n\n-200,4000\n2500,4800\n0,5200\nX1\n\n");
  EXPECT_NE(out.find("\n>> 풍선 그리기.."), std::string::npos) << out;
  EXPECT_NE(out.find("......OK!!!\n"), std::string::npos) << out;
  const double r = 627.5, h = 453.7;
  EXPECT_TRUE(hasBubble({0, 5200, 0}, {0, 5500, 0}, {0, 6127.5, 0}, r, "X1", h));
  const auto polys = polylines();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_TRUE(qvtest::SamePoints(
      polys[0].points, {{300, 5200, 0}, {300, 5350, 0}, {1255, 5350, 0}, {1255, 5500, 0}}));
  EXPECT_TRUE(qvtest::SamePoints(
      polys[1].points, {{2300, 5200, 0}, {2300, 5350, 0}, {2927.5, 5350, 0}, {2927.5, 5500, 0}}));
  for (const PolylineSeen& p : polys) {
    EXPECT_EQ(p.layer, "DIM");
    EXPECT_EQ(p.width, 0);
  }
  std::vector<std::string> labels;
  for (const TextSeen& t : texts()) {
    labels.push_back(t.text);
    EXPECT_EQ(t.layer, "LEADER");
    EXPECT_NEAR(t.height, h, 1e-9);
    EXPECT_NEAR(t.rotationDegrees, 0, 1e-9);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"X1", "X2", "X3"}));
  const auto seen = circles();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_LT(seen[1].center.distanceTo({1255, 6127.5, 0}), 1e-6);
  EXPECT_LT(seen[2].center.distanceTo({2927.5, 6127.5, 0}), 1e-6);
}

TEST_F(BubbleCommand, AWindowKeepsTheLinesOfTheMostCommonDirection) {
  for (int i = 0; i < 8; ++i)
    centreLine(3500 - 500.0 * i, 0, 3500 - 500.0 * i, 5000);
  for (double y : {4200, 4400, 4600})
    centreLine(-100, y, 3600, y);
  run("#dialog 172\n#click 1122\n#set 1123 100\n#click 1\nQvBubbleDraw\nW\n-200,4000\n"
      "3700,4800\nA\n\n");
  const auto seen = texts();
  ASSERT_EQ(seen.size(), 8u);
  // In distance order from the first corner, the nearest first; none on the level lines.
  EXPECT_NEAR(seen[0].at.x, 0, 1e-9);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(seen[std::size_t(i)].text, std::string(1, char('A' + i)));
    EXPECT_GT(seen[std::size_t(i)].at.y, 5000);
  }
}

TEST_F(BubbleCommand, APickedLineGetsOneBubbleAtItsNearerEnd) {
  centreLine(0, 0, 3000, 0);
  qv::setSysReal("DIMSCALE", 50);
  const std::string out = run(
      "#dialog 172\n#click 1122\n#set 1123 1000\n#click 1\nQvBubbleDraw\nS\n2900,0\n\n#break\n");
  // Position fixed at 1000 whatever DIMSCALE; Enter at the first label gives 1; the label of a
  // line running right is turned a quarter.
  EXPECT_TRUE(hasBubble({4000, 0, 0}, {4150, 0, 0}, {4463.75, 0, 0}, 313.75, "1", 226.85, 90));
  EXPECT_EQ(qvtest::Occurrences(out, "......OK!!!\n"), 1u) << out;
}

TEST_F(BubbleCommand, ALineOffTheCentreLineLayerIsRefusedAndAskedAgain) {
  fixtureLine("WALL", 0, 0, 0, 5000);
  centreLine(1000, 0, 1000, 5000);
  const std::string out =
      run("#dialog 172\n#click 1\nQvBubbleDraw\nS\n0,4900\n1000,4900\n1000,5200\nX1\n#break\n");
  EXPECT_NE(out.find("\n<*ERROR*> 중심선 레이어[CEN] - 현개체 레이어[WALL]"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\n중심선을 선택 : "), std::string::npos);
  EXPECT_TRUE(hasBubble({1000, 5200, 0}, {1000, 5500, 0}, {1000, 6127.5, 0}, 627.5, "X1", 453.7));
  EXPECT_EQ(circles().size(), 1u);
}

TEST_F(BubbleCommand, CancellingTheDialogDrawsAndWritesNothing) {
  centreLine(0, 0, 0, 5000);
  run("#dialog 172\n#set 1107 20\n#click 2\nQvBubbleDraw\n");
  EXPECT_EQ(settingsFile(), "");
  EXPECT_EQ(circles().size(), 0u);
  run("#dialog 172\n#set 1107 20\n#click 1\nQvBubbleDraw\n#break\n");
  EXPECT_EQ(
      section("DRS SETUP DLG"),
      (std::vector<std::string>{"SYMDIA=20.000000", "SYMLEN=3.000000", "SYMTXTHEIGHT=4.537000",
                                "SYMTXTSTYLE=STANDARD", "BUBPOS=0.000000", "BUBPOSCHK=0"}));
}

TEST(BubbleLabels, TypedLabelsStepAsTheyShould) {
  struct Case {
    const char* typed;
    std::vector<std::string> labels;
  } cases[] = {
      {"X1", {"X1", "X2", "X3"}}, {"A", {"A", "B", "C"}},  {"AB", {"AB", "AB", "AB"}},
      {"10", {"10", "11", "12"}}, {"Y", {"Y", "Z", "AA"}}, {"a9", {"a9", "a10", "a11"}},
  };
  for (const Case& c : cases) {
    BubbleLabel label = BubbleLabel::From(c.typed);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i, label.Next())
      seen.push_back(label.Text());
    EXPECT_EQ(seen, c.labels) << c.typed;
  }
  EXPECT_EQ(BubbleLabel().Text(), "1");  // nothing typed yet
}

}  // namespace
}  // namespace dimtest
