// Corner tools: a radius-0 fillet at a picked crossing ("cor"), two lines of a window cut or
// extended to their corner ("bx"), and two lines extended past their crossing ("bx2").
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/ui/dcl_functions.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/ucs_window.h"
#include "rxGeometry.h"
#include "rxIntersections.h"
#include "rxLineEdits.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

// RTERROR counts as an end here, so a caller that wants to ask again after a missed pick has to
// except it.
bool endsTool(int rc) {
  return rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR;
}

std::int64_t lengthOf(const std::string& set) {
  std::int64_t n = 0;
  host::editor::ssLength(set, n);
  return n;
}

// An entity pick with its point in world coordinates; RTNONE for Enter (ERRNO 52), RTERROR for
// a pick on nothing.
int pickCornerEntity(const char* prompt, host::db::ObjectId& id, Point3d& at) {
  const int rc = host::editor::entSel(prompt, id, at);
  if (rc == host::RTNORM) at = qv::toWorld(at);
  if (rc != host::RTERROR) return rc;
  return qv::sysInt("ERRNO") == 52 ? host::RTNONE : host::RTERROR;
}

// A picked LINE that is not on an excluded centre-line layer, with the tool's messages.
bool acceptableLine(host::db::ObjectId id, LineData& line) {
  // The layer is tested before the kind, so an entity on an excluded centre-line layer gets that
  // warning even when it is not a LINE.
  std::string kind, layer;
  if (!readKindAndLayer(id, kind, layer)) return false;
  if (centerLinesExcluded() && isCenterLineLayer(layer)) {
    qv::print("\n<*WARNING*> 중심선 레이어 입니다.");
    return false;
  }
  if (!readLineData(id, line)) {
    qv::print("\n<*ERROR*> 선을 선택하세요.");
    return false;
  }
  return true;
}

}  // namespace

// The ends are read afresh by id, so a caller's own LineData plays no part and is not updated by
// the move.
void MoveLineEndToPoint(const Point3d& target, const Point3d& reference, host::db::ObjectId id,
                        double extension) {
  LineData line;
  if (!readLineData(id, line)) return;
  const Point3d& s = line.start;
  const Point3d& e = line.end;
  // Ends less than 0.00001 apart in X are compared by Y instead, since X could not tell them
  // apart.
  const bool byX = std::abs(s.x - e.x) >= 0.00001;
  const double r = byX ? reference.x : reference.y;
  const double t = byX ? target.x : target.y;
  const double sc = byX ? s.x : s.y;
  // The start stays when it lies beyond the reference as seen from the target; otherwise the start
  // is the end that moves. With target 100 and reference 40, a start at 0 stays, while a start at
  // 90 moves.
  const bool keepStart = (r >= t && sc >= r) || (r < t && sc < r);
  const Point3d& kept = keepStart ? s : e;
  // The direction runs from the kept end through the target, so a positive extension goes past it:
  // kept (0,0), target (100,0) and extension 30 give (130,0), and extension 0 gives the target
  // itself.
  const Point3d moved = qv::polar(target, rxAngle(kept, target), extension);
  rxSetLinePoints(id, keepStart ? s : moved, keepStart ? moved : e);
}

void FilletAtPoint() {
  for (;;) {
    // Intersection snap is set again each round because it is switched off below before the fillet
    // runs.
    qv::setSysInt("OSMODE", 32);
    Point3d p;
    const int rc = qv::getWorldPoint(nullptr, "\n기준점: ", p);
    std::string set;
    const bool selected = rc == host::RTNORM && qv::selectAtPoint(p, nullptr, set) == host::RTNORM;
    if (endsTool(rc)) break;
    qv::setSysInt("OSMODE", 0);
    if (rc != host::RTNORM) continue;
    // Centre lines leave before the count, so they are neither counted as crossing lines nor
    // filleted.
    if (selected && centerLinesExcluded()) RemoveCenterLineEntities(set);
    const std::int64_t count = selected ? lengthOf(set) : 0;
    if (count == 0) {
      qv::print("\n<*ERROR*> 엔티티가 선택되지 않았습니다.");
    } else if (count == 1) {
      qv::print("\n<*ERROR*> 교차점을 선택하세요.");
      qv::command({qv::word("fillet"), qv::word("r"), qv::word("0")});
    } else {
      // With three or more members only the first two are filleted.
      const auto members = host::editor::selectionMembers(set);
      // The radius has to be 0 before FILLET starts, so that the lines meet in a sharp corner
      // without an arc.
      qv::command(std::vector<std::string>{"filletrad", "0"});
      qv::command({qv::word("FILLET"), qv::word("mid"), qv::entity(members[0]), qv::word("mid"),
                   qv::entity(members[1])});
    }
    if (selected) host::editor::ssFree(set);
  }
  RestoreCommandVars();
}

