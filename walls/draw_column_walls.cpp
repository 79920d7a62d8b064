// Drawing method 3: walls between columns. The line between two picks on column outlines meets
// the column faces on the wall layer; a wall is drawn in each gap between two faces, the faces
// are opened where the wall runs into them, and the columns' finish lines are opened between the
// wall's outer and inner edges, the wall's finish lines carried to them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxLineEdits.h"
#include "rxPointPrompts.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"
#include "walls/wall_command.h"
#include "walls/wall_drawing.h"
#include "walls/wall_geometry.h"
#include "walls/wall_points.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

using host::geom::kPi;

bool onLayerNamed(const std::string& layer, const std::string& name) {
  return !name.empty() && host::sameIgnoringAsciiCase(layer, name);
}

// Directions compared by the sine and cosine of the angle between them.
bool directionsParallel(const Point3d& a1, const Point3d& a2, const Point3d& b1,
                        const Point3d& b2) {
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  const double n = std::hypot(ux, uy) * std::hypot(vx, vy);
  return n > 0 && std::abs(ux * vy - uy * vx) <= 1e-9 * n;
}
bool directionsPerpendicular(const Point3d& a1, const Point3d& a2, const Point3d& b1,
                             const Point3d& b2) {
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  const double n = std::hypot(ux, uy) * std::hypot(vx, vy);
  return n > 0 && std::abs(ux * vx + uy * vy) <= 1e-9 * n;
}

struct ColumnLayers {
  std::string wall = LookupLahLayer("C04");
  std::string finish = LookupLahLayer("C12");
};

// True when a LINE on the wall or finish layer at the point runs parallel or square to the
// segment.
bool HasAlignedWallLineAt(const ColumnLayers& layers, const Point3d& point, const Point3d& end) {
  RxSelectionSet set;
  const double tol = rxSearchToleranceAt({point});
  if (set.SelectCrossing({point.x - tol, point.y - tol, point.z},
                         {point.x + tol, point.y + tol, point.z}) != 0)
    return false;
  bool aligned = false;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    if (line &&
        (onLayerNamed(line->layer(), layers.wall) || onLayerNamed(line->layer(), layers.finish))) {
      const Point3d s = line->startPoint(), e = line->endPoint();
      if (directionsParallel(point, end, s, e) || directionsPerpendicular(point, end, s, e))
        aligned = true;
    }
    rxCloseObject(ent);
  }
  return aligned;
}

// Where the line from start to end crosses the column faces (wall-layer lines square to it).
std::vector<Point3d> FindColumnCrossings(const ColumnLayers& layers, const Point3d& start,
                                         const Point3d& end, double d) {
  std::vector<Point3d> points;
  const double t = GetAngleBetweenPoints(start, end);
  const Point3d c1 = qv::polar(start, t + kPi, d), c2 = qv::polar(end, t, d);
  RxSelectionSet set;
  if (set.SelectCrossing(c1, c2) != 0) return points;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    if (line && onLayerNamed(line->layer(), layers.wall) &&
        directionsPerpendicular(c1, c2, line->startPoint(), line->endPoint())) {
      Point3d p;
      if (IntersectLines(c1, c2, line->startPoint(), line->endPoint(), p)) points.push_back(p);
    }
    rxCloseObject(ent);
  }
  std::stable_sort(points.begin(), points.end(), [&](const Point3d& a, const Point3d& b) {
    return a.distanceTo(start) < b.distanceTo(start);
  });
  return points;
}

// The column's finish and wall lines square to the direction from corner 1 to corner 2 that
// cross the window between them.
void ProbeColumnFaces(const ColumnLayers& layers, const Point3d& c1, const Point3d& c2,
                      WallPickPair& probe) {
  probe.finish.found = 0;
  probe.wall.found = 0;
  RxSelectionSet set;
  if (set.SelectCrossing(c1, c2) != 0) return;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    if (line && directionsPerpendicular(c1, c2, line->startPoint(), line->endPoint())) {
      WallPickHalf* half = onLayerNamed(line->layer(), layers.finish) ? &probe.finish
                           : onLayerNamed(line->layer(), layers.wall) ? &probe.wall
                                                                      : nullptr;
      if (half) *half = {1, line->startPoint(), line->endPoint(), {}, line->objectId()};
    }
    rxCloseObject(ent);
  }
}

// The wall's lines from start to end of each present role, colour BYLAYER.
void MakeWallLines(const WallDrawParams& params, const WallLineSet& lines, ObjectId ids[]) {
  for (int k = 0; k < kWallRoles; ++k) {
    ids[k] = ObjectId();
    if (!wallRolePresent(params, k)) continue;
    ids[k] = makeWallLine(lines.role[k].start, lines.role[k].second, wallRoleLayer(params, k), 256,
                          isFinishRole(k));
  }
}

// Where the column's face (its finish line, else its wall line) meets the wall's outer edge and
// inner edge; false when either runs parallel to it.
bool ColumnFinishPoints(const WallPickPair& probe, const WallDrawParams& params,
                        const WallLineSet& lines, Point3d& outer, Point3d& inner) {
  const WallPickHalf& c = probe.finish.found ? probe.finish : probe.wall;
  const WallLine& o = lines.role[params.outerFinishOn ? kOuterFinish : kFace1];
  const WallLine& i =
      lines.role[params.innerFinishOn ? kInnerFinish : (params.secondLeafOn ? kFace4 : kFace2)];
  return IntersectLines(c.start, c.end, o.start, o.second, outer) &&
         IntersectLines(c.start, c.end, i.start, i.second, inner);
}

