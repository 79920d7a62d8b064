// The font conversion window is freed once, whatever ends it: cancelled at its first show,
// closed, hidden and shown again, opened again, or still open when the module unloads, each
// session ending as a person ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ui/scripted_presenter.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace texttest {
namespace {

struct WindowEnd {
  const char* script;
  int shown, closed;  // the window's "shown" and "closed" lines in the presenter's log
};

int logged(qvtest::HeadlessHost& host, const std::string& line) {
  const std::vector<std::string>& log = host.presenter().log();
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST(TextConvEnds, TheWindowIsFreedOnceHoweverItEnds) {
  const std::string window = "129 \"Text Style Convert\"";
  const WindowEnd cases[] = {
      {"#dialog 129\n#close 2\nTextConv\n", 1, 1},
      {"#dialog 129\n#close 2\nTextConv\nTextConv\n#window 129\n#close 1\n#end\n", 2, 2},
      {"TextConv\n#window 129\n#close cancel\n#end\nTextConv\n", 2, 1},
      {"TextConv\n#window 129\n#key Escape\n#end\nTextConv\narx\nu\nQvTextConv\n", 2, 1},
      {"TextConv\narx\nu\nQvTextConv\n", 1, 1},
      {"#dialog 129\n#close 2\nTextConv\narx\nu\nQvTextConv\n", 1, 1},
      {"TextConv\n", 1, 0},  // still open at the end: the host unloads the module
  };
  for (const WindowEnd& c : cases) {
    qvtest::TempInstall install;
    qvtest::HeadlessHost host;
    ASSERT_EQ(host.load("QvTextConv"), "") << c.script;
    std::string error;
    ASSERT_TRUE(host.runScript(std::string(c.script) + "quit\n", &error))
        << c.script << error << host.takeOutput();
    EXPECT_EQ(logged(host, "modeless dialog " + window + " shown"), c.shown) << c.script;
    EXPECT_EQ(logged(host, "modeless dialog " + window + " closed"), c.closed) << c.script;
    EXPECT_FALSE(host.presenter().failed())
        << c.script << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(host.takeOutput().find("생성할 수 없습니다"), std::string::npos) << c.script;
  }
}

}  // namespace
}  // namespace texttest
