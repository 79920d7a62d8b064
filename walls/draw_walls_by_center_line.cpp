// Drawing method 1: walls along picked centre lines (lines, arcs and circles on the centre-line
// layer), each a wall of its own with the kept position, drawn when the picking ends.
#include <numbers>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/editor/display.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/undo_group.h"
#include "rxCommandLine.h"
#include "rxDatabase.h"
#include "walls/wall_command.h"
#include "walls/wall_geometry.h"
#include "walls/wall_points.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

Point3d flat(Point3d p) {
  p.z = 0;
  return p;
}

WallLineItem arcItem(const Point3d& start, const Point3d& mid, const Point3d& end, short offset) {
  WallLineItem item;
  item.SetKind(1);
  item.SetStart(flat(start));
  item.SetSecond(flat(mid));
  item.SetThird(flat(end));
  item.SetOffset(offset);
  return item;
}

// The pieces a centre-line entity gives: a line one straight piece, an arc one arc piece (start,
// middle, end in world coordinates), a circle two half arcs that close the ring. None for other
// entities.
std::vector<WallLineItem> centreLinePieces(const host::db::Entity& ent, ObjectId id, short offset) {
  if (auto* line = dynamic_cast<const host::db::Line*>(&ent))
    return {makeStraightItem(flat(line->startPoint()), flat(line->endPoint()), offset)};
  if (auto* arc = dynamic_cast<const host::db::Arc*>(&ent)) {
    Point3d mid;
    if (!ArcMidPoint(id, mid)) return {};
    return {arcItem(arc->startPoint(), mid, arc->endPoint(), offset)};
  }
  if (auto* circle = dynamic_cast<const host::db::Circle*>(&ent)) {
    // A circle has no ends: its ring is drawn as two half arcs from its quadrant points.
    Point3d q[4];
    for (int i = 0; i < 4; ++i) {
      const double a = i * std::numbers::pi / 2;
      const Point3d c = circle->center();
      q[i] = host::geom::ocsToWcs(
          Point3d(c.x + circle->radius() * std::cos(a), c.y + circle->radius() * std::sin(a), c.z),
          circle->normal());
    }
    return {arcItem(q[0], q[1], q[2], offset), arcItem(q[2], q[3], q[0], offset)};
  }
  return {};
}

// True when the path already holds the entity's first piece.
bool IsCenterLinePicked(const WallPath& path, const WallLineItem& piece) {
  for (const WallLineItem& item : path) {
    if (item.GetKind() != piece.GetKind()) continue;
    if (!sameWallPoint(item.GetStart(), piece.GetStart()) ||
        !sameWallPoint(item.GetSecond(), piece.GetSecond()))
      continue;
    if (item.GetKind() == 0 || sameWallPoint(item.GetThird(), piece.GetThird())) return true;
  }
  return false;
}

void unhighlightAll(const std::vector<ObjectId>& picked) {
  for (ObjectId id : picked)
    host::editor::highlight(id, false);
}

}  // namespace

void DrawWallsByCenterLine() {
  WallDrawParams params;
  int kind = 0;
  short offset = 0;
  LoadWallDrawParams(offset, kind, params);
  ComputeLineOffset(params, kind, offset);
  const std::string centre = LookupLahLayer("C01");

  WallPath path;
  std::vector<ObjectId> picked;
  for (;;) {
    ObjectId id;
    if (!rxSelectEntityId("\n중심선 선택: ", id)) break;
    host::db::Entity* ent = rxOpenEntity(id, host::db::OpenMode::kForRead);
    if (!ent) {
      // The method ends without drawing, and leaves nothing highlighted.
      unhighlightAll(picked);
      return;
    }
    picked.push_back(id);
    host::editor::highlight(id, true);
    const bool onCentre = !centre.empty() && host::sameIgnoringAsciiCase(ent->layer(), centre);
    const bool isLine = dynamic_cast<host::db::Line*>(ent) != nullptr;
    const std::vector<WallLineItem> pieces = centreLinePieces(*ent, id, offset);
    rxCloseObject(ent);
    if (pieces.empty()) continue;
    if (IsCenterLinePicked(path, pieces.front())) {
      qv::print("\n<*ERROR*> 이미 선택한 중심선입니다.");
      continue;
    }
    if (!onCentre) {
      // An arc or circle on another layer is passed over without a word.
      if (isLine) qv::print("\n<*ERROR*> 중심선 레이어를 선택하세요.");
      continue;
    }
    path.insert(path.end(), pieces.begin(), pieces.end());
  }

  if (!path.empty()) {
    ensureWallLayers();
    qv::UndoGroup walls;
    for (const WallLineItem& item : path) {
      const WallPath one{item};
      WallLineSet lines;
      if (item.GetKind() == 0) {
        ComputeWallLinePoints(item.GetStart(), item.GetSecond(), params, item.GetOffset(), lines);
        ConfirmWallBreaks(params, lines, one, 1, 0, 0);
      } else if (ComputeArcWallLinePoints(item.GetStart(), item.GetSecond(), item.GetThird(),
                                          params, item.GetOffset(), lines)) {
        DrawArcWallSegment(params, lines, one, 1, 0, 0);
      }
    }
  }
  unhighlightAll(picked);
}

}  // namespace qv::walls
