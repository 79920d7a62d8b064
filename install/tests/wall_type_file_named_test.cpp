// The old wall tool of the single module on the installed layout, given a wall type file with a
// row it cannot read: a script run without a step for the alert and a person at the terminal
// both see the file and the line, and the script run fails at the alert's line.
#include <string>

#include "install/tests/installed_fixture.h"

namespace installtest {
namespace {

class InstalledWallTypeFile : public Installed {
 protected:
  void SetUp() override {
    Installed::SetUp();
    shipped_ = readFile(root() / "wall.dfs");
    ASSERT_FALSE(shipped_.empty());
  }
  // The install is shared by every case: its own file goes back as it was.
  void TearDown() override {
    std::error_code ec;
    fs::remove(root() / "WALL.DFS", ec);
    writeFile(root() / "wall.dfs", shipped_);
    Installed::TearDown();
  }
  // The install holds only `name`, the shipped types and then `row`.
  void holdOnly(const std::string& name, const std::string& row) {
    std::error_code ec;
    fs::remove(root() / "wall.dfs", ec);
    fs::remove(root() / "WALL.DFS", ec);
    writeFile(root() / name, shipped_ + row + "\n");
  }

  std::string shipped_;
};

TEST_F(InstalledWallTypeFile, ARowTheToolCannotReadIsNamedByFileAndLine) {
  struct Case {
    std::string row;
    std::string said;  // after "FILE: 4번째 줄의 "
  } cases[] = {
      {"B,50,1,100,1,0,nan, , ,0,", "7번째 값 \"nan\"은(는) 0에서 100000 사이의 정수여야 합니다."},
      {"B,50,1,100,1,0,-1, , ,0,", "7번째 값 \"-1\"은(는)"},
      {"B,50,1,100,1,0,99999999999, , ,0,", "7번째 값 \"99999999999\"은(는)"},
      {"B,50,1,100,1,0,#@!, , ,0,", "7번째 값 \"#@!\"은(는)"},
      {std::string(10000, ','), "값이 10000개로 31개보다 많습니다."},
  };
  // A point after the tool's line: had the run gone on past the alert, Command: would take it.
  writeFile(work() / "case.scr", "(c:wpd)\n10000,10000\n");
  int index = 0;
  for (const Case& c : cases) {
    // The rows take turns at the two names an install may hold the file under.
    const std::string name = index++ % 2 ? "WALL.DFS" : "wall.dfs";
    SCOPED_TRACE(name + " " + c.row.substr(0, 40));
    holdOnly(name, c.row);
    const std::string named = (root() / name).string() + ": 4번째 줄의 " + c.said;

    // A script with no step for the alert: the run stops there, saying it with the alert's
    // line, and fails.
    const Result script = run(quoted(root() / "qvhost") + " run case.scr --load legacy/QUARVENT");
    EXPECT_EQ(script.status, 1) << script.output;
    EXPECT_NE(script.output.find("WPD - Wall Point Draw..."), std::string::npos) << script.output;
    EXPECT_NE(script.output.find("case.scr:1: unexpected message box \"" + named),
              std::string::npos)
        << script.output;
    EXPECT_EQ(script.output.find("case.scr:2"), std::string::npos) << script.output;

    // At the terminal the alert is shown and answered, and the person quits.
    const Result terminal =
        run(quoted(root() / "qvhost") + " --load legacy/QUARVENT", "(c:wpd)\n\nquit\n");
    EXPECT_EQ(terminal.status, 0) << terminal.output;
    EXPECT_NE(terminal.output.find("-- Alert --\n" + named), std::string::npos) << terminal.output;

    EXPECT_EQ(readFile(root() / name), shipped_ + c.row + "\n");  // left as it was
  }
}

}  // namespace
}  // namespace installtest
