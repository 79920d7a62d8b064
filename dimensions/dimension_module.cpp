/*
 * Runs the dimension commands: exported entry points at the end lead into a common frame that
 * prepares the drawing, runs one tool and puts the layer and snaps back. Most entry points pass a
 * mode number to RunDimensionMode, which reads the settings, applies them as DIM variables and
 * dispatches through runMode. The launcher takes the same steps after its dialog and works out the
 * mode from the drafter's choices. Dialogs and tools share the settings object that dimSettings()
 * returns, so settings must be loaded before they are applied, and applied before a tool draws.
 */
#include "dimensions/dimension_module.h"

#include "dimensions/dimension_dialogs.h"
#include "dimensions/dimension_divide.h"
#include "dimensions/dimension_reset.h"
#include "dimensions/dimension_text.h"
#include "dimensions/dimension_union.h"
#include "dimensions/end_blocks.h"
#include "dimensions/entity_dimensions.h"
#include "dimensions/host_version.h"
#include "dimensions/inside_measure.h"
#include "dimensions/line_dimensions.h"
#include "dimensions/module_marks.h"
#include "dimensions/point_chains.h"
#include "dimensions/sub_dimensions.h"
#include "dimensions/window_dimensions.h"
#include "host/editor/resource_store.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_frame.h"
#include "runtime/module_settings_ini.h"

namespace qv::dim {

namespace {

// Steps 2 and 3 of the prologue at construction, the layer and snaps back at destruction.
class DimensionLayerScope {
 public:
  // The initializer list reads the old layer and snaps before the body changes the layer; saving
  // them later would record the dimension layer as the one to return to.
  DimensionLayerScope()
      : layer_(GetCurrentLayerId()), osmode_(sysInt("OSMODE")), orthomode_(sysInt("ORTHOMODE")) {
    const std::string dimLayer = dimensionLayerName();
    setSysInt("CMDECHO", 0);
    // With no layer name the drafter's current layer stays in use.
    if (!dimLayer.empty()) MakeLayerCurrentStr(dimLayer);
  }
  // Runs on every return from the enclosing function, so a cancelled dialog or an early exit needs
  // no clean-up of its own. CMDECHO is set to 1 whatever it was, while the layer and both snaps
  // return to their saved values.
  ~DimensionLayerScope() {
    setSysInt("CMDECHO", 1);
    SetCurrentLayerId(layer_);
    setSysInt("OSMODE", osmode_);
    setSysInt("ORTHOMODE", orthomode_);
  }
  // A copy would restore the layer and snaps a second time, at the wrong moment.
  DimensionLayerScope(const DimensionLayerScope&) = delete;
  DimensionLayerScope& operator=(const DimensionLayerScope&) = delete;

