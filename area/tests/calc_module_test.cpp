// The calculation tools as the host loads them: the commands by either name, the window driven
// by a script's keys and clicks, and its close through the command it queues, with the
// settings written.
#include <gtest/gtest.h>

#include "host/editor/session.h"
#include "host/ui/scripted_presenter.h"
#include "testing/drawing_test.h"

namespace calctest {
namespace {

class CalcToolsModule : public qvtest::DrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("QvCalcTools"), ""); }
};

TEST_F(CalcToolsModule, AScriptWorksTheWindowAndSpaceClosesItWithTheSettingsWritten) {
  std::string error;
  ASSERT_TRUE(
      host.runScript("QvTextCalc\n"
                     "#window 101\n#set 201 1200\n#key Shift+8\n#set 201 1200x3\n"
                     "#key Enter\n#wait 208 3,600\n#set 202 2\n#focus 201\n#key Space\n"
                     "#end\n",
                     &error))
      << error << host.takeOutput();
  // The command the window queued runs when the command line is free.
  ASSERT_TRUE(host.runScript("", &error)) << error;
  const std::vector<std::string>& log = host.presenter().log();
  const auto count = [&](const std::string& line) {
    return std::count(log.begin(), log.end(), line);
  };
  EXPECT_EQ(count("modeless dialog 101 \"계산기\" shown"), 1);
  EXPECT_EQ(count("modeless dialog 101 \"계산기\" closed"), 1);
  EXPECT_EQ(install.readFile("Info/QVCALC.INI"),
            "[CALC DLG]\r\nCOMMA=1\r\nDECIMAL=2\r\nSTYLE=0\r\nTXTSTYLE=STANDARD\r\n"
            "TXTHEIGHT=3.000000\r\n");
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

TEST_F(CalcToolsModule, CancelClosesWithoutWritingAndTheOtherCommandsWaitForTheWindow) {
  std::string error;
  ASSERT_TRUE(
      host.runScript("textsel\ntextout\nTextCalc\n#window 계산기\n#click 2\n#end\n", &error))
      << error;
  ASSERT_TRUE(host.runScript("", &error)) << error;
  const std::vector<std::string>& log = host.presenter().log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "modeless dialog 101 \"계산기\" closed"), 1);
  EXPECT_EQ(install.readFile("Info/QVCALC.INI"), "");
  EXPECT_EQ(host.takeOutput().find("Select"), std::string::npos);
}

}  // namespace
}  // namespace calctest
