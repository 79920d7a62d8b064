/*
 * Builds the area dialog from a table of control ids and measures an area in drawing units, from
 * points or from a picked entity. A measuring button stores the fields, measures, and hands the
 * result to ShowArea, which prints it into the shared values; ComputeValues then derives square
 * metres and pyeong, and showValues fills the controls. The area travels as its printed text, so
 * the results follow the decimals shown. Layer, style and colour are not bound like the edit
 * fields: their handlers write them to the values at once.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "area/drawing_tables.h"
#include "area/hanmet.h"
#include "host/base/ascii_case.h"
#include "host/commands/module_services.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/region.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/polygon.h"
#include "host/os/module_library.h"
#include "runtime/acad_color_button.h"
#include "runtime/color_tools.h"
#include "runtime/host_calls.h"
#include "runtime/pyeong.h"

namespace qv::calc {

// Filled by position, so the order must follow HanmetBuild: two swapped ids would still compile.
// Here 603 and 604 are the labels, 605 and 606 the results, 607 and 608 their decimals.
const HanmetBuild kCalcToolsHanmet{600, 500, 601, 602, 603, 604,          605,   606,    607,
                                   608, 613, 611, 610, 612, "&Select >>", false, "HGTXT"};
const HanmetBuild kOlderHanmet{
    200,  200,       201, 202, 203, 204, 205, 206, 208, 209, 1013, 1006, 1005, 1007, "Poly&line >>",
    true, "STANDARD"};

namespace {

// Takes a drawing unit as a millimetre: an outline of 12000 by 5000 measures 60000000 and gives 60
// square metres.
constexpr double kSquareMetresPerUnit = 1e-6;
constexpr double kPyeongPerSquareMetre = qv::kAreaListPyeongPerSquareMetre;

// A negative count prints no decimals; handed on to snprintf it would mean the default of six.
std::string printedDecimals(double value, int decimals) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
  return text;
}

// The colour picker library beside the modules: its first export with the colour, the flag 1,
// the layer's colour and 0. Non-zero when a colour was picked.
int pickWithHuepick(int& color, int layerColor) {
  using PickColor = int(int*, int, int, int);
  host::editor::ModuleManager* modules =
      host::editor::ModuleManager::of(host::editor::Session::current());
  const std::filesystem::path folder =
      modules ? modules->folder() : host::editor::ModuleManager::defaultFolder();
  host::os::ModuleLibrary library;
  // Without the library or its export the colour stays as it was, and the 0 tells the caller that
  // there is nothing to redraw.
  if (library.load(folder, "Huepick") != host::ErrorStatus::eOk) return 0;
  PickColor* pick = library.findFunction<PickColor>("Ordinal1");
  return pick ? pick(&color, 1, layerColor, 0) : 0;
}

// Says only which types are worth measuring: a single line passes here, and enclosedArea decides
// whether there is an area. A null object matches no cast and is refused.
bool hasArea(const host::db::DbObject* o) {
  return dynamic_cast<const host::db::Line*>(o) || dynamic_cast<const host::db::Arc*>(o) ||
         dynamic_cast<const host::db::Circle*>(o) || dynamic_cast<const host::db::Ellipse*>(o) ||
         dynamic_cast<const host::db::LwPolyline*>(o) ||
         dynamic_cast<const host::db::Polyline*>(o) || dynamic_cast<const host::db::Region*>(o);
}

}  // namespace

// The build and the values are held by reference, so both must outlive the dialog.
CHanmetDlg::CHanmetDlg(const HanmetBuild& build, HanmetValues& values)
    : Dialog(build.dialogId, "Area Py"), build_(build), values_(values) {
  addButton(build.pointButton, "&Point >>");
  addButton(build.selectButton, build.selectLabel);
  addEdit(build.area);
  addEdit(build.label1);
  // The results are read-only because they are derived from the area field and would be
  // overwritten by the next computation.
  addEdit(build.value1).setReadOnly(true);
  addEdit(build.decimals1);
  addEdit(build.label2);
  addEdit(build.value2).setReadOnly(true);
  addEdit(build.decimals2);
  addCombo(build.style).setLabel("Text Style");
  addEdit(build.height, "Text Height");
  addCombo(build.layer).setLabel("Layer");
  CAcadColorButton::Create(*this, build.color, "ByLayer", 90, 14).setLabel("Color");
  addButton(host::ui::IDOK, "&Draw", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "&Close");
  bindString(build.area, values.area);
  bindString(build.label1, values.label1);
  bindString(build.value1, values.squareMetres);
  bindInt(build.decimals1, values.decimals1);
  bindString(build.label2, values.label2);
  bindString(build.value2, values.pyeong);
  bindInt(build.decimals2, values.decimals2);
  bindDouble(build.height, values.height);

  // Choosing a layer also sets the colour back to 256, ByLayer, which drops a colour picked
  // before.
  on(build.layer, host::ui::Notify::SelChanged, [this] {
    values_.layer = itemText(build_.layer);
    values_.color = 256;
    showColor();
  });
  on(build.style, host::ui::Notify::SelChanged, [this] { values_.style = itemText(build_.style); });
  on(build.color, host::ui::Notify::Clicked, [this] { pickColor(); });
  on(build.pointButton, host::ui::Notify::Clicked, [this] {
    TakeFields();
    double area = 0;
    if (MeasurePoints(area)) ShowArea(area);
  });
  on(build.selectButton, host::ui::Notify::Clicked, [this] {
    TakeFields();
    double area = 0;
    if (MeasureEntity(area)) ShowArea(area);
  });
  // Enter in a field works the values out; only "&Draw" itself ends the dialog.
  onOK([this] {
    if (focusId() == host::ui::IDOK) return true;
    ComputeValues();
    showValues();
    return false;
  });
}

void CHanmetDlg::initDialog() {
  auto* layers = get<host::ui::ComboBox>(build_.layer);
  auto* styles = get<host::ui::ComboBox>(build_.style);
  layers->resetContent();
  styles->resetContent();
  for (const qv::calc::LayerEntry& layer : qv::calc::drawingLayers())
    layers->addString(layer.name);
  for (const std::string& style : qv::calc::drawingTextStyles())
    styles->addString(style);
  // Selects the entry that matches the kept value without regard to ASCII case and writes its
  // spelling back, so a kept "wall" becomes "WALL" when the drawing has it so. A value the drawing
  // lacks gives way to the first entry; an empty list leaves the value alone.
  const auto select = [](host::ui::ComboBox& combo, std::string& value) {
    int index = -1;
    for (int i = 0; i < combo.count() && index < 0; ++i)
      if (host::sameIgnoringAsciiCase(combo.itemText(i), value)) index = i;
    if (index < 0 && combo.count() > 0) index = 0;
    combo.setCurSel(index);
    if (index >= 0) value = combo.itemText(index);
  };
  select(*layers, values_.layer);
  select(*styles, values_.style);
  Dialog::initDialog();
  // Comes after the layer is settled, since a ByLayer colour is looked up from the kept layer
  // name.
  showColor();
}

void CHanmetDlg::TakeFields() {
  updateData(true);
}

// Reads the drawing's layers at each call, so it follows the layer now chosen; 7 stands in when no
// layer has that name.
int CHanmetDlg::layerColor() const {
  for (const qv::calc::LayerEntry& layer : qv::calc::drawingLayers())
    if (host::sameIgnoringAsciiCase(layer.name, values_.layer)) return layer.color;
  return 7;
}

void CHanmetDlg::showColor() {
  auto* button = get<CAcadColorButton>(build_.color);
  button->setText(GetAciColorName(values_.color, true));
  // For 256 the button is painted in the layer's colour but still told the index 256, so it stays
  // ByLayer.
  button->SetColor(AciToColorref(values_.color == 256 ? layerColor() : values_.color),
                   values_.color);
}

void CHanmetDlg::pickColor() {
  // The picker writes straight into the kept colour; the button is redrawn only after a real pick.
  if (qv::calc::pickWithHuepick(values_.color, layerColor())) showColor();
}

// Collects the corners as plane points, dropping z, so the area is measured in the XY plane of the
// picked coordinates.
bool CHanmetDlg::MeasurePoints(double& area) {
  host::geom::Point3d first;
  if (host::editor::getPoint(nullptr, "\n위치: ", first) != host::RTNORM) return false;
  std::vector<host::geom::Point2d> corners{{first.x, first.y}};
  host::geom::Point3d last = first;
  for (;;) {
    host::geom::Point3d next;
    const int rc = host::editor::getPoint(&last, "\n다음 위치: ", next);
    // Cancel gives up the whole outline, while another answer without a point, such as Enter, ends
    // it and measures the corners so far.
    if (rc == host::RTCAN) return false;
    if (rc != host::RTNORM) break;
    corners.push_back({next.x, next.y});
    last = next;
  }
  area = host::geom::area(corners);
  return true;
}

// A missed pick or an entity of the wrong type asks again; cancel is the way out without a result.
bool CHanmetDlg::MeasureEntity(double& area) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  for (;;) {
    host::db::ObjectId id;
    host::geom::Point3d at;
    const int rc = host::editor::entSel(
        build_.polylinesOnly ? "\nSelect Polyline : " : "\nSelect Entity : ", id, at);
    if (rc == host::RTCAN) return false;
    if (rc != host::RTNORM) continue;
    const host::db::DbObject* o = db->peek(id);
    if (build_.polylinesOnly) {
      const auto* polyline = dynamic_cast<const host::db::LwPolyline*>(o);
      if (!polyline) {
        qv::print("\nInvalid Entity...");
        continue;
      }
      area = polyline->area();
      return true;
    }
    if (!qv::calc::hasArea(o)) {
      qv::print("\n<*ERROR*>Invalid Entity...");
      continue;
    }
    // An accepted type can still have no area to measure. That ends the attempt instead of asking
    // again, and the caller keeps the old area on show.
    const std::optional<double> measured = host::commands::enclosedArea(*db, id);
    if (!measured) {
      qv::print("\n<*ERROR*> fail to Get area!");
      return false;
    }
    area = *measured;
    return true;
  }
}

// The fields are taken before the new area is stored: the other way round, the old text in the
// area field would overwrite it. Taking them also keeps typed labels, decimals and height, which
// showValues would otherwise replace with the stored ones.
void CHanmetDlg::ShowArea(double area) {
  TakeFields();
  values_.area = qv::calc::printedDecimals(area, qv::sysInt("LUPREC"));
  ComputeValues();
  showValues();
}

// Both results start from the area as printed, so pyeong does not inherit the rounding of the
// square metres. An area of "60000000" with 2 decimals gives "60.00" square metres; text that does
// not begin with a number counts as 0.
void CHanmetDlg::ComputeValues() {
  const double area = std::atof(values_.area.c_str());
  values_.squareMetres =
      qv::calc::printedDecimals(area * qv::calc::kSquareMetresPerUnit, values_.decimals1);
  values_.pyeong = qv::calc::printedDecimals(
      area * (qv::calc::kPyeongPerSquareMetre * qv::calc::kSquareMetresPerUnit), values_.decimals2);
}

void CHanmetDlg::showValues() {
  updateData(false);
}

}  // namespace qv::calc
