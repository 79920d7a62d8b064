// The help must open where it is shipped and say at once when it cannot: the viewer named by
// QV_HELP_VIEWER is run without a shell with the page as its argument, a viewer that cannot run
// or fails names the page, a missing page is named; and every product command has its line for
// HELP and its section in the pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/editor/command_stack.h"
#include "main/tests/main_fixture.h"
#include "testing/temp_install.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// Sets QV_HELP_VIEWER for one test.
class ViewerVariable {
 public:
  explicit ViewerVariable(const std::string& value) {
    ::setenv("QV_HELP_VIEWER", value.c_str(), 1);
  }
  ~ViewerVariable() { ::unsetenv("QV_HELP_VIEWER"); }
};

class HelpCommandTest : public MainModuleTest {
 protected:
  fs::path page() const { return install.root() / "Help" / "index.html"; }
  // A viewer that writes its arguments, one a line, to `out`.
  fs::path recordingViewer(const fs::path& out) const {
    const fs::path script = install.root() / "viewer.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
};

TEST_F(HelpCommandTest, TheViewerGetsThePageAsItsOneArgument) {
  const fs::path out = install.root() / "viewer.out";
  ViewerVariable viewer(recordingViewer(out).string());
  const std::string said = run("QvHelp\n");
  EXPECT_NE(said.find("\n도움말: " + page().string()), std::string::npos) << said;
  // The viewer runs on its own: on a busy machine it may write after the command ended.
  for (int i = 0; i < 250 && readBytes(out).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readBytes(out), page().string() + "\n");
}

TEST_F(HelpCommandTest, AViewerThatCannotRunOrFailsNamesThePage) {
  struct Case {
    std::string viewer;
    const char* said;
  } cases[] = {
      // Taken as one program name, never given to a shell.
      {"/bin/true; touch " + (install.root() / "shell-ran").string(), "실행하지 못했습니다"},
      {"false", "종료 코드 1"},
  };
  for (const Case& c : cases) {
    ViewerVariable viewer(c.viewer);
    const std::string said = run("QvHelp\n");
    EXPECT_NE(said.find(c.said), std::string::npos) << c.viewer << "\n" << said;
    EXPECT_NE(said.find("도움말 파일은 " + page().string() + " 에 있습니다"), std::string::npos)
        << said;
  }
  EXPECT_FALSE(fs::exists(install.root() / "shell-ran"));
}

TEST_F(HelpCommandTest, AMissingPageIsNamedBeforeTheNextPrompt) {
  fs::remove(page());
  const fs::path out = install.root() / "viewer.out";
  ViewerVariable viewer(recordingViewer(out).string());
  const std::string said = run("QvHelp\nline 0,0 1,0 \n");
  const std::size_t error = said.find("<*ERROR*> 도움말 파일이 없습니다: " + page().string());
  ASSERT_NE(error, std::string::npos) << said;
  EXPECT_LT(error, said.find("line"));
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(HelpCommandTest, EveryProductCommandHasItsLineAndItsSection) {
  std::string pages;
  for (const fs::directory_entry& e : fs::directory_iterator(install.root() / "Help"))
    if (e.path().extension() == ".html") pages += readBytes(e.path());
  std::ifstream modules(QV_SOURCE_DIR "/examples/plan.modules");
  std::string name;
  while (std::getline(modules, name)) {
    if (name == "Qv90Main" || name == "QvVersion") continue;  // loaded by the fixture
    ASSERT_EQ(host.load(name), "") << name;
  }
  for (const char* name :
       {"Qv90Wall", "Qv90Open", "Qv90Modify1", "Qv90Modify2", "Qv90Modify3", "Qv90CenLine"})
    ASSERT_EQ(host.load(name), "") << name;
  auto& commands = host.session().commands();
  int product = 0;
  for (const host::editor::CommandInfo* c : commands.commands()) {
    if (c->module.empty() || c->group.rfind("LISP ", 0) == 0) continue;
    ++product;
    EXPECT_NE(commands.description(c->globalName), "") << c->globalName;
    EXPECT_NE(pages.find("id=\"" + c->globalName + "\""), std::string::npos) << c->globalName;
  }
  EXPECT_GT(product, 40);
  // HELP shows the line.
  const std::string said = run("help walldraw\n");
  EXPECT_NE(said.find("QVWALLDRAW (Qv90WallDraw): 벽체를 마감과 함께 그립니다"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace qvtest
