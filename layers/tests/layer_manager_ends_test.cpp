// The layer manager window is freed once, whatever ends it: cancelled at its first show, closed,
// opened again, or still open when the module unloads, each session ending as a person ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ui/scripted_presenter.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace layerstest {
namespace {

struct WindowEnd {
  const char* script;
  int shown, closed;  // the window's "shown" and "closed" lines in the presenter's log
};

int logged(qvtest::HeadlessHost& host, const std::string& line) {
  const std::vector<std::string>& log = host.presenter().log();
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST(LayerManagerEnds, TheWindowIsFreedOnceHoweverItEnds) {
  // Its close box queues LayerMgr, which closes it before the next line.
  const WindowEnd cases[] = {
      {"#dialog 129\n#close 2\nQvLayerMgr\n", 1, 1},
      {"QvLayerMgr\n#window Layer Manager\n#close cancel\n#end\n", 1, 1},
      {"QvLayerMgr\nLayerMgr\nQvLayerMgr\n#window 129\n#close 1\n#end\nQvLayerMgr\n", 3, 2},
      {"QvLayerMgr\narx\nu\nQvLayerMgr\n", 1, 1},
      {"#dialog 129\n#close 2\nQvLayerMgr\narx\nu\nQvLayerMgr\n", 1, 1},
      {"QvLayerMgr\n", 1, 0},  // still open at the end: the host unloads the module
  };
  for (const WindowEnd& c : cases) {
    qvtest::TempInstall install;
    qvtest::HeadlessHost host;
    ASSERT_EQ(host.load("QvLayerMgr"), "") << c.script;
    std::string error;
    ASSERT_TRUE(host.runScript(std::string(c.script) + "quit\n", &error))
        << c.script << error << host.takeOutput();
    EXPECT_EQ(logged(host, "modeless dialog 129 \"Layer Manager\" shown"), c.shown) << c.script;
    EXPECT_EQ(logged(host, "modeless dialog 129 \"Layer Manager\" closed"), c.closed) << c.script;
    EXPECT_FALSE(host.presenter().failed())
        << c.script << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(host.takeOutput().find("생성할 수 없습니다"), std::string::npos) << c.script;
  }
}

}  // namespace
}  // namespace layerstest
