// A person at the terminal must learn from the tool menus' listing what each tool picture does
// and which tool is the current one (the one OK runs), not the pictures' slide names.
#include <sstream>
#include <string>

#include "host/ui/terminal_presenter.h"
#include "testing/drawing_test.h"

namespace modifytoolstest {
namespace {

class ModifyToolWords : public qvtest::DrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Qv90Modify1"), ""); }
  // What the terminal showed for `typed` through `command`.
  std::string atTerminal(const std::string& command, const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream shown;
    host::ui::TerminalPresenter person(in, shown);
    host::ui::setPresenter(&person);
    run(command + "\n");
    host::ui::setPresenter(&host.presenter());
    return shown.str();
  }
};

TEST_F(ModifyToolWords, EveryToolIsListedByWhatItDoesAndTheCurrentOneIsMarked) {
  const std::string out = atTerminal("ModifyTools", "cancel\n");
  for (const char* line :
       {"  [cor] image_button showing \"모서리: 교차점을 찍어 두 선을 모서리로 맞춤\" "
        "(highlighted)\n",
        "  [bx] image_button showing \"모서리: 창 안의 두 선을 모서리까지 자르거나 늘림\"\n",
        "  [bx2] image_button showing \"교차: 두 선을 교차점 너머로 늘림\"\n",
        "  [int] image_button showing \"십자 교차부: 안쪽 벽선을 잘라 엶\"\n",
        "  [tee] image_button showing \"T자 교차부: 안쪽 벽선을 잘라 엶\"\n",
        "  [opl] image_button showing \"선 열기: 두 교차점 사이의 선을 잘라 냄\"\n",
        "  [fo] image_button showing \"간격 띄우기: 띄운 선을 고른 레이어에 둠\"\n",
        "  [op] image_button showing \"개구부: 벽에 개구부를 내고 양옆을 막음\"\n",
        "  [wc] image_button showing \"벽 끝 막기\"\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("QUAR0("), std::string::npos) << out;
}

TEST_F(ModifyToolWords, TheToolPickedInOneMenuIsTheOneMarkedInTheNext) {
  // "tee" picked in the junction menu ends it and runs the tool, which Enter ends at once.
  atTerminal("ModifyTools2\n", "click T자 교차부: 안쪽 벽선을 잘라 엶\n");
  const std::string out = atTerminal("ModifyTools2", "cancel\n");
  EXPECT_NE(out.find("  [int] image_button showing \"십자 교차부: 안쪽 벽선을 잘라 엶\"\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  [tee] image_button showing \"T자 교차부: 안쪽 벽선을 잘라 엶\" "
                     "(highlighted)\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(std::string::npos, out.find("열기: 두 교차점 사이의 선을 잘라 냄\" (highlighted)"))
      << out;
}

}  // namespace
}  // namespace modifytoolstest
