// The recovery tools: an arc turned back into its full circle ("rci"), two pieces of a broken
// line joined again ("rli"), and the collinear lines ending in a window joined with the small
// pieces inside it erased ("lj").
#include <algorithm>
#include <string>
#include <vector>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/user_break.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "modify/wall_junction.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/ucs_window.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxLineEdits.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

constexpr const char* kNoMatchMessage = "\n<*ERROR*> 일치하는 것이 없습니다.";

bool recoverExcludes() {
  return toolState.get().recoverExclusion == "1";
}

void eraseEntity(host::db::ObjectId id) {
  host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForWrite);
  if (!e) return;
  e->erase();
  rxCloseObject(e);
}

// The four directions between the ends of two lines, written as whole degrees, all equal: the
// lines lie on one line (to a degree).
bool sameWholeDegrees(const Point3d& s1, const Point3d& e1, const Point3d& s2, const Point3d& e2) {
  const std::string first = host::editor::angtos(rxAngle(s1, s2), 0, 0);
  return host::editor::angtos(rxAngle(s1, e2), 0, 0) == first &&
         host::editor::angtos(rxAngle(e1, s2), 0, 0) == first &&
         host::editor::angtos(rxAngle(e1, e2), 0, 0) == first;
}

// The circle, arc or line's style made current: layer, colour (unless kept) and linetype.
void useStyle(const std::string& layer, int color, bool setColor, const std::string& linetype) {
  MakeLayerCurrent(layer.c_str());
  if (setColor) SetCurrentColor(color);
  qv::command({qv::word("-linetype"), qv::word("S"), qv::word(linetype), qv::enter()});
}

}  // namespace

void RestoreCircleFromArc() {
  setlayer("C01");
  while (!host::editor::userBreak()) {
    host::db::ObjectId id;
    Point3d at;
    if (host::editor::entSel("\n호 선택: ", id, at) != host::RTNORM) break;
    host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForRead);
    if (!e) break;
    const std::string layer = e->layer();
    const std::string linetype = e->linetype();
    const int color = e->colorIndex();
    Point3d centre;
    double radius = 0;
    bool round = true;
    if (auto* arc = dynamic_cast<host::db::Arc*>(e)) {
      centre = arc->center();
      radius = arc->radius();
    } else if (auto* circle = dynamic_cast<host::db::Circle*>(e)) {
      centre = circle->center();
      radius = circle->radius();
    } else {
      round = false;
    }
    rxCloseObject(e);
    if (recoverExcludes() && isCenterLineLayer(layer)) break;
    if (!round) {
      qv::print("\n<*ERROR*> 호나 원을 선택하세요.");
      continue;
    }
    eraseEntity(id);
    // With the exclusion off the circle takes the arc's own colour, BYLAYER included.
    useStyle(layer, color, !recoverExcludes(), linetype);
    qv::command({qv::word("circle"), qv::at(centre), qv::word(qv::numberText(radius))});
  }
  RestoreCommandVars();
}

