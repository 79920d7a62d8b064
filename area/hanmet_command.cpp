/*
 * Runs the area dialog modally and, when it ends with OK, writes its two results as texts in the
 * current drawing. Both commands reach the same body, each with its own build table. The values
 * live in one object of the module that the dialog works on directly, so a run starts from what
 * the one before left. The texts are joined from the strings kept there, so nothing is measured or
 * converted again after the dialog.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "area/hanmet.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/text_style_helpers.h"
#include "rxCoordSystems.h"

namespace qv::calc {
namespace {

ModuleState<HanmetValues> values;

}  // namespace

// An empty style counts as not chosen yet and takes the build's default; a style already there
// stays, whichever build asks.
HanmetValues& hanmetValues(const HanmetBuild& build) {
  HanmetValues& v = values.get();
  if (v.style.empty()) v.style = build.defaultStyle;
  return v;
}

void runHanmet(const HanmetBuild& build) {
  HanmetValues& v = hanmetValues(build);
  char area[128];
  // LUPREC may have changed since the last run, so the kept area is printed again: with LUPREC 2,
  // "1234.5678" becomes "1234.57". The dropped digits are gone from the kept value as well.
  std::snprintf(area, sizeof area, "%.*f", std::max(0, sysInt("LUPREC")),
                std::atof(v.area.c_str()));
  v.area = area;
  int ended = 0;
  {
    // The inner block destroys the dialog and ends the resource scope before the user is asked for
    // a point.
    host::editor::ResourceModuleScope scope(moduleName());
    CHanmetDlg dialog(build, v);
    ended = dialog.doModal();
  }
  if (ended != host::ui::IDOK) return;
  Point3d at;
  if (host::editor::getPoint(nullptr, "\n위치 : ", at) != host::RTNORM) return;
  AddHanmetText(at, v.label1 + v.squareMetres, v.style, v.height, v.layer, v.color);
  // The second text three heights straight down the UCS.
  const Point3d below(at.x, at.y - 3 * v.height, at.z);
  // With height 150 and a picked y of 1000 the second text goes to y = 550.
  AddHanmetText(below, v.label2 + v.pyeong, v.style, v.height, v.layer, v.color);
}

void hanmetCommand() {
  runCommand({.banner = "\n>> Area Py...", .guard = true, .keepVars = false},
             [] { runHanmet(kCalcToolsHanmet); });
}

void olderHanmetCommand() {
  runCommand({.banner = "\n>> Area Py...", .guard = false, .keepVars = false},
             [] { runHanmet(kOlderHanmet); });
}

void AddHanmetText(const host::geom::Point3d& at, const std::string& text, const std::string& style,
                   double height, const std::string& layer, int color) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  auto entity = std::make_unique<host::db::Text>();
  entity->setDatabaseDefaults(*db);
  host::db::ObjectId styleId = FindTextStyleId(style);
  // A style missing from the drawing gives way to the current one.
  if (styleId.isNull()) styleId = FindTextStyleId(qv::sysString("TEXTSTYLE"));
  // When the current style is not found either, the text keeps the style it got from the database
  // defaults.
  if (!styleId.isNull()) entity->setTextStyle(styleId);
  const host::db::ObjectId layerId = db->findRecord(host::db::Database::kLayerTable, layer);
  if (!layerId.isNull()) entity->setLayer(layerId);
  entity->setColorIndex(color);
  entity->setTextString(text);
  entity->setHeight(height);
  entity->setRotation(rxUcsToWcsAngle(0));
  entity->setHorizontalMode(host::db::TextHorzMode::kLeft);
  entity->setVerticalMode(host::db::TextVertMode::kTop);
  // The picked point is in the UCS while the entity is placed in world coordinates, so it is
  // converted once and used for both points.
  const host::geom::Point3d world = qv::toWorld(at);
  entity->setAlignmentPoint(world);
  entity->setPosition(world);
  entity->adjustAlignment();
  AppendToModelSpace(std::move(entity));
}

}  // namespace qv::calc
