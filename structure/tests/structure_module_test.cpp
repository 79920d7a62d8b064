// The module as the host loads it: its thirteen commands under one name each, registered once
// again after an unload, the commands not built yet saying so, and the module's resources current
// only while a list dialog runs.
#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

constexpr const char* kCommands[] = {
    "FOOT_LIST_DRAW", "PILE_FOOT_LIST_DRAW", "S_COLUMN_LIST_DRAW", "BEAM_GIRDER_LIST_DRAW",
    "SLAB_LIST_DRAW", "WALL_LIST_DRAW",      "STAIR_SYMBOL_DRAW",  "LEVEL_DRAW",
    "Flat_Slab_Draw", "W_Hall_Draw",         "RCStruct",           "RCStruct2",
    "Slab_Level_Draw"};

TEST_F(StructureTest, ReloadingRegistersEachCommandOnceWithItsExport) {
  host.modules().unload("Structure");
  EXPECT_FALSE(host.session().commands().hasGroup("QV95_STRUCTURE_COMMANDS"));
  ASSERT_EQ(host.load("Structure"), "");
  std::vector<std::string> names;
  for (const host::editor::CommandInfo* c : host.session().commands().commands())
    if (c->group == "QV95_STRUCTURE_COMMANDS") {
      EXPECT_EQ(c->globalName, c->localName);
      names.push_back(c->localName);
    }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kCommands), std::end(kCommands)));
  for (const char* name : kCommands)
    EXPECT_NE(host.modules().findExport("Structure", name), nullptr) << name;
}

TEST_F(StructureTest, ListCommandsOpenOnTheirTabWithTheModulesResources) {
  const struct {
    const char* command;
    int tab;
  } cases[] = {{"FOOT_LIST_DRAW", 0},        {"PILE_FOOT_LIST_DRAW", 1}, {"s_column_list_draw", 2},
               {"BEAM_GIRDER_LIST_DRAW", 3}, {"SLAB_LIST_DRAW", 4},      {"WALL_LIST_DRAW", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    int tab = -1;
    std::string resources;
    withHands(c.command, [&](host::ui::Dialog& d) {
      tab = d.get<host::ui::TabControl>(1183)->curSel();
      resources = host::editor::currentResourceModule();
      EXPECT_EQ(d.get<host::ui::TabControl>(1183)->count(), 6);
    });
    EXPECT_EQ(tab, c.tab);
    EXPECT_EQ(resources, "Structure");
    EXPECT_EQ(host::editor::currentResourceModule(), "");
  }
}

}  // namespace
}  // namespace structuretest
