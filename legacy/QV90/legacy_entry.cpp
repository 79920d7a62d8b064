// The single module: 53 commands of the separate modules in eight groups of its own, both LISP
// tables in every drawing, and every command's settings dropped at unload.
#include "detail/draw2_commands.h"
#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/draw3_state.h"
#include "detail/hatch/hatch_commands.h"
#include "legacy/legacy_module.h"
#include "library/block_library.h"
#include "library/utility_module.h"
#include "main/Qv90Main/main_module.h"
#include "modify/box_cut.h"
#include "modify/centre_line_tools.h"
#include "modify/door_window_edit.h"
#include "modify/erase_purge.h"
#include "modify/modify_tools.h"
#include "modify/multi_joint.h"
#include "modify/wall_modify_commands.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_opening.h"
#include "plan/column_settings.h"
#include "plan/parking_settings.h"
#include "plan/plan_commands.h"
#include "plan/stair_settings.h"
#include "runtime/command_environment.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"
#include "symbols/symbol_routines.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "walls/wall_command.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace qv::legacy {
namespace {

const CommandRow kDraw[] = {
    {"QvWallDraw", "WallDraw", 0, WallDraw},
    {"QvColumnDraw", "ColumnDraw", 0, ColumnDraw},
    {"QvFootingDraw", "FootingDraw", 0, FootingDraw},
    {"QvParkingDraw", "ParkingDraw", 0, ParkingDraw},
    {"QvHatchDraw", "HatchDraw", 0, [] { HatchDraw(); }},
    {"QvWallHatchDraw", "WallHatchDraw", 0, [] { WallHatchDraw(); }},
    {"QvStairPlanDraw", "StairPlanDraw", 0, StairPlanDraw},
    {"QvGlassWallDraw", "GlassWallDraw", 0, GlassWallDraw},
    {"QvToiletdraw", "ToiletDraw", 0, ToiletDraw},
    {"QvBalconyDraw", "BalconyDraw", 0, BalconyDraw},
    {"QvTagSymbolDraw", "TagSymbolDraw", 0, TagSymbolDraw},
    {"QvStructMarkDraw", "StructMarkDraw", 0, StructMarkDraw},
    {"QvInsulationOpenMarkDraw", "InsulationOpenMarkDraw", 0, InsulationOpenMarkDraw},
    {"QvHiddenLineDraw", "HiddenLineDraw", 0, HiddenLineDraw},
};

const CommandRow kSet[] = {
    {"QvDdStart", "DdStart", 0, DDSTART},
};

const CommandRow kModify[] = {
    {"QvWallModifyMain", "WallModifyMain", 0, WallModifyMain},
    {"QvWallCrossTrim", "WallCrossTrim", 0, WallCrossTrim},
    {"QvWallTeeTrim", "WallTeeTrim", 0, WallTeeTrim},
    {"QvWallCornerTrim", "WallCornerTrim", 0, WallCornerTrim},
    {"QvWallCapModify", "WallCapModify", 0, WallCapModify},
    {"QvWallOpenTrim", "WallOpenTrim", 0, WallOpenTrim},
    {"QvDoorWindowDelete", "DoorWindowDelete", 0, DoorWindowDelete},
    {"QvDoorWindowMove", "DoorWindowMove", 0, DoorWindowMove},
    {"QvCenterLineFillet", "CenterLineFillet", 0, CenterLineFillet},
    {"QvCenterLineExtend", "CenterLineExtend", 0, CenterLineExtend},
    {"QvModifyTools", "ModifyTools", 0, ModifyTools},
    {"QvRecoverEntityTools", "RecoverEntityTools", 0, RecoverEntityTools},
};

const CommandRow kDimText[] = {
    {"QvLeaderDraw", "LeaderDraw", 0, LeaderDraw},
    {"QvLeaderTypeSelect", "LeaderTypeSelect", 0, LeaderTypeSelect},
    {"QvLeaderPhrasebin", "LeaderPhrasebin", 0, LeaderPhrasebin},
    {"QvWaterRibLineDraw", "WaterRibLineDraw", 0, WaterRibLineDraw},
    {"QvPhrasebin", "Phrasebin", 0, Phrasebin},
};

const CommandRow kToolLib[] = {
    {"QvReferenceRotate", "ReferenceRotate", 0, modify::RunReferenceRotate},
    {"QvFontUtility", "FontUtility", 0, FontUtility},
    {"QvPlotManager", "PlotManager", 0, [] { PlotManager(); }},
    {"QvUnitPlanDraw", "UnitPlanDraw", 0, UnitPlanDraw},
    {"QvBlockMakeTools", "BlockMakeTools", 0, [] { BlockMakeTools(); }},
    {"QvUserMacroEdit", "UserMacroEdit", 0, UserMacroEdit},
    {"QvBoxCuttingEraseMove", "BoxCuttingEraseMove", 0, modify::RunBoxCutCommand},
    {"QvLastIconAction", "LastIconAction", 0, LastIconAction},
    {"QvSiteDraw", "SiteDraw", 0, SiteDraw},
    {"QvMultiJoint", "MultiJoint", 0, MultiJoint},
    {"QvMultiJointCenter", "MultiJointCenter", 0, MultiJointCenter},
    {"QvMultiJointLayer", "MultiJointLayer", 0, MultiJointLayer},
    {"QvArcToJoint", "ArcToJoint", 0, ArcToJoint},
    {"QvErasePurgeTools", "ErasePurgeTools", 0, ErasePurgeTools},
};

const CommandRow kUserCad[] = {
    {"QvTitleSymbolDraw", "TitleSymbolDraw", 0, TitleSymbolDraw},
    {"QvLineSymbolDraw", "LineSymbolDraw", 0, LineSymbolDraw},
    {"QvSectionSymbolDraw", "SectionSymbolDraw", 0, SectionSymbolDraw},
    {"QvElevationSymbolDraw", "ElevationSymbolDraw", 0, ElevationSymbolDraw},
    {"QvStructureMarkDraw", "StructureMarkDraw", 0, StructureMarkDraw},
};

const CommandRow kActiveCmdList[] = {
    {"activeCmdList", "A_C_L", 0, activeCmdList},
};

const CommandRow kHelp[] = {
    {"QvHelp", "QvHelp", 1, QvHelp},
};

const CommandGroup kGroups[] = {
    {"QV_DRAW_COMMANDS", kDraw},         {"QV_SET_COMMANDS", kSet},
    {"QV_MODIFY_COMMANDS", kModify},     {"QV_DIM&TEXT_COMMANDS", kDimText},
    {"QV_TOOL&LIB_COMMANDS", kToolLib},  {"QV_USERCAD_COMMANDS", kUserCad},
    {"z_ACTIVECMDLIST", kActiveCmdList}, {"z_HELP", kHelp},
};

// The library rows cut door and window openings with the wall modify code of this module.
void atLoad() {
  prepareModule();
  lib::bindWallExports(ForExport, Wot4Export);
}

}  // namespace
}  // namespace qv::legacy

// The main module's rows share "z_ACTIVECMDLIST" and may be loaded beside this module: only
// this module's own commands leave with it.
extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::legacy::kGroups,
                              {.atLoad = qv::legacy::atLoad,
                               .ownCommandsOnly = true,
                               .atLoadDrawing = qv::legacy::RegisterLispFunctions,
                               .atUnloadDrawing = qv::legacy::UnregisterLispFunctions,
                               .invokeLisp = qv::legacy::DispatchLispFunction});
}

extern "C" void acrxGetApiVersion() {}
extern "C" void _SetacrxPtp() {}
