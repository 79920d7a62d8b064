// Drawing method 2: a room outline of walls by two opposite corners, closed; or, with the
// automatic break, the two missing walls of a room between two walls that meet at a corner, an
// L broken into both.
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxPointPrompts.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"
#include "walls/wall_command.h"
#include "walls/wall_geometry.h"
#include "walls/wall_points.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::geom::Point3d;

namespace {

// 3 when the pick lies on a wall line; otherwise the message, and the pick is asked again.
bool pickOnWall(const Point3d& p) {
  const int at = ClassifyWallAtPoint(p);
  if (at == 0) qv::print("\n<*ERROR*> 절단하려고 하는 벽체선을 정확히 선택하세요.");
  if (at == 1) qv::print("\n<*ERROR*> 원호 벽체는 추후 지원 예정입니다.");
  return at == 3;
}

// The dialog or the position prompt at a pick; true when the keyword was one of them.
bool positionKeyword(const RxPrompt& prompt, WallDrawParams& params, int& kind, short& offset) {
  if (prompt.IsKeyword("D")) {
    if (showWallDrawDialog()) LoadWallDrawParams(offset, kind, params);
    return true;
  }
  if (prompt.IsKeyword("J")) {
    PromptWallPosition(params, kind, offset);
    return true;
  }
  return false;
}

}  // namespace

bool FindWallLineAtPoint(const Point3d& point, Point3d& start, Point3d& end) {
  const std::string centre = LookupLahLayer("C01");
  RxSelectionSet set;
  const double tol = rxSearchToleranceAt({point});
  if (set.SelectCrossing({point.x - tol, point.y - tol, point.z},
                         {point.x + tol, point.y + tol, point.z}) != 0)
    return false;
  bool found = false;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    if (line && !(!centre.empty() && host::sameIgnoringAsciiCase(line->layer(), centre))) {
      start = line->startPoint();
      end = line->endPoint();
      found = true;
    }
    rxCloseObject(ent);
  }
  return found;
}

void DrawWallsByTwoPoints() {
  WallDrawParams params;
  int kind = 0;
  short offset = 0;
  LoadWallDrawParams(offset, kind, params);
  qv::setSysInt("OSMODE", 545);

  RxPointPrompt first("대화상자(D)/정렬(J)/<시작점>", "D J", Point3d(), 128);
  first.SetAllowNone(true);
  Point3d ucs1, p1;
  for (;;) {
    const int rc = first.Go();
    if (rc == kRxPromptKeyword) {
      positionKeyword(first, params, kind, offset);
      continue;
    }
    if (rc != kRxPromptValue) return;
    ucs1 = first.GetPoint();
    p1 = wallPlanPoint(ucs1);
    if (params.autoBreak == 1 && !pickOnWall(p1)) continue;
    break;
  }

  RxCornerPrompt second("대화상자(D)/정렬(J)/<다음점>", "D A J", ucs1);
  for (;;) {
    const int rc = second.Go();
    if (rc == kRxPromptKeyword) {
      positionKeyword(second, params, kind, offset);
      continue;
    }
    if (rc != kRxPromptValue) return;
    const Point3d ucs2 = second.GetPoint();
    const Point3d p2 = wallPlanPoint(ucs2);
    if (sameWallPoint(Point3d(ucs1.x, 0, 0), Point3d(ucs2.x, 0, 0)) ||
        sameWallPoint(Point3d(0, ucs1.y, 0), Point3d(0, ucs2.y, 0))) {
      qv::print("\n<*ERROR*> 두 점이 한 줄 위에 있어 사각형이 되지 않습니다.");
      continue;
    }
    // The rectangle's other corners, square to the current UCS.
    const Point3d a = wallPlanPoint(Point3d(ucs1.x, ucs2.y, ucs1.z));
    const Point3d b = wallPlanPoint(Point3d(ucs2.x, ucs1.y, ucs1.z));
    WallPath path;
    if (params.autoBreak == 1) {
      if (!pickOnWall(p2)) continue;
      Point3d s1, e1, s2, e2, x;
      if (!FindWallLineAtPoint(p1, s1, e1) || !FindWallLineAtPoint(p2, s2, e2) ||
          !IntersectLines(s1, e1, s2, e2, x))
        return;
      x.z = 0;
      if (sameWallPoint(a, x))
        path = {makeStraightItem(p1, b, offset), makeStraightItem(b, p2, offset)};
      else if (sameWallPoint(b, x))
        path = {makeStraightItem(p2, a, offset), makeStraightItem(a, p1, offset)};
      else
        return;
      ensureWallLayers();
      qv::UndoGroup walls;
      BreakWallsAtNewWall(params, path, 1, 0, 0, 2);
      return;
    }
    path = {makeStraightItem(p1, a, offset), makeStraightItem(a, p2, offset),
            makeStraightItem(p2, b, offset)};
    ensureWallLayers();
    qv::UndoGroup walls;
    BreakWallsAtNewWall2(params, path, 1, 0, 1, 0);
    return;
  }
}

}  // namespace qv::walls
