// HELP must know every command the installed modules register, and the help file must name
// no command that none of them registers: the modules of the install's start-up list (and the
// single module loaded on request) are loaded and their global names compared with
// data/Help/commands.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/os/codepage.h"
#include "main/tests/main_fixture.h"

namespace qvtest {
namespace {

// The help file's lines by global name (upper case), as HELP reads them.
std::map<std::string, std::string> helpLines(const std::filesystem::path& file) {
  std::map<std::string, std::string> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    lines[host::upperAscii(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return lines;
}

using HelpLinesTest = MainModuleTest;

TEST_F(HelpLinesTest, EveryModuleCommandOfTheInstallHasOneHelpLineAndNoLineIsLeftOver) {
  const std::string list = readBytes(install.root() / "2000" / "acad.rx");
  ASSERT_NE(list, "");
  for (const std::string& module : host::editor::readModuleList(list)) {
    if (host.modules().isLoaded(module)) continue;
    EXPECT_EQ(host.load(module), "") << module;
  }
  const std::map<std::string, std::string> lines =
      helpLines(install.root() / "Help" / "commands.txt");
  std::set<std::string> registered;
  for (const host::editor::CommandInfo* c : host.session().commands().commands()) {
    if (c->module.empty() || c->group.rfind("LISP ", 0) == 0) continue;
    const std::string name = host::upperAscii(c->globalName);
    registered.insert(name);
    auto line = lines.find(name);
    EXPECT_TRUE(line != lines.end() && !line->second.empty())
        << c->globalName << " (" << c->module << ") has no help line";
  }
  // The single module of legacy/, loaded on request beside them, registers two names of its own.
  ASSERT_EQ(host.load(std::string(QV_MODULE_BUILD_DIR) + "/legacy/QUARVENT.so"), "");
  for (const host::editor::CommandInfo* c : host.session().commands().commands())
    if (c->module == "QUARVENT") registered.insert(host::upperAscii(c->globalName));
  for (const auto& [name, line] : lines)
    EXPECT_TRUE(registered.count(name))
        << name << " is in the help file but no module registers it";
  // HELP shows a library command's line.
  const std::string said = run("help qvlib00\n");
  EXPECT_NE(said.find("QVLIB00 (Qv90Lib): "), std::string::npos) << said;
}

// The help file edited in code page 949 or in UTF-8 (with or without its mark): HELP says the
// same line, its first row included.
TEST_F(HelpLinesTest, HelpLinesReadTheSameInEachCoding) {
  const std::string text = "QvHelp\t도움말 쪽을 엽니다.\r\n# 설명\r\nQVVER\t판 정보를 봅니다.\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    install.writeFile("Help/commands.txt", bytes);
    // The module reads the file as it loads.
    ASSERT_EQ(host.modules().unload("Qv90Main"), host::ErrorStatus::eOk);
    ASSERT_EQ(host.load("Qv90Main"), "");
    const std::string said = run("help qvhelp\nhelp qvver\n");
    EXPECT_NE(said.find("도움말 쪽을 엽니다."), std::string::npos) << said;
    EXPECT_NE(said.find("판 정보를 봅니다."), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace qvtest