 private:
  host::db::ObjectId layer_;
  int osmode_, orthomode_;
};

// The host's own dimension command, left waiting for its object and position.
void handToHost(const char* banner, const char* command) {
  setSysReal("SNAPANG", 0);
  print(banner);
  // Only the command's name is sent; the host then prompts for the rest itself.
  qv::command({word(command)});
  // Echo was turned off by the layer scope and is turned on again here for the host's own prompts.
  setSysInt("CMDECHO", 1);
}

ChainOptions chainOptions(const DimSettings& s) {
  // The values are matched by position, so their order must follow the fields of ChainOptions.
  return {s.mensor.IsBaseDraw(), s.mensor.IsFixLengthMode(), s.mensor.GetFixLength()};
}

// Expects the settings to be applied already. The four point modes share one function, which
// receives the mode to tell them apart; an unknown mode does nothing.
void runMode(int mode, DimSettings& s) {
  switch (mode) {
    case kPointDraw:
    case kPointDrawA:
    case kPointDrawH:
    case kPointDrawV:
      drawPointChain(mode, s);
      break;
    case kWindowDraw:
      DrawWindowDimension(chainOptions(s));
      break;
    case kSubDraw:
      DrawSubDimension();
      break;
    case kLineDraw:
      DrawLineDimension();
      break;
    case kEntityDraw:
      DrawEntityDimension(chainOptions(s));
      break;
    case kTextChange:
      ModifyDimensionText();
      break;
    case kTextMove:
      // Object snap is turned off for picking the text; the layer scope of the caller brings the
      // old value back.
      setSysInt("OSMODE", 0);
      handToHost("\n>> Dimension Text Move...", "_dimtedit");
      break;
    case kHome:
      ResetDimTextHome();
      break;
    case kBlockChange:
      changeEndBlocks(s);
      break;
    case kDivide:
      DivideDimension();
      break;
    case kUnion:
      UnionDimensions();
      break;
    case kReset:
      ResetDimensions();
      break;
    case kRadiusDraw:
      handToHost("\n>> Radius Dimmension Draw...", "_dimradius");
      break;
    case kAngularDraw:
      handToHost("\n>> Angular Dimmension Draw...", "_dimangular");
      break;
    default:
      break;
  }
}

// The frame without the guard: what a dimension command does before and after its mode.
void runPrepared(int mode) {
  // Declared first so that it is destroyed last, after the tool has finished and SNAPANG is reset.
  DimensionLayerScope layer;
  DimSettings& s = dimSettings();
  // Has to precede the next call, which turns these values into DIM variables and end blocks.
  readDimSettings(s);
  ApplyDimensionSettings(s);
  runMode(mode, s);
  setSysReal("SNAPANG", 0);
}

// The set-up values and colours applied, the end blocks made or refreshed, DIMUNIT set.
void prepareDrawing(DimSettings& s) {
  s.setup.ApplyDimVars();
  s.colors.ApplyDimColors();
  refreshEndBlocks(s);
  // DIMUNIT 8 is the Windows desktop format, which takes its separators from the system; 2 is
  // plain decimal.
  setSysInt("DIMUNIT", s.mensor.Comma ? 8 : 2);
}

}  // namespace

void ApplyDimensionSettings(DimSettings& s) {
  // The end blocks are made or refreshed in here, so it must run before DIMBLK1 and DIMBLK2 name
  // them below.
  prepareDrawing(s);
  setSysString("DIMBLK1", blockName(s.mensor.StartArrow));
  setSysString("DIMBLK2", blockName(s.mensor.EndArrow));
}

void RunDimensionMode(int mode) {
  // The mode is captured by value, so the body does not depend on this function's parameter.
  runCommand({.banner = nullptr, .keepVars = false}, [mode] { runPrepared(mode); });
}

// Turns the launcher's group and tool position into a mode. Method 1 gives kDivide when DrawMode
// is 1 and kWindowDraw for any other DrawMode. The order of both tables must match the order of
// the tool buttons.
int launcherMode(const MensorSettings& s) {
  static constexpr int kDrawing[] = {kPointDraw,  kWindowDraw, kSubDraw,    kLineDraw,
                                     kEntityDraw, kRadiusDraw, kAngularDraw};
  static constexpr int kEditing[] = {kBlockChange, kDivide, kUnion, kTextChange,
                                     kTextMove,    kReset,  kHome};
  // Keeps the index inside the seven entries of either table; launch() takes -1 as nothing to run.
  if (s.Method < 0 || s.Method > 6) return -1;
  return s.DrawMode == 1 ? kEditing[s.Method] : kDrawing[s.Method];
}

std::string GetDimColorName(int color, bool byBlockName) {
  // Colour 0 has two readings, and the caller chooses: BLACK, or with byBlockName the name
  // koreanColorName gives it. Other colours ignore the flag.
  if (color == 0 && !byBlockName) return "BLACK";
  return koreanColorName(color);
}

void atModuleLoad() {
  dimSettings();
}

namespace {

void launch() {
  // Opened before the dialog and held until the command ends, so that the dialog's resources are
  // looked up in this module.
  host::editor::ResourceModuleScope resources(moduleName());
  DimensionLayerScope layer;
  DimSettings& s = dimSettings();
  // On Cancel nothing has been applied yet, and the two scopes above undo their own changes.
  if (!showMensorDialog(s)) return;
  const std::string file = ModuleSettingsIni();
  // The dialog fills only s.mensor, so the set-up values and colours are loaded from the settings
  // file here before all three are applied.
  kDimSetupIni.load(s.setup, file);
  kDimColorIni.load(s.colors, file);
  ApplyDimensionSettings(s);
  const int mode = launcherMode(s.mensor);
  // Started as its own command, the block change prints this line in dimBlockChange(); that
  // function is bypassed here.
  if (mode == kBlockChange) print("\n>> Dimension Block Change...");
  if (mode >= 0) runMode(mode, s);
  setSysReal("SNAPANG", 0);
}

// The set-up and colour commands: the guard and the dialog, no layer or variable work.
template <class F>
void showAlone(F&& show) {
  // The resource scope sits inside the guarded body, so it is closed again before the command
  // frame ends.
  runCommand({.banner = nullptr, .keepVars = false}, [&] {
    host::editor::ResourceModuleScope resources(moduleName());
    show();
  });
}

// The bodies of the commands that do more than run one mode.
void mensor() {
  runCommand({.banner = nullptr, .keepVars = false}, launch);
}
void dimSetup() {
  showAlone([] { showDimSetupDialog(dimSettings().setup); });
}
void dimColor() {
  showAlone([] { showDimColorDialog(dimSettings().colors); });
}
void dimBlockChange() {
  print("\n>> Dimension Block Change...");
  // Asked before the command frame and layer scope are opened, so a refusal leaves without a layer
  // or snaps to restore.
  if (!askBlockChange(dimSettings())) return;
  RunDimensionMode(kBlockChange);
}
void insideMeasureDim() {
  runCommand({.banner = nullptr, .keepVars = false}, [] {
    DimensionLayerScope layer;
    DimSettings& s = dimSettings();
    readDimSettings(s);
    // Used in place of ApplyDimensionSettings, so DIMBLK1 and DIMBLK2 are not set from the
    // launcher's choices on this path.
    prepareDrawing(s);
    const bool assoc = hasDimAssoc(ClassifyAcadVersion());
    // The host's version decides which of the two variables exists to be set. For either one, 1
    // makes a dimension a single entity instead of loose lines and text.
    setSysInt(assoc ? "DIMASSOC" : "DIMASO", 1);
    DrawInsideMeasureDimensions(s.mensor);
  });
}
void moduleDraw() {
  // Runs under the guard alone: no layer scope is opened and no DIM variables are applied here.
  runCommand({.banner = nullptr, .keepVars = false}, drawModules);
}

}  // namespace

}  // namespace qv::dim

