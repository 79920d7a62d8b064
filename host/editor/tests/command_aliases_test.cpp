// Command aliases: the program-parameter file's lines by section, and the command stack that
// resolves typed names through them.
#include "host/editor/command_aliases.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/editor/command_stack.h"

namespace host::editor {
namespace {

std::vector<CommandAlias> read(const std::string& text) {
  std::istringstream in(text);
  return readCommandAliases(in);
}

TEST(CommandAliases, ReadsAliasLinesBySection) {
  std::vector<CommandAlias> aliases = read(
      "; comment\r\n"
      "L,    *LINE\r\n"
      "C *CIRCLE\n"
      "NOTEPAD,   START NOTEPAD, 1,*File to edit: ,\n"  // an external command: no alias
      ";[QUARVENT]\n"
      ";$COMMENT:\xBA\xAE\xC3\xBC\n"  // "벽체" in code page 949
      "WD,\t*QVWALLDRAW\n"
      ";[NO CLOSE\n"
      "QQ, *QVVER\n"
      "STAR, *\n"
      ";[OTHER]\n"
      "\xB1\xE6,  *LINE\n");  // "길" in code page 949
  ASSERT_EQ(aliases.size(), 5u);
  EXPECT_EQ(aliases[0].alias, "L");
  EXPECT_EQ(aliases[0].command, "LINE");
  EXPECT_EQ(aliases[0].section, "");
  EXPECT_EQ(aliases[1].command, "CIRCLE");
  EXPECT_EQ(aliases[2].section, "QUARVENT");
  EXPECT_EQ(aliases[3].section, "QUARVENT");  // a header without "]" changes nothing
  EXPECT_EQ(aliases[4].alias, "길");
  EXPECT_EQ(aliases[4].section, "OTHER");

  EXPECT_EQ(aliasCommand(aliases, "wd"), "QVWALLDRAW");
  EXPECT_EQ(aliasCommand(aliases, "WD", "quarvent"), "QVWALLDRAW");
  EXPECT_EQ(aliasCommand(aliases, "L", "QUARVENT"), std::nullopt);
  EXPECT_EQ(aliasCommand(aliases, "NOTEPAD"), std::nullopt);
  EXPECT_EQ(aliasCommand(aliases, "STAR"), std::nullopt);
}

// A line in neither coding handed its malformed bytes on as the alias's "UTF-8" text.
TEST(CommandAliases, LinesInUtf8OrInNeitherCodingGiveUtf8Text) {
  std::vector<CommandAlias> aliases = read(
      "\xEA\xB8\xB8, *LINE\n"  // "길" in UTF-8
      "\x80Z, *CIRCLE\n");
  ASSERT_EQ(aliases.size(), 2u);
  EXPECT_EQ(aliases[0].alias, "길");
  EXPECT_EQ(aliases[1].alias, "\uFFFDZ");
}

TEST(CommandAliases, TheStackResolvesTypedNamesThroughThem) {
  CommandStack stack;
  ASSERT_EQ(stack.addCommand("ACAD_MAIN", "LINE", "LINE", kCmdModal, [] {}), ErrorStatus::eOk);
  ASSERT_EQ(stack.addCommand("ACAD_MAIN", "-LAYER", "-LAYER", kCmdModal, [] {}), ErrorStatus::eOk);
  ASSERT_EQ(stack.addCommand("ACAD_MAIN", "LA", "LA", kCmdModal, [] {}), ErrorStatus::eOk);
  stack.setAliases(read("L, *LINE\n-LA, *-LAYER\nLA, *LINE\nX, *NOSUCH\n"));
  struct Case {
    const char* typed;
    const char* command;  // null: none
  } cases[] = {
      {"l", "LINE"},     {"_.L", "LINE"}, {"._l", "LINE"},
      {"-la", "-LAYER"}, {"LA", "LA"},  // a command's own name comes before an alias
      {"X", nullptr},    {"", nullptr},   {"_", nullptr},
  };
  for (const Case& c : cases) {
    const CommandInfo* info = stack.resolve(c.typed);
    EXPECT_EQ(info ? info->globalName : "", c.command ? c.command : "") << c.typed;
  }
  EXPECT_EQ(stack.lookup("L"), nullptr);  // lookup by name alone knows no aliases
}

}  // namespace
}  // namespace host::editor
