// The single module: 53 commands of the separate modules in eight groups of its own, both LISP
// tables in every drawing, and every command's settings dropped at unload.
#include "detail/draw2_commands.h"
#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/draw3_state.h"
#include "detail/hatch/hatch_commands.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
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

// A command of this module shows the pictures of the separate module whose body it runs: the
// install lays them out in QUARVENT/<module>/ beside this module, as the separate modules' ids
// overlap (the wall dialogs' and the wall modify dialogs' 133 are different pictures). They are
// the module's own while the command runs, and none are left for the next command.
class BodyPictures {
 public:
  explicit BodyPictures(const char* body) {
    dropPictures();
    const std::string folder = std::string("QUARVENT/") + body;
    registerModuleBitmaps({moduleName(), std::filesystem::path(GetOwnModuleFolder()) / "QUARVENT"},
                          folder.c_str());
  }
  ~BodyPictures() { dropPictures(); }
  BodyPictures(const BodyPictures&) = delete;
  BodyPictures& operator=(const BodyPictures&) = delete;

 private:
  // The module registers no other resource, so all of its resources are its pictures.
  static void dropPictures() { host::editor::resources().removeModule(moduleName()); }
};

template <const char* Body, void (*Handler)()>
void withBodyPictures() {
  BodyPictures pictures(Body);
  Handler();
}

constexpr char kWallDrawPictures[] = "Qv90WallDraw";
constexpr char kPlanPictures[] = "Qv90Draw1";
constexpr char kWallModifyPictures[] = "Qv90Wall";
constexpr char kSymbolPictures[] = "Qv90SymDraw2";

const CommandRow kDraw[] = {
    {"QvWallDraw", "WallDraw", 0, withBodyPictures<kWallDrawPictures, WallDraw>},
    {"QvColumnDraw", "ColumnDraw", 0, withBodyPictures<kPlanPictures, ColumnDraw>},
    {"QvFootingDraw", "FootingDraw", 0, FootingDraw},
    {"QvParkingDraw", "ParkingDraw", 0, withBodyPictures<kPlanPictures, ParkingDraw>},
    {"QvHatchDraw", "HatchDraw", 0, [] { HatchDraw(); }},
    {"QvWallHatchDraw", "WallHatchDraw", 0, [] { WallHatchDraw(); }},
    {"QvStairPlanDraw", "StairPlanDraw", 0, withBodyPictures<kPlanPictures, StairPlanDraw>},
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
    {"QvWallModifyMain", "WallModifyMain", 0,
     withBodyPictures<kWallModifyPictures, WallModifyMain>},
    {"QvWallCrossTrim", "WallCrossTrim", 0, WallCrossTrim},
    {"QvWallTeeTrim", "WallTeeTrim", 0, WallTeeTrim},
    {"QvWallCornerTrim", "WallCornerTrim", 0, WallCornerTrim},
    {"QvWallCapModify", "WallCapModify", 0, WallCapModify},
    {"QvWallOpenTrim", "WallOpenTrim", 0, withBodyPictures<kWallModifyPictures, WallOpenTrim>},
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
    {"QvSiteDraw", "SiteDraw", 0, withBodyPictures<kPlanPictures, SiteDraw>},
    {"QvMultiJoint", "MultiJoint", 0, MultiJoint},
    {"QvMultiJointCenter", "MultiJointCenter", 0, MultiJointCenter},
    {"QvMultiJointLayer", "MultiJointLayer", 0, MultiJointLayer},
    {"QvArcToJoint", "ArcToJoint", 0, ArcToJoint},
    {"QvErasePurgeTools", "ErasePurgeTools", 0, ErasePurgeTools},
};

const CommandRow kUserCad[] = {
    {"QvTitleSymbolDraw", "TitleSymbolDraw", 0, withBodyPictures<kSymbolPictures, TitleSymbolDraw>},
    {"QvLineSymbolDraw", "LineSymbolDraw", 0, withBodyPictures<kSymbolPictures, LineSymbolDraw>},
    {"QvSectionSymbolDraw", "SectionSymbolDraw", 0,
     withBodyPictures<kSymbolPictures, SectionSymbolDraw>},
    {"QvElevationSymbolDraw", "ElevationSymbolDraw", 0,
     withBodyPictures<kSymbolPictures, ElevationSymbolDraw>},
    {"QvStructureMarkDraw", "StructureMarkDraw", 0,
     withBodyPictures<kSymbolPictures, StructureMarkDraw>},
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
