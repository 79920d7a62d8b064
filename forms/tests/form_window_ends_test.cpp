// The forms area's windows are freed once, whatever ends them: the form window cancelled at its
// first show, closed, opened again or still open when its module unloads; the project link's
// message window unloaded, loaded again, or refused its endpoint; each session ending as a
// person ends it.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "forms/project_link.h"
#include "forms/tests/borderix_fixture.h"
#include "host/os/message_channel.h"

namespace formstest {

using qv::forms::kProjectMsgDlgTitle;

namespace {

struct WindowEnd {
  const char* script;
  int shown, closed;  // the window's "shown" and "closed" lines in the presenter's log
};

class FormWindowEnds : public BorderixTest, public ::testing::WithParamInterface<WindowEnd> {};

int logged(qvtest::HeadlessHost& host, const std::string& line) {
  const std::vector<std::string>& log = host.presenter().log();
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST_P(FormWindowEnds, TheFormWindowIsFreedOnceHoweverItEnds) {
  const WindowEnd& c = GetParam();
  std::string error;
  ASSERT_TRUE(host.runScript(std::string(c.script) + "quit\n", &error))
      << error << host.takeOutput();
  const std::string window = "modeless dialog 101 \"QuarVent Drawing Form Dialog\"";
  EXPECT_EQ(logged(host, window + " shown"), c.shown);
  EXPECT_EQ(logged(host, window + " closed"), c.closed);
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  EXPECT_EQ(host.takeOutput().find("명령을 실행할 수 없습니다"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FormWindowEnds,
    ::testing::Values(
        WindowEnd{"#dialog 101\n#close 2\nBORDERIX\n", 1, 1},
        WindowEnd{"#dialog 101\n#close 2\nBORDERIX\nBORDERIX\n#window 101\n#close 2\n#end\n", 2, 2},
        WindowEnd{"BORDERIX\n#window 101\n#close cancel\n#end\nBORDERIX\n", 2, 1},
        WindowEnd{"BORDERIX\narx\nu\nQvBorderix\n", 1, 1},
        WindowEnd{"#dialog 101\n#close 2\nBORDERIX\narx\nu\nQvBorderix\n", 1, 1},
        // Still open at the end: the host unloads the module.
        WindowEnd{"BORDERIX\n", 1, 0}));

std::size_t linkEndpoints() {
  return host::os::findEndpoints(kProjectMsgDlgTitle).size();
}

TEST_F(FormsTest, TheProjectLinksWindowGoesWithEachUnloadAndARefusedOneIsNotKept) {
  std::string error;
  ASSERT_TRUE(host.runScript("arx\nu\nQvProjectArx\narx\nl\nQvProjectArx\n", &error)) << error;
  EXPECT_EQ(linkEndpoints(), 1u);
  ASSERT_TRUE(host.runScript("arx\nu\nQvProjectArx\n", &error)) << error;
  EXPECT_EQ(linkEndpoints(), 0u);
  // With no folder for endpoints the window cannot be made: the module loads without it.
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  std::ofstream(work() / "not-a-folder") << "x";
  ::setenv("XDG_RUNTIME_DIR", (work() / "not-a-folder").c_str(), 1);
  host.takeOutput();
  ASSERT_TRUE(host.runScript("arx\nl\nQvProjectArx\n", &error)) << error;
  EXPECT_NE(host.takeOutput().find("<*ERROR*> Unable to create a QvProject Message Dialog."),
            std::string::npos);
  ASSERT_TRUE(host.runScript("arx\nu\nQvProjectArx\n", &error)) << error;
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ASSERT_TRUE(host.runScript("arx\nl\nQvProjectArx\nquit\n", &error)) << error;
  EXPECT_EQ(linkEndpoints(), 1u);
}

}  // namespace
}  // namespace formstest
