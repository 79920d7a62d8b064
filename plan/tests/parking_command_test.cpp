// The parking command as a drafter runs it: dialog 133, then rows picked by start and end
// points, with the keywords of both prompts, rows picked backwards and the variables restored.
#include "plan/tests/parking_fixture.h"

namespace plantest {
namespace {

class ParkingCommand : public ParkingTest {
 protected:
  std::string draw(const std::string& dialog, const std::string& answers) {
    return run("#dialog 133\n" + dialog + "#close 1\nQvParkingDraw\n" + answers);
  }
  double lowestY(const std::string& kind) {
    double y = 1e300;
    for (const Drawn& d : drawn(kind))
      for (const auto& p : d.points)
        y = std::min(y, p.y);
    return y;
  }
};

TEST_F(ParkingCommand, ARowWithTheDefaultsDrawsFourNumberedStallsAndRestoresTheVariables) {
  run("OSMODE\n5\n");
  const std::string out = draw("", "0,0\n11000,0\n\n");
  EXPECT_NE(out.find(">> Parking Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("\n대화상자(D)/나가기(U)/<시작점>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n나가기(U)/<끝점>: "), std::string::npos) << out;
  const std::vector<Drawn> stalls = drawn("PLINE");
  ASSERT_EQ(stalls.size(), 4u);
  EXPECT_EQ(stalls[0].layer, stallLayer);
  EXPECT_TRUE(SameVertices(stalls[0], {{0, 5000, 0}, {0, 0, 0}, {2300, 0, 0}, {2300, 5000, 0}}));
  EXPECT_EQ(drawn("TEXT").size(), 4u);
  EXPECT_EQ(drawn("CIRCLE").size(), 4u);
  EXPECT_EQ(sysInt("OSMODE"), 5);
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(ParkingCommand, CancelInTheDialogDrawsNothingAndAsksForNoPoint) {
  const std::string out = run("#dialog 133\n#close 2\nQvParkingDraw\n");
  EXPECT_EQ(out.find("시작점"), std::string::npos) << out;
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ParkingCommand, NumbersGoOnInTheNextRowAndTheNextCommand) {
  draw("", "0,0\n4600,0\n0,10000\n4600,10000\n\n");
  draw("", "0,20000\n2300,20000\n\n");
  std::vector<std::string> numbers;
  for (const Drawn& t : drawn("TEXT"))
    numbers.push_back(t.text);
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(ParkingCommand, ARowPickedBackwardsStaysOnTheChosenSide) {
  // Right to left with "위/왼쪽": still above the line; then left to right again, still above.
  draw("", "11000,0\n0,0\n0,10000\n11000,10000\n\n");
  EXPECT_EQ(drawn("PLINE").size(), 8u);
  EXPECT_GE(lowestY("PLINE"), -1e-9);
  // With "아래/오른쪽" the side is kept for the next run.
  draw("#click 490\n", "11000,-20000\n0,-20000\n\n");
  EXPECT_LT(lowestY("PLINE"), -24000);
  draw("", "0,-40000\n11000,-40000\n\n");
  EXPECT_LT(lowestY("PLINE"), -44000);
}

TEST_F(ParkingCommand, DReopensTheDialogAndItsChangesStayAfterCancel) {
  // 45 degrees chosen in the reopened dialog, then Cancel: the row is drawn at 45 degrees.
  run("#dialog 133\n#close 1\n#dialog 133\n#select 445 0\n#close 2\n"
      "QvParkingDraw\nD\n0,0\n11000,0\n\n");
  const std::vector<Drawn> stalls = drawn("PLINE");
  ASSERT_EQ(stalls.size(), 2u);
  EXPECT_TRUE(SameVertices(
      stalls[0],
      {{5161.88, 5161.88, 0}, {1626.35, 1626.35, 0}, {3252.69, 0, 0}, {6788.23, 3535.53, 0}}));
}

TEST_F(ParkingCommand, UAtEitherPromptEndsWithoutTheRowInProgress) {
  // The command has ended when the next line is read as a command again.
  for (const char* answers : {"U\nREDRAW\n", "0,0\nU\nREDRAW\n", "0,0\nu\nREDRAW\n"}) {
    SCOPED_TRACE(answers);
    const std::string out = draw("", answers);
    EXPECT_TRUE(drawn().empty()) << out;
  }
}

TEST_F(ParkingCommand, TextThatIsNoKeywordAsksAgain) {
  const std::string out = draw("", "XYZ\n0,0\nABC\n11000,0\n\n");
  EXPECT_NE(out.find("알 수 없는 입력입니다: XYZ"), std::string::npos) << out;
  EXPECT_NE(out.find("알 수 없는 입력입니다: ABC"), std::string::npos) << out;
  const std::vector<Drawn> stalls = drawn("PLINE");
  ASSERT_EQ(stalls.size(), 4u);
  EXPECT_TRUE(SameVertices(stalls[0], {{0, 5000, 0}, {0, 0, 0}, {2300, 0, 0}, {2300, 5000, 0}}));
}

TEST_F(ParkingCommand, ARowTooShortDrawsNothingAndTheLoopGoesOn) {
  const std::string out = draw("", "0,0\n1000,0\n0,0\n2300,0\n\n");
  EXPECT_EQ(drawn("PLINE").size(), 1u);
  EXPECT_EQ(drawn("TEXT")[0].text, "1");
}

}  // namespace
}  // namespace plantest
