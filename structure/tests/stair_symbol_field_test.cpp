// The stair symbol's font size field takes digits only: a person who types letters there is told
// why, in Korean, at the terminal and in a script, where it answered "?" with the whole help or
// `cannot set 1188 "12a"`.
#include <sstream>

#include "host/ui/terminal_presenter.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

class StairSymbolField : public StructureTest {};

TEST_F(StairSymbolField, LettersInTheFontSizeAreRefusedWithTheReasonAtTheTerminal) {
  std::istringstream typed("1188 = 12a\n1188 = 120\ncancel\n");
  std::ostringstream said;
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  run("STAIR_SYMBOL_DRAW\n");
  host::ui::setPresenter(&host.presenter());
  EXPECT_NE(said.str().find("? 1188 = 12a: 숫자만 입력할 수 있습니다."), std::string::npos)
      << said.str();
  EXPECT_EQ(said.str().find("KEY = TEXT, click KEY"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("1188 = 120"), std::string::npos) << said.str();
}

TEST_F(StairSymbolField, LettersInTheFontSizeAreRefusedWithTheReasonInAScript) {
  std::string error;
  host.runScript("STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1188 12a\n#click 2\n", &error);
  ASSERT_TRUE(host.presenter().failed());
  EXPECT_NE(
      host.presenter().errors().front().find("cannot set 1188 \"12a\": 숫자만 입력할 수 있습니다."),
      std::string::npos)
      << host.presenter().errors().front();
}

}  // namespace
}  // namespace structuretest