void JoinCornerInWindow() {
  for (;;) {
    Point3d first, second;
    int rc = host::editor::getPoint(nullptr, "\n시작점: ", first);
    if (endsTool(rc)) break;
    if (rc != host::RTNORM) {
      qv::print("\n<*ERROR*> 엔티티가 선택되지 않았습니다.");
      continue;
    }
    do
      rc = host::editor::getCorner(first, "\n다음점: ", second);
    while (!endsTool(rc) && rc != host::RTNORM);
    if (rc != host::RTNORM) break;
    // Converted only after both prompts, since getCorner takes its base point in the current UCS.
    first = qv::toWorld(first);
    second = qv::toWorld(second);
    std::vector<host::db::ObjectId> members;
    std::string set;
    if (qv::selectInUcsWindow(qv::Window::kCrossing, first, second, nullptr, set) == host::RTNORM) {
      if (centerLinesExcluded()) RemoveCenterLineEntities(set);
      members = host::editor::selectionMembers(set);
      host::editor::ssFree(set);
    }
    // A failed selection leaves the list empty and ends the tool here too, whereas two lines
    // without a crossing only ask for a new window.
    if (members.size() != 2) {
      host::ui::alert("\n지정된 범위를 벗어났습니다. 2개의 라인을 선택하십시요..");
      break;
    }
    LineData a, b;
    if (!readLineData(members[0], a) || !readLineData(members[1], b)) break;
    Point3d corner;
    if (!rxIntersectLines(a.start, a.end, b.start, b.end, corner)) continue;
    // The window's first corner is the reference for both lines, so where the window is started
    // decides which end of each one moves.
    MoveLineEndToPoint(corner, first, a.id, 0);
    MoveLineEndToPoint(corner, first, b.id, 0);
  }
  RestoreCommandVars();
}

void ExtendLinesPastCrossing() {
  ModifyToolState& s = toolState.get();
  qv::setSysInt("OSMODE", 0);
  // With LTSCALE 50 the length first offered is 300.
  if (s.extensionLength == 0) s.extensionLength = qv::sysReal("LTSCALE") * 6;
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\n연장 길이 <%.0f>: ", s.extensionLength);
  double length = s.extensionLength;
  const int rc = host::editor::getReal(prompt, length);
  // Enter gives RTNONE, which passes this test and keeps the length offered.
  if (rc == host::RTCAN || rc == host::RTERROR) return RestoreCommandVars();
  if (rc == host::RTNORM) s.extensionLength = length;
  if (s.extensionLength < 0) {
    qv::print("\n<*ERROR*> 연장 길이는 양수이어야 합니다.");
    return RestoreCommandVars();
  }
  for (;;) {
    LineData one, two;
    Point3d pick1, pick2;
    host::db::ObjectId id;
    // Nearest snap puts the pick on the line; that point later decides which end moves.
    qv::setSysInt("OSMODE", 512);
    int pick = pickCornerEntity("\n첫번째 선 선택: ", id, pick1);
    qv::setSysInt("OSMODE", 0);
    if (pick != host::RTNORM) break;
    if (!acceptableLine(id, one)) continue;
    Point3d crossing;
    bool ended = false;
    for (;;) {
      qv::setSysInt("OSMODE", 512);
      pick = pickCornerEntity("\n두번째 선 선택: ", id, pick2);
      qv::setSysInt("OSMODE", 0);
      // A miss asks for the second line again, while a miss on the first line ends the tool.
      if (endsTool(pick) && pick != host::RTERROR) {
        ended = true;
        break;
      }
      if (pick != host::RTNORM) {
        qv::print("\n<*ERROR*> 두번째 엔티티가 선택되지 않았습니다.");
        continue;
      }
      if (id == one.id || !acceptableLine(id, two)) continue;
      if (rxIntersectLines(one.start, one.end, two.start, two.end, crossing)) break;
      qv::print("\n<*WARNING*> 교점이 없습니다.");
    }
    if (ended) break;
    // Each line is moved by its own pick, so the part picked stays and the end toward the crossing
    // runs past it.
    MoveLineEndToPoint(crossing, pick1, one.id, s.extensionLength);
    MoveLineEndToPoint(crossing, pick2, two.id, s.extensionLength);
  }
  RestoreCommandVars();
}

}  // namespace qv::modify
