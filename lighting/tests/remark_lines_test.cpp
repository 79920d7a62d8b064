// The symbol's remark is a field of several lines: at the terminal Enter pressed OK and closed
// the dialog (the file rewritten), "\n" was stored as a backslash and an n, and a remark of two
// lines broke the listing. Enter makes a new line there, "\n" is a line break, each line is
// listed on its own, and the lines are stored with CR LF and read back.
#include <sstream>

#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "lighting/lumark.h"
#include "lighting/symbol_info_file.h"
#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

class RemarkLines : public LumarkTest {
 protected:
  // LUMARKATTRIBUTE on the symbol at 0,0 with a person typing `typed` into dialog 131.
  std::string atTerminal(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream said;
    host::ui::TerminalPresenter person(in, said);
    host::ui::setPresenter(&person);
    const std::string out = run("LUMARKATTRIBUTE\n0,0\n");
    host::ui::setPresenter(&host.presenter());
    return said.str() + out;
  }
};

TEST_F(RemarkLines, EnterMakesANewLineInTheRemarkAndTheLinesAreStoredAndListed) {
  qv::lumark::InsertSymbolReference(light("DL.dxf"), {0, 0, 0}, "0", 256, {1, 1, 1}, 0);
  std::string said = atTerminal("1006 = 천장 매입\\n백색\nfocus 1006\nkey End\n\nok\n");
  EXPECT_NE(said.find("1006 = (2 lines)\n      | 천장 매입\n      | 백색\n"), std::string::npos)
      << said;
  qv::lumark::SymbolInfo info;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info));
  EXPECT_EQ(info.remark, "천장 매입\r\n백색\r\n");

  // Opened again, the remark is listed one line under another.
  said = atTerminal("cancel\n");
  EXPECT_NE(said.find("[1006] edit \"비       고 \": (3 lines)\n      | 천장 매입\n      | 백색\n"
                      "      | \n"),
            std::string::npos)
      << said;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info));
  EXPECT_EQ(info.remark, "천장 매입\r\n백색\r\n");
}

TEST_F(RemarkLines, AScriptWritesTheRemarksLinesWithItsLineBreaks) {
  qv::lumark::InsertSymbolReference(light("DL.dxf"), {0, 0, 0}, "0", 256, {1, 1, 1}, 0);
  run("#dialog 131\n#set 1006 첫 줄\\n둘째 줄\n#click 1\nLUMARKATTRIBUTE\n0,0\n");
  qv::lumark::SymbolInfo info;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info));
  EXPECT_EQ(info.remark, "첫 줄\r\n둘째 줄");
}

}  // namespace
}  // namespace lumarktest
