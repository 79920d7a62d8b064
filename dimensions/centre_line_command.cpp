// QvDrawCenterLine: the centre-line dialog, the grid's settings and layers, then the base point
// and angle, the centre lines of the four sides and the drag of the whole grid into place.
#include <memory>

#include "dimensions/bubble_shapes.h"
#include "dimensions/centre_line_dialogs.h"
#include "dimensions/dimension_module.h"
#include "dimensions/grid_bubbles.h"
#include "dimensions/grid_run.h"
#include "dimensions/host_version.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/selection_drag.h"

namespace qv::dim {

namespace {

ModuleState<GridRun> gridRunState;

// The dialogs' settings copied into the run, the layers checked, the strings expanded.
void takeSettings(GridRun& r, const CCenterLineDlg& dialog) {
  r.settings = dialog.values;
  r.totals = dialog.totals;
  CCenterLineSetupDlg setup;
  setup.ReadSettings();
  r.setup = setup.values;
  CCenterLineLayerDlg layers;
  layers.ReadSettings();
  r.layers = layers.values;
  r.layers.CenLayer = tableLayer(r.layers.CenLayer, "C01");
  r.layers.TxtLayer = tableLayer(r.layers.TxtLayer, "C22");
  r.layers.SymLayer = tableLayer(r.layers.SymLayer, "C21");
  r.dimLayer = GetLahLayerName("C21");
  for (int side : {kTop, kLeft, kRight, kBottom})
    ExpandGridSpacing(dialog.tokens[std::size_t(side)], r.tables[std::size_t(side)]);
}

// The dimension variables of the grid's dimensions.
void prepareDimensions(const GridRun& r) {
  DimSettings& s = dimSettings();
  readDimSettings(s);
  ApplyDimensionSettings(s);
  setSysInt("DIMUNIT", r.setup.CommaChk ? 8 : 2);
  setSysString("DIMBLK1", blockName(r.settings.ArrowType));
  setSysString("DIMBLK2", blockName(r.settings.ArrowType));
  setSysInt(hasDimAssoc(ClassifyAcadVersion()) ? "DIMASSOC" : "DIMASO", 1);
}

void PlaceGrid(GridRun& r) {
  r.set.clear();
  command({word("-osnap"), word("none")});
  command({word("ortho"), word("on")});
  if (host::editor::getPoint(nullptr, "\n기준점: ", r.base) != host::RTNORM) return;
  double angle = 0;
  const int status = host::editor::getAngle(&r.base, "\n각도: ", angle);
  if (status == host::RTCAN) return;
  r.angle = status == host::RTNORM ? angle : 0;

  GridFrame frame{r.base, r.angle, r.setup.CenExt * sysReal("DIMSCALE"), r.settings.Chk, r.totals};
  ComputeGridPoints(r.tables, frame);
  MakeLayerCurrentStr(r.layers.CenLayer);
  SetCurrentColorByCommand(static_cast<short>(r.layers.CenColor));
  if (r.settings.Type == 1)
    DrawGridLinesOffice(r.tables, r.settings.Chk, AppendLine);
  else
    DrawGridLinesHousing(r.tables, r.settings.Chk, AppendLine);
  if (r.settings.DimDrawChk)
    for (int side : {kTop, kLeft, kRight, kBottom}) {
      if (!r.settings.Chk[std::size_t(side)]) continue;
      DrawGridDimensions(r, side);
      if (r.settings.SymChk[std::size_t(side)]) DrawGridBubbles(r, side);
    }
  setSysInt("ORTHOMODE", 0);
  dragBasePoint() = toWorld(r.base);
  DragSelectionSet(r.set, 0, 1);
  host::editor::ssFree(r.set);
  r.set.clear();
}

void drawCenterLine() {
  host::editor::ResourceModuleScope resources(moduleName());
  KeptLayerAndSnaps kept;
  CCenterLineDlg dialog;
  print("\n>> 중심선 그리기...");
  if (dialog.doModal() != host::ui::IDOK) return;
  setSysInt("CMDECHO", 0);
  GridRun& r = gridRunState.get();
  takeSettings(r, dialog);
  prepareDimensions(r);
  for (const char* code : {"C01", "C21", "C22"})
    setlayer(code);
  PlaceGrid(r);
  setSysInt("CMDECHO", 1);
}

}  // namespace

KeptLayerAndSnaps::KeptLayerAndSnaps()
    : layer_(GetCurrentLayerId()), osmode_(sysInt("OSMODE")), orthomode_(sysInt("ORTHOMODE")) {}

KeptLayerAndSnaps::~KeptLayerAndSnaps() {
  SetCurrentLayerId(layer_);
  setSysInt("OSMODE", osmode_);
  setSysInt("ORTHOMODE", orthomode_);
}

std::string tableLayer(const std::string& name, const char* code) {
  return IsLahLayer(name.c_str()) ? name : GetLahLayerName(code);
}

GridRun& gridRun() {
  return gridRunState.get();
}

void keepInGridRun(host::db::ObjectId id) {
  if (id.isNull()) return;
  std::string& set = gridRunState.get().set;
  std::string made;
  if (host::editor::ssAdd(id, set, made) == host::RTNORM && set.empty()) set = made;
}

void AppendLine(const Point3d& from, const Point3d& to) {
  keepInGridRun(appendLeader({from, to}));
}

}  // namespace qv::dim

extern "C" void DrawCenterLine() {
  qv::runCommand({.banner = nullptr, .keepVars = false}, qv::dim::drawCenterLine);
}