// One gap between two column faces: the wall, its faces joined to the columns' faces.
void drawColumnGap(const ColumnLayers& layers, const WallDrawParams& params, short offset,
                   const Point3d& p, const Point3d& q, double d) {
  WallLineSet lines;
  ComputeWallLinePoints(p, q, params, offset, lines);
  const double t = GetAngleBetweenPoints(p, q);
  WallPickPair startProbe, endProbe;
  ProbeColumnFaces(layers, qv::polar(p, t + kPi, d), qv::polar(p, t, d), startProbe);
  ProbeColumnFaces(layers, qv::polar(q, t, d), qv::polar(q, t + kPi, d), endProbe);
  ObjectId ids[kWallRoles];
  MakeWallLines(params, lines, ids);
  if (!params.firstLeafOn || !HasAlignedWallLineAt(layers, p, q) || !startProbe.wall.found ||
      !endProbe.wall.found)
    return;

  const int faces = params.secondLeafOn ? 4 : 2;
  Point3d s[4], e[4];
  for (int k = 0; k < faces; ++k)
    if (!IntersectLineIds(ids[kFace1 + k], startProbe.wall.id, s[k]) ||
        !IntersectLineIds(ids[kFace1 + k], endProbe.wall.id, e[k]))
      return;
  if (params.secondLeafOn) {
    for (int k = 0; k < 4; ++k)
      rxSetLinePoints(ids[kFace1 + k], s[k], e[k]);
    if (OnSameLayer(startProbe.wall.id, ids[kFace1]) == 1)
      splitFoundLine(startProbe.wall, s[0], s[1], s[2], s[3], params.cavityLayer);
    if (OnSameLayer(endProbe.wall.id, ids[kFace1]) == 1)
      splitFoundLine(endProbe.wall, e[0], e[1], e[2], e[3], params.cavityLayer);
  } else {
    if (OnSameLayer(startProbe.wall.id, ids[kFace1]) == 1)
      breakFoundLine(startProbe.wall, s[0], s[1]);
    if (OnSameLayer(endProbe.wall.id, ids[kFace2]) == 1) breakFoundLine(endProbe.wall, e[0], e[1]);
  }

  Point3d q1, q2, q3, q4;
  if (!ColumnFinishPoints(startProbe, params, lines, q1, q2) ||
      !ColumnFinishPoints(endProbe, params, lines, q3, q4))
    return;
  if (params.outerFinishOn) rxSetLinePoints(ids[kOuterFinish], q1, q3);
  if (params.innerFinishOn) rxSetLinePoints(ids[kInnerFinish], q2, q4);
  if (startProbe.finish.found) breakFoundLine(startProbe.finish, q1, q2);
  if (endProbe.finish.found) breakFoundLine(endProbe.finish, q3, q4);
}

// The walls of one picked line.
void drawColumnWallsAlong(const ColumnLayers& layers, const WallDrawParams& params, short offset,
                          const Point3d& start, const Point3d& end) {
  // A first leaf thinner than 3 still probes a little way either side of a face.
  const double d = std::max(params.firstLeaf / 3, 1);
  if (!HasAlignedWallLineAt(layers, start, end)) {
    ensureWallLayers();
    qv::UndoGroup wall;
    WallLineSet lines;
    ComputeWallLinePoints(start, end, params, offset, lines);
    ObjectId ids[kWallRoles];
    MakeWallLines(params, lines, ids);
    return;
  }
  const std::vector<Point3d> crossings = FindColumnCrossings(layers, start, end, d);
  if (crossings.size() % 2 != 0) {
    qv::print("\n<*ERROR*> 절단하려고 하는 기둥선을 정확히 선택하세요.");
    return;
  }
  if (crossings.empty()) return;
  ensureWallLayers();
  qv::UndoGroup walls;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
    drawColumnGap(layers, params, offset, crossings[i], crossings[i + 1], d);
}

// 3 accepts the point; 0 and 1 give their messages and the point is asked again.
bool pickOnColumn(const Point3d& p) {
  const int at = ClassifyWallAtPoint(p);
  if (at == 0) qv::print("\n<*ERROR*> 절단하려고 하는 기둥선을 정확히 선택하세요.");
  if (at == 1) qv::print("\n<*ERROR*> 원기둥은 추후 지원 예정입니다.");
  return at == 3;
}

}  // namespace

void DrawColumnWalls() {
  WallDrawParams params;
  int kind = 0;
  short offset = 0;
  LoadWallDrawParams(offset, kind, params);
  qv::setSysInt("OSMODE", 545);
  const ColumnLayers layers;

  RxPointPrompt prompt("", "", Point3d(), 128);
  prompt.SetAllowNone(true);
  int count = 0;
  Point3d start;
  for (;;) {
    if (count == 0) {
      prompt.SetMessage("대화상자(D)/정렬(J)/<시작점>");
      prompt.SetKeywords("D J");
    } else {
      prompt.SetMessage("대화상자(D)/정렬(J)/<다음점>");
      prompt.SetKeywords("D A J");
      prompt.SetBasePoint(wallUcsPoint(start));
    }
    const int rc = prompt.Go();
    if (rc == kRxPromptKeyword) {
      if (prompt.IsKeyword("D")) {
        if (showWallDrawDialog()) LoadWallDrawParams(offset, kind, params);
      } else if (prompt.IsKeyword("J")) {
        PromptWallPosition(params, kind, offset);
      }
      continue;
    }
    if (rc != kRxPromptValue) return;
    const Point3d p = wallPlanPoint(prompt.GetPoint());
    if (!pickOnColumn(p)) continue;
    if (count == 0) {
      start = p;
      count = 1;
      continue;
    }
    if (!sameWallPoint(start, p)) drawColumnWallsAlong(layers, params, offset, start, p);
    count = 0;
  }
}

}  // namespace qv::walls
