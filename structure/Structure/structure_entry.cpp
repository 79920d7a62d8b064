// The structural schedule module: thirteen commands in one group, each under one name.
#include "runtime/module_frame.h"
#include "structure/structure_commands.h"

namespace qv::structure {
namespace {

const CommandRow kCommands[] = {
    {"FOOT_LIST_DRAW", "FOOT_LIST_DRAW", 0, FOOT_LIST_DRAW},
    {"PILE_FOOT_LIST_DRAW", "PILE_FOOT_LIST_DRAW", 0, PILE_FOOT_LIST_DRAW},
    {"S_COLUMN_LIST_DRAW", "S_COLUMN_LIST_DRAW", 0, S_COLUMN_LIST_DRAW},
    {"BEAM_GIRDER_LIST_DRAW", "BEAM_GIRDER_LIST_DRAW", 0, BEAM_GIRDER_LIST_DRAW},
    {"SLAB_LIST_DRAW", "SLAB_LIST_DRAW", 0, SLAB_LIST_DRAW},
    {"WALL_LIST_DRAW", "WALL_LIST_DRAW", 0, WALL_LIST_DRAW},
    {"STAIR_SYMBOL_DRAW", "STAIR_SYMBOL_DRAW", 0, STAIR_SYMBOL_DRAW},
    {"LEVEL_DRAW", "LEVEL_DRAW", 0, LEVEL_DRAW},
    {"Flat_Slab_Draw", "Flat_Slab_Draw", 0, Flat_Slab_Draw},
    {"W_Hall_Draw", "W_Hall_Draw", 0, W_Hall_Draw},
    {"RCStruct", "RCStruct", 0, RCStruct},
    {"RCStruct2", "RCStruct2", 0, RCStruct2},
    {"Slab_Level_Draw", "Slab_Level_Draw", 0, Slab_Level_Draw},
};

}  // namespace
}  // namespace qv::structure

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {1177, "Structure List"},
    {1179, "Stair Symbol Settings"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "QV95_STRUCTURE_COMMANDS", qv::structure::kCommands,
                              {.dialogs = kDialogs});
}
