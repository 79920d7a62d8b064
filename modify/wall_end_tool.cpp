// "wc": a wall end closed: of two parallel wall lines the second is cut or extended to the
// foot of the perpendicular from the first line's near end, and a closing line joins them.
// Each line keeps its layer, linetype and colour.
#include <cmath>
#include <numbers>
#include <string>

#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxIntersections.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

enum class WallEndPick { kLine, kAgain, kEnd };

// A pick of a LINE off the excluded centre-line layer.
WallEndPick pickWallLine(const char* prompt, bool second, LineData& line, Point3d& at) {
  host::db::ObjectId id;
  if (host::editor::entSel(prompt, id, at) != host::RTNORM) {
    if (second) qv::print("\n<*ERROR*> 엔티티가 선택되지 않았습니다.");
    return WallEndPick::kEnd;
  }
  at = qv::toWorld(at);
  std::string kind, layer;
  if (!readKindAndLayer(id, kind, layer)) return WallEndPick::kAgain;
  if (centerLinesExcluded() && isCenterLineLayer(layer)) return WallEndPick::kAgain;
  if (!readLineData(id, line)) {
    qv::print(second ? "\n<*ERROR*> 엔티티가 선택되지 않았습니다." : "\n<*ERROR*> 선이 아닙니다.");
    return WallEndPick::kAgain;
  }
  return WallEndPick::kLine;
}

// Where the ray from `from` along `angle` (100000 long) meets line 2 lengthened by 1,000,000
// beyond its start both ways.
bool footOnSecond(const Point3d& from, double angle, const LineData& two, Point3d& out) {
  const double along = rxAngle(two.start, two.end);
  const Point3d a = qv::polar(two.start, along + std::numbers::pi, 1000000);
  const Point3d b = qv::polar(two.start, along, 1000000);
  return IntersectLinesExtended(from, qv::polar(from, angle, 100000), a, b, 1, out) == host::RTNORM;
}

void eraseLine(host::db::ObjectId id) {
  host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForWrite);
  if (!e) return;
  e->erase();
  rxCloseObject(e);
}

void useLineStyle(const LineData& line) {
  MakeLayerCurrent(line.layer.c_str());
  SetCurrentColor(line.color);
  qv::command({qv::word("linetype"), qv::word("s"), qv::word(line.linetype), qv::enter()});
}

}  // namespace

void CloseWallEnd() {
  for (;;) {
    LineData one, two;
    Point3d pick1, pick2;
    WallEndPick got = pickWallLine("\n>> First point[f.p] : ", false, one, pick1);
    if (got == WallEndPick::kEnd) break;
    if (got == WallEndPick::kAgain) continue;
    got = pickWallLine("\n>> Second Point[S.P] : ", true, two, pick2);
    if (got == WallEndPick::kEnd) break;
    if (got == WallEndPick::kAgain) continue;
    Point3d meet;
    if (rxIntersectLines(one.start, one.end, two.start, two.end, meet)) {
      qv::print("\n<*ERROR*> 두개의 엔티티가 서로 평행하지 않습니다.");
      break;
    }
    // Both lines made to run the same way.
    const double a1 = rxAngle(one.start, one.end);
    const double turn = std::abs(rxAngle(two.start, two.end) - a1);
    if (turn > std::numbers::pi / 2 && turn < 3 * std::numbers::pi / 2)
      std::swap(two.start, two.end);
    const bool startNear = pick1.distanceTo(one.end) >= pick1.distanceTo(one.start);
    const Point3d n1 = startNear ? one.start : one.end;
    const Point3d f1 = startNear ? one.end : one.start;
    const Point3d f2 = startNear ? two.end : two.start;
    double across = a1 + std::numbers::pi / 2;
    Point3d foot;
    if (!footOnSecond(n1, across, two, foot)) {
      across = a1 - std::numbers::pi / 2;
      if (!footOnSecond(n1, across, two, foot)) break;
    }
    const Point3d q = qv::polar(n1, across, n1.distanceTo(foot));
    eraseLine(one.id);
    eraseLine(two.id);
    const std::string layer = qv::sysString("CLAYER");
    useLineStyle(one);
    qv::command({qv::word("line"), qv::at(f1), qv::at(n1), qv::enter()});
    qv::command({qv::word("line"), qv::at(n1), qv::at(q), qv::enter()});
    useLineStyle(two);
    qv::command({qv::word("line"), qv::at(q), qv::at(f2), qv::enter()});
    MakeLayerCurrent(layer.c_str());
    SetCurrentColor(256);
  }
  RestoreCommandVars();
}

}  // namespace qv::modify