void RejoinTwoLines() {
  qv::setSysInt("ORTHOMODE", 0);
  while (!host::editor::userBreak()) {
    host::db::ObjectId id;
    Point3d pick1, pick2;
    if (host::editor::entSel("\n첫번째 선 선택: ", id, pick1) != host::RTNORM) break;
    pick1 = qv::toWorld(pick1);
    std::string kind, layer;
    if (!readKindAndLayer(id, kind, layer)) break;
    if (recoverExcludes() && isCenterLineLayer(layer)) break;
    LineData one, two;
    if (!readLineData(id, one)) {
      qv::print("\n<*ERROR*> 선만 선택하세요.");
      continue;
    }
    bool ended = false, second = false;
    for (;;) {
      const int rc = host::editor::entSel("\n두번째 선 선택: ", id, pick2);
      if (rc == host::RTCAN) {
        ended = true;
        break;
      }
      // Enter or a missed pick: no second line, which matches nothing.
      if (rc != host::RTNORM || !readKindAndLayer(id, kind, layer)) break;
      if (recoverExcludes() && isCenterLineLayer(layer)) {
        ended = true;
        break;
      }
      if (readLineData(id, two)) {
        pick2 = qv::toWorld(pick2);
        second = true;
        break;
      }
      qv::print("\n<*ERROR*> 선만 선택하세요.");
    }
    if (ended) break;
    if (second && SegmentsCross(one.start, one.end, two.start, two.end)) {
      qv::print("\n<*ERROR*> 연결할 수 없습니다.");
      continue;
    }
    if (!second || !sameWholeDegrees(one.start, one.end, two.start, two.end)) {
      qv::print(kNoMatchMessage);
      continue;
    }
    const Point3d outer2 =
        pick1.distanceTo(two.start) > pick1.distanceTo(two.end) ? two.start : two.end;
    const Point3d outer1 =
        pick2.distanceTo(one.start) > pick2.distanceTo(one.end) ? one.start : one.end;
    eraseEntity(one.id);
    eraseEntity(two.id);
    MakeLayerCurrent(two.layer.c_str());
    SetCurrentColor(one.color);
    qv::command({qv::word("-linetype"), qv::word("S"), qv::word(one.linetype), qv::enter()});
    qv::command({qv::word("line"), qv::at(outer1), qv::at(outer2), qv::enter()});
  }
  RestoreCommandVars();
}

void JoinLinesInWindow() {
  static const host::db::TypedValues kLines = {{0, "LINE"}};
  for (;;) {
    Point3d first, second;
    if (host::editor::getPoint(nullptr, "\n시작점: ", first) != host::RTNORM) break;
    if (host::editor::getCorner(first, "\n다음점: ", second) != host::RTNORM) break;
    const Point3d lo(std::min(first.x, second.x), std::min(first.y, second.y), first.z);
    const Point3d hi(std::max(first.x, second.x), std::max(first.y, second.y), first.z);
    // The window is square to the UCS.
    auto inside = [&](const Point3d& world) {
      const Point3d p = qv::toUcs(world);
      return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    };
    const Point3d a = qv::toWorld(first), b = qv::toWorld(second);
    std::string set;
    if (qv::selectInUcsWindow(qv::Window::kInside, a, b, &kLines, set) == host::RTNORM) {
      qv::command({qv::word("erase"), qv::selectionSet(set), qv::enter()});
      host::editor::ssFree(set);
    }
    if (qv::selectInUcsWindow(qv::Window::kCrossing, a, b, &kLines, set) != host::RTNORM) break;
    std::vector<LineData> lines;
    for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
      LineData line;
      if (!readLineData(id, line)) continue;
      if (recoverExcludes() && isCenterLineLayer(line.layer)) continue;
      if (inside(line.start) || inside(line.end)) lines.push_back(line);
    }
    host::editor::ssFree(set);
    if (lines.size() < 2) continue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Stopped (Ctrl-C, SIGTERM) between two lines: the host takes the command back.
      if (qv::stopRequested()) break;
      LineData& a = lines[i];
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        const LineData b = lines[j];
        if (!sameWholeDegrees(a.start, a.end, b.start, b.end)) continue;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
        // The farthest pair of ends, one of each line; a later pair wins only when farther.
        const Point3d pairs[4][2] = {
            {a.start, b.start}, {a.start, b.end}, {a.end, b.start}, {a.end, b.end}};
        int best = 0;
        for (int k = 1; k < 4; ++k)
          if (pairs[k][0].distanceTo(pairs[k][1]) > pairs[best][0].distanceTo(pairs[best][1]))
            best = k;
        eraseEntity(b.id);
        rxSetLinePoints(a.id, pairs[best][0], pairs[best][1]);
        break;
      }
    }
  }
  RestoreCommandVars();
}

}  // namespace qv::modify
