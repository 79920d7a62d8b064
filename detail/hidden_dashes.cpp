// Hidden dashes (kind 5): a picked line broken into dashes ("S"), or dash lines drawn from a
// start point ("D") or with half dashes at both ends ("C").
#include <cmath>
#include <numbers>

#include "detail/hidden_line.h"
#include "host/base/ascii_case.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// The dash length and gap; false after Enter, a cancel or a failed answer, and (with a
// message) when they leave no room to advance.
bool askDashes(int& dash, int& gap) {
  if (host::editor::getInt("\nDashed Line 길이: ", dash) != host::RTNORM) return false;
  if (host::editor::getInt("\nDashed Line 간격: ", gap) != host::RTNORM) return false;
  if (dash + gap <= 0) {
    qv::print("\n<*ERROR*> 길이와 간격의 합이 0보다 커야 합니다.");
    return false;
  }
  return true;
}

// "S": the line cut into dashes from its start; it keeps its layer and linetype.
void breakIntoDashes() {
  qv::print("\nDashed Line 선택: ");
  host::db::ObjectId target;
  Point3d pick;
  if (host::editor::entSel("", target, pick) != host::RTNORM) return;
  int dash = 0, gap = 0;
  if (!askDashes(dash, gap)) return;
  host::db::TypedValues data;
  if (host::db::entget(target, data) != host::ErrorStatus::eOk) return;
  const host::db::TypedValue* start = host::db::findGroup(data, 10);
  const host::db::TypedValue* end = host::db::findGroup(data, 11);
  if (!start || !end) return;
  const Point3d s = start->point(), e = end->point();
  const double a = rxAngle(s, e);
  const int count = static_cast<int>(std::trunc(s.distanceTo(e) / (dash + gap)));
  Point3d at0 = s;
  for (int i = 0; i < count; ++i) {
    const Point3d first = qv::polar(at0, a, dash);
    const Point3d second = qv::polar(first, a, gap);
    // BREAK leaves the first piece in the entity and makes the rest a new one.
    const host::db::ObjectId before = qv::lastEntity();
    qv::command({qv::word("break"), InputToken::pick(target, qv::toUcs(first)), qv::at(second)});
    const host::db::ObjectId after = qv::lastEntity();
    if (after != before) target = after;
    at0 = second;
  }
}

// "D" and "C": dash lines along P-Q. Centred, half dashes stand at both ends.
void drawDashes(bool centred) {
  Point3d p, q;
  if (qv::getWorldPoint(nullptr, "\n시작점: ", p) != host::RTNORM) return;
  if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return;
  int dash = 0, gap = 0;
  if (!askDashes(dash, gap)) return;
  const double a = rxAngle(p, q);
  const double n = p.distanceTo(q) / (dash + gap);
  HiddenLayer layer;
  qv::setSysInt("OSMODE", 0);
  Point3d end;
  if (centred) {
    const int half = dash / 2;
    end = qv::polar(p, a, half);
    hiddenLine(p, end);
    hiddenLine(q, qv::polar(q, a - std::numbers::pi, half));
  } else {
    end = qv::polar(p, a, dash);
    hiddenLine(p, end);
  }
  for (int i = 0; i < n - 2; ++i) {
    const Point3d near = qv::polar(end, a, gap);
    end = qv::polar(near, a, dash);
    hiddenLine(end, near);
  }
}

}  // namespace

MethodEnd drawHiddenDashes() {
  host::editor::initGet(0, "D C S");
  std::string answer;
  const int rc = host::editor::getKword("\n그리기(D)/연속(C)/<선택(S)>: ", answer);
  if (rc == host::RTNONE)
    answer = "S";
  else if (rc != host::RTNORM)
    return MethodEnd::kDone;
  answer = host::upperAscii(answer);
  if (answer == "S")
    breakIntoDashes();
  else if (answer == "D")
    drawDashes(false);
  else if (answer == "C")
    drawDashes(true);
  return MethodEnd::kDone;
}

}  // namespace qv::detail
