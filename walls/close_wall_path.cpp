// A path of two or more pieces closed onto its start ("CL"): the straight closing wall from the
// path's end to its start, its corners with the first and last pieces (lines or arcs), those
// pieces trimmed to them.
#include "rxLineEdits.h"
#include "rxScaleTolerance.h"
#include "walls/wall_drawing.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::geom::Point3d;

namespace {

// The first piece of a role made to start at `corner`, keeping its far end (and its point on the
// arc).
void trimFirstPiece(const WallEndPieces& first, int role, const Point3d& corner) {
  const WallLine& c = first.points.role[role];
  if (first.kind == 1)
    rxSetArc3P(first.id[role], corner, c.second, c.third);
  else
    rxSetLinePoints(first.id[role], corner, c.second);
}

void trimLastPiece(const WallEndPieces& last, int role, const Point3d& corner) {
  const WallLine& d = last.points.role[role];
  if (last.kind == 1)
    rxSetArc3P(last.id[role], d.start, d.second, corner);
  else
    rxSetLinePoints(last.id[role], d.start, corner);
}

}  // namespace

void closeWallPath(WallDrawParams params, const WallEndPieces& first, const WallEndPieces& last,
                   const WallLineItem& firstItem, const WallLineItem& lastItem) {
  if (!params.firstLeafOn) return;
  const WallLineSet& c = first.points;
  const WallLineSet& d = last.points;
  WallArcJoinSet joins;
  // A path that ends where it started needs no closing wall: its last and first pieces meet.
  const Point3d from = lastItem.GetKind() == 1 ? lastItem.GetThird() : lastItem.GetSecond();
  const Point3d to = firstItem.GetStart();
  if (from.distanceTo(to) <= rxToleranceAt({from, to})) {
    WallCornerPoints joint;
    intersectWallPieces(params, last.kind, d, first.kind, c, joint, joins);
    for (int k = 0; k < kWallRoles; ++k) {
      if (!wallRolePresent(params, k)) continue;
      trimFirstPiece(first, k, joint.role[k]);
      trimLastPiece(last, k, joint.role[k]);
    }
    return;
  }
  WallLineSet x;
  ComputeWallLinePoints(from, to, params, lastItem.GetOffset(), x);
  WallCornerPoints p, q;
  intersectWallPieces(params, 0, x, first.kind, c, p, joins);
  intersectWallPieces(params, last.kind, d, 0, x, q, joins);
  for (int k = 0; k < kWallRoles; ++k)
    if (wallRolePresent(params, k)) trimFirstPiece(first, k, p.role[k]);
  for (int k = 0; k < kWallRoles; ++k)
    if (wallRolePresent(params, k)) trimLastPiece(last, k, q.role[k]);
  for (int k = 0; k < kWallRoles; ++k) {
    if (!wallRolePresent(params, k)) continue;
    const LayerColorPair& slot = wallRoleLayer(params, k);
    makeWallLine(q.role[k], p.role[k], slot, slot.GetColor(), isFinishRole(k));
  }
}

}  // namespace qv::walls
