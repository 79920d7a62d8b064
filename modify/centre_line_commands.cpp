// The centre-line commands: the length asked and kept, the base line or the pair of lines
// picked, and each picked line moved in the drawing.
#include <cstdio>
#include <string>

#include "host/db/line.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "modify/centre_line_tools.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxIntersections.h"
#include "rxLineEdits.h"

namespace qv::modify {

using host::RTNONE;
using host::RTNORM;
using host::db::ObjectId;
using host::geom::Point3d;

namespace {

constexpr const char* kNoCorner = "\n<*WARNING*> 교점이 없습니다.";
constexpr const char* kNotModified = "\n<*ERROR*> 엔티티를 수정할 수 없습니다.";
constexpr int kNearestSnap = 512;
// ERRNO of a pick that found nothing.
constexpr int kPickMissed = 7;

// The length asked with the kept one offered (LTSCALE x 6 when that is 0); false when the
// prompt was cancelled or the answer is negative (with `negative` printed).
bool askLength(const char* format, double& kept, const char* negative) {
  qv::setSysInt("OSMODE", 0);
  if (kept == 0) kept = qv::sysReal("LTSCALE") * 6;
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, format, kept);
  double value = kept;
  const int rc = host::editor::getReal(prompt, value);
  if (rc != RTNORM && rc != RTNONE) return false;
  if (value < 0) {
    qv::print(negative);
    return false;
  }
  kept = value;
  return true;
}

// The pick point in world coordinates.
int pickEntity(const char* prompt, ObjectId& id, Point3d& at) {
  qv::setSysInt("OSMODE", kNearestSnap);
  const int rc = host::editor::entSel(prompt, id, at);
  if (rc == RTNORM) at = qv::toWorld(at);
  return rc;
}

// The line's ends, or false for an entity that is not a LINE.
bool readLine(ObjectId id, LineEnds& ends) {
  host::db::Line* line = nullptr;
  if (rxOpenDbObjectOf(line, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
    return false;
  ends = {line->startPoint(), line->endPoint()};
  rxCloseObject(line);
  return true;
}

void runCenterLineExtend() {
  if (!askLength("\n 연장 길이 <%.0f>: ", centerLineLengths.get().extend,
                 "\n<*ERROR*> 정확하게 입력하세요."))
    return;
  ObjectId baseId;
  LineEnds base;
  for (;;) {
    Point3d at;
    if (pickEntity("\n기준선 선택: ", baseId, at) != RTNORM) {
      qv::print("\n<*ERROR*> 정확하게 선택하세요.");
      return;
    }
    if (readLine(baseId, base)) break;
  }
  host::editor::highlight(baseId, true);
  qv::UndoGroup undo;
  for (;;) {
    ObjectId id;
    Point3d pick;
    if (pickEntity("\n연장하려는 선 선택: ", id, pick) != RTNORM) break;
    if (id == baseId) continue;
    host::editor::redraw();
    LineEnds line;
    if (!readLine(id, line)) continue;
    Point3d meet;
    if (!rxIntersectLines(base.start, base.end, line.start, line.end, meet)) {
      qv::print(kNoCorner);
      continue;
    }
    if (!ExtendLineToBase(pick, base, line, centerLineLengths.get().extend)) break;
    if (rxSetLinePoints(id, line.start, line.end) != host::ErrorStatus::eOk) {
      qv::print(kNotModified);
      break;
    }
  }
  host::editor::highlight(baseId, false);
}

void runCenterLineFillet() {
  if (!askLength("\n연장 길이 <%.0f>: ", centerLineLengths.get().fillet,
                 "\n<*ERROR*> 연장 길이는 양수이어야 합니다."))
    return;
  qv::UndoGroup undo;
  for (;;) {
    ObjectId firstId;
    Point3d firstPick;
    LineEnds first;
    for (;;) {
      if (pickEntity("\n첫번째 선 선택: ", firstId, firstPick) != RTNORM) return;
      if (readLine(firstId, first)) break;
      qv::print("\n<*ERROR*> 선을 선택하세요.");
    }
    ObjectId secondId;
    Point3d secondPick, corner;
    LineEnds second;
    for (;;) {
      if (const int rc = pickEntity("\n두번째 선 선택: ", secondId, secondPick); rc != RTNORM) {
        // Enter and Escape end the command; a pick on nothing asks again.
        if (rc != host::RTERROR || qv::sysReal("ERRNO") != kPickMissed) return;
        qv::print("\n<*ERROR*> 두번째 엔티티가 선택되지 않았습니다.");
        continue;
      }
      if (secondId == firstId) continue;
      if (!readLine(secondId, second)) {
        qv::print("\n<*ERROR*> 선을 선택하세요.");
        continue;
      }
      if (rxIntersectLines(first.start, first.end, second.start, second.end, corner)) break;
      qv::print(kNoCorner);
    }
    MoveLineEndToCorner(corner, firstPick, first, centerLineLengths.get().fillet);
    MoveLineEndToCorner(corner, secondPick, second, centerLineLengths.get().fillet);
    rxSetLinePoints(firstId, first.start, first.end);
    rxSetLinePoints(secondId, second.start, second.end);
  }
}

}  // namespace

}  // namespace qv::modify

extern "C" void CenterLineExtend() {
  qv::runCommand({.banner = "\n>> Center Line Extend", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::modify::runCenterLineExtend);
}

// The fillet has no banner.
extern "C" void CenterLineFillet() {
  qv::runCommand({}, qv::modify::runCenterLineFillet);
}