extern "C" {
// C linkage keeps this name and those below unmangled, so they can be found by their plain names;
// renaming one breaks any lookup by that name.
void Mensor() {
  qv::dim::mensor();
}
void DimSetup() {
  qv::dim::dimSetup();
}
void DimColor() {
  qv::dim::dimColor();
}
void DimPointDraw() {
  qv::dim::RunDimensionMode(qv::dim::kPointDraw);
}
void DimPointDrawA() {
  qv::dim::RunDimensionMode(qv::dim::kPointDrawA);
}
void DimPointDrawH() {
  qv::dim::RunDimensionMode(qv::dim::kPointDrawH);
}
void DimPointDrawV() {
  qv::dim::RunDimensionMode(qv::dim::kPointDrawV);
}
void DimWindowDraw() {
  qv::dim::RunDimensionMode(qv::dim::kWindowDraw);
}
void DimSubDraw() {
  qv::dim::RunDimensionMode(qv::dim::kSubDraw);
}
void DimLineDraw() {
  qv::dim::RunDimensionMode(qv::dim::kLineDraw);
}
void DimEntityDraw() {
  qv::dim::RunDimensionMode(qv::dim::kEntityDraw);
}
void DimRadiusDraw() {
  qv::dim::RunDimensionMode(qv::dim::kRadiusDraw);
}
void DimAngularDraw() {
  qv::dim::RunDimensionMode(qv::dim::kAngularDraw);
}
// Goes through dimBlockChange() rather than straight to the mode, because the drafter is asked
// first.
void DimBlockChange() {
  qv::dim::dimBlockChange();
}
void DimDivide() {
  qv::dim::RunDimensionMode(qv::dim::kDivide);
}
void DimUnion() {
  qv::dim::RunDimensionMode(qv::dim::kUnion);
}
void DimTextChange() {
  qv::dim::RunDimensionMode(qv::dim::kTextChange);
}
void DimTextMove() {
  qv::dim::RunDimensionMode(qv::dim::kTextMove);
}
void DimReset() {
  qv::dim::RunDimensionMode(qv::dim::kReset);
}
void DimHome() {
  qv::dim::RunDimensionMode(qv::dim::kHome);
}
void InsideMeasureDim() {
  qv::dim::insideMeasureDim();
}
void ModuleDraw() {
  qv::dim::moduleDraw();
}
}
