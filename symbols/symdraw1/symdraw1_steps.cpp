/*
 * Runs host commands and works out which entity each one added, rewrites single values in an
 * entity's data list, and answers small questions on text height, number text and angles. The line
 * helpers go through commandMaking, and the point setter goes through setEntityGroup after turning
 * its point into world coordinates. Nothing is kept between calls: what lasts is in the drawing
 * itself.
 */
#include "symbols/symdraw1/symdraw1_steps.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "runtime/undo_group.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "symbols/symbol_drawing.h"

namespace qv::symbols::symdraw1 {

// The return code does not tell whether something was drawn, so the last entity is compared before
// and after. When a command adds several entities, `made` gets the last of them.
int commandMaking(std::vector<InputToken> answers, host::db::ObjectId& made) {
  const host::db::ObjectId before = qv::lastEntity();
  const int rc = qv::command(std::move(answers), qv::Snaps::kOff);
  const host::db::ObjectId after = qv::lastEntity();
  made = after != before ? after : host::db::ObjectId();
  return rc;
}

int lineMaking(const Point3d& a, const Point3d& b, host::db::ObjectId& made) {
  return commandMaking({qv::word("line"), qv::ucsAt(a), qv::ucsAt(b), qv::enter()}, made);
}

int DrawLine(const Point3d& a, const Point3d& b) {
  host::db::ObjectId made;
  return lineMaking(a, b, made);
}

double AngleOf(const Point3d& a, const Point3d& b) {
  return rxAngle(a, b);
}

bool setEntityGroup(host::db::ObjectId entity, int code, const host::db::TypedValue& value) {
  host::db::TypedValues list;
  if (entity.isNull() || host::db::entget(entity, list) != host::ErrorStatus::eOk) return false;
  host::db::TypedValue changed = value;
  changed.code = code;
  bool found = false;
  for (host::db::TypedValue& g : list)
    if (g.code == code && !found) g = changed, found = true;
  if (!found) list.push_back(changed);
  return host::db::entmod(list) == host::ErrorStatus::eOk;
}

bool SetEntityPoint(host::db::ObjectId entity, const Point3d& point, int code) {
  return setEntityGroup(entity, code, host::db::TypedValue(code, rxUcsToWcsPoint(point)));
}

// A style that cannot be found or opened also gives 0, so the result cannot tell it from a style
// without a fixed height.
double fixedTextHeight(const std::string& styleName) {
  const host::db::ObjectId id =
      FindTextStyleId(styleName.empty() ? qv::sysString("TEXTSTYLE") : styleName);
  if (id.isNull()) return 0;
  host::db::DbObject* o = rxOpenObject(id, host::db::OpenMode::kForRead);
  if (!o) return 0;
  const auto* style = host::db::objectCast<host::db::TextStyleTableRecord>(o);
  // Read before the close, because the style must not be used after it.
  const double height = style ? style->textSize() : 0;
  rxCloseObject(o);
  return height;
}

std::string DecimalText(double value, int precision) {
  return host::editor::rtos(value, 2, precision);
}

bool SameAngle(double a, double b) {
  const double turn = 2 * std::numbers::pi;
  // Whole turns are dropped, then the shorter way round is taken. For 0 and 6.2831853 the
  // remainder is above pi, so d becomes 2 pi - 6.2831853, about 7e-9, and the angles count as
  // equal.
  double d = std::fmod(std::fabs(a - b), turn);
  if (d > std::numbers::pi) d = turn - d;
  return d < 1e-6;
}

}  // namespace qv::symbols::symdraw1
