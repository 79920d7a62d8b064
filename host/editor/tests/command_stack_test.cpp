// Groups of the command stack shared by two modules: each removes only its own commands, and a
// name both register in a group of one name is the last one's until it goes.
#include <gtest/gtest.h>

#include "host/editor/command_stack.h"

namespace host::editor {
namespace {

TEST(CommandStack, RemovingAModulesCommandsLeavesTheOtherModulesInTheGroup) {
  CommandStack stack;
  ASSERT_EQ(stack.addCommand(
                "QV90_WALL_COMMANDS", "QvWallDraw", "WallDraw", kCmdModal, [] {}, "Qv90WallDraw"),
            ErrorStatus::eOk);
  ASSERT_EQ(stack.addCommand(
                "qv90_wall_commands", "QvWallTrim", "WallTrim", kCmdModal, [] {}, "Qv90Wall"),
            ErrorStatus::eOk);
  EXPECT_EQ(stack.removeGroup("QV90_WALL_COMMANDS", "qv90walldraw"), ErrorStatus::eOk);
  EXPECT_EQ(stack.lookup("WallDraw"), nullptr);
  EXPECT_NE(stack.lookup("WallTrim"), nullptr);
  EXPECT_EQ(stack.removeGroup("QV90_WALL_COMMANDS", "Qv90WallDraw"), ErrorStatus::eKeyNotFound);
  // The whole group by name still goes at once.
  EXPECT_EQ(stack.removeGroup("QV90_WALL_COMMANDS"), ErrorStatus::eOk);
  EXPECT_FALSE(stack.hasGroup("QV90_WALL_COMMANDS"));
}

TEST(CommandStack, TwoModulesNamesInAGroupOfOneNameStackAndTheSameModulesReplace) {
  CommandStack stack;
  int ran = 0;
  auto add = [&](const char* module, int mark) {
    return stack.addCommand(
        "z_ACTIVECMDLIST", "activeCmdList", "A_C_L", kCmdModal, [&ran, mark] { ran = mark; },
        module);
  };
  ASSERT_EQ(add("QUARVENT", 1), ErrorStatus::eOk);
  ASSERT_EQ(add("Qv90Main", 2), ErrorStatus::eOk);
  ASSERT_EQ(add("Qv90Main", 3), ErrorStatus::eOk);
  EXPECT_EQ(stack.commands().size(), 2u);
  stack.lookup("A_C_L")->handler();
  EXPECT_EQ(ran, 3);
  // The module registered last goes; the other's command is found again.
  EXPECT_EQ(stack.removeGroup("z_ACTIVECMDLIST", "Qv90Main"), ErrorStatus::eOk);
  ASSERT_NE(stack.lookup("activeCmdList"), nullptr);
  EXPECT_EQ(stack.lookup("activeCmdList")->module, "QUARVENT");
}

}  // namespace
}  // namespace host::editor
