// The modeless windows of the area modules are freed once, whatever ends them: cancelled at their
// first show, closed, opened again, or still open when the module unloads, each session ending
// as a person ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/ui/scripted_presenter.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace areatest {
namespace {

struct WindowEnd {
  const char* script;
  int shown, closed;  // "shown" and "closed" lines of the window in the presenter's log
};

int logged(qvtest::HeadlessHost& host, const std::string& line) {
  const std::vector<std::string>& log = host.presenter().log();
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

void endEach(const char* module, const std::string& window, const std::vector<WindowEnd>& cases) {
  for (const WindowEnd& c : cases) {
    qvtest::TempInstall install;
    qvtest::HeadlessHost host;
    ASSERT_EQ(host.load(module), "") << c.script;
    std::string error;
    // What the window queued runs before the next line, and QUIT ends the session; a window
    // still open goes when the host unloads the module.
    ASSERT_TRUE(host.runScript(std::string(c.script) + "quit\n", &error))
        << c.script << error << host.takeOutput();
    EXPECT_EQ(logged(host, "modeless dialog " + window + " shown"), c.shown) << c.script;
    EXPECT_EQ(logged(host, "modeless dialog " + window + " closed"), c.closed) << c.script;
    EXPECT_FALSE(host.presenter().failed())
        << c.script << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(host.takeOutput().find("생성할 수 없습니다"), std::string::npos) << c.script;
  }
}

TEST(AreaWindowEnds, TheAreaListIsFreedOnceHoweverItEnds) {
  endEach("Arvex", "129 \"면적계산\"",
          {
              {"#dialog 129\n#close 2\nQVARVEX\n", 1, 1},
              {"#dialog 129\n#close 2\nQVARVEX\nQVARVEX\n#window 129\n#close 2\n#end\n", 2, 2},
              {"QVARVEX\n#window 129\n#close cancel\n#end\n", 1, 1},
              {"QVARVEX\n#window 129\n#close cancel\n#end\nQVARVEX\n", 2, 1},
              {"QVARVEX\n#window 129\n#focus 1000\n#key Enter\n#end\nQVARVEX\n", 2, 0},
              {"QVARVEX\narx\nu\nArvex\n", 1, 1},
              {"#dialog 129\n#close 2\nQVARVEX\narx\nu\nArvex\n", 1, 1},
              {"QVARVEX\n", 1, 0},  // still open at the end: the host unloads the module
          });
}

TEST(AreaWindowEnds, TheCalculatorIsFreedOnceHoweverItEnds) {
  endEach("QvCalcTools", "101 \"계산기\"",
          {
              {"#dialog 101\n#close 2\nTextCalc\n", 1, 1},
              {"TextCalc\n#window 101\n#close cancel\n#end\n", 1, 1},
              {"TextCalc\nTextCalc\nTextCalc\n", 2, 1},
              {"TextCalc\narx\nu\nQvCalcTools\n", 1, 1},
              {"#dialog 101\n#close 2\nTextCalc\narx\nu\nQvCalcTools\n", 1, 1},
              {"TextCalc\n", 1, 0},
          });
}

}  // namespace
}  // namespace areatest
