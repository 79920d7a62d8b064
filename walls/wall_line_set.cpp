// Offsets of a piece, corners of two pieces, and the probes of the drawing at a point and
// across a window.
#include "walls/wall_line_set.h"
#include "host/base/ascii_case.h"
#include "host/geom/angle.h"

#include <array>
#include <numbers>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "runtime/layer_variants.h"
#include "rxDatabase.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"
#include "walls/wall_geometry.h"

namespace qv::walls {

using host::geom::Point3d;

namespace {

using host::geom::kHalfPi;
using host::geom::kPi;

// Works out the lines of each role of a wall piece by shifting the path sideways, then the corners
// where the same roles of two consecutive pieces meet. The two compute functions step across the
// section, each role starting from the one before, so the thicknesses add up. The intersect
// functions pair roles by index, so both sets must come from the same params, and they fall back
// to the first piece's end when nothing meets. The remaining functions only read the drawing, and
// close every entity they open.
void movedLine(const WallLine& from, double angle, double dist, WallLine& to) {
  GetPolarPoint(from.start, angle, dist, to.start);
  GetPolarPoint(from.second, angle, dist, to.second);
}

// An empty second name matches nothing, so when a layer lookup yields no name, entities count as
// lying off that layer.
bool sameLayerNoCase(const std::string& a, const std::string& b) {
  return !b.empty() && host::sameIgnoringAsciiCase(a, b);
}

}  // namespace

// Every role hangs on the first leaf, in step with the compute functions, which fill nothing
// without it. A role rejected here has no computed points to draw.
bool wallRolePresent(const WallDrawParams& p, int role) {
  switch (role) {
    case kOuterFinish:
      return p.firstLeafOn && p.outerFinishOn;
    case kFace1:
    case kFace2:
      return p.firstLeafOn;
    case kFace3:
    case kFace4:
      return p.firstLeafOn && p.secondLeafOn;
    case kInnerFinish:
      return p.firstLeafOn && p.innerFinishOn;
    default:
      return false;
  }
}

// The default case also catches values outside the enum, so test the role with wallRolePresent
// first, as drawPathPieces does.
const LayerColorPair& wallRoleLayer(const WallDrawParams& p, int role) {
  switch (role) {
    case kOuterFinish:
      return p.outerFinishLayer;
    case kFace1:
      return p.firstLeafLayer;
    case kFace2:
      return p.secondLeafOn ? p.cavityLayer : p.firstLeafLayer;
    case kFace3:
      return p.cavityLayer;
    case kFace4:
      return p.secondLeafLayer;
    default:
      return p.innerFinishLayer;
  }
}

void ComputeWallLinePoints(const Point3d& start, const Point3d& end, WallDrawParams p, short offset,
                           WallLineSet& lines) {
  if (!p.firstLeafOn) return;
  const double t = GetAngleBetweenPoints(start, end);
  const double left = t + kHalfPi, right = t - kHalfPi;
  // The third point stays unused: movedLine shifts only start and second.
  const WallLine path{start, end, {}};
  auto& r = lines.role;
  if (p.outerFinishOn) {
    // With outer finish 20, first leaf 200, inner finish 30 and offset 100, the outer finish lies
    // 120 left of the path, face 1 at 100 left, face 2 at 100 right and the inner finish at 130
    // right.
    movedLine(path, left, static_cast<int>(p.outerFinish) + offset, r[kOuterFinish]);
    movedLine(r[kOuterFinish], right, p.outerFinish, r[kFace1]);
  } else {
    movedLine(path, left, offset, r[kFace1]);
  }
  movedLine(r[kFace1], right, p.firstLeaf, r[kFace2]);
  // The inner finish is measured from the last face that exists: face 2 for one leaf, face 4 for
  // two.
  int last = kFace2;
  if (p.secondLeafOn) {
    movedLine(r[kFace2], right, p.cavity, r[kFace3]);
    movedLine(r[kFace3], right, p.secondLeaf, r[kFace4]);
    last = kFace4;
  }
  if (p.innerFinishOn) movedLine(r[last], right, p.innerFinish, r[kInnerFinish]);
}

namespace {

// The roles whose corners the corner operations compute.
std::array<bool, kWallRoles> cornerRoles(const WallDrawParams& p) {
  // Unlike wallRolePresent, this does not tie the finishes and second leaf to the first leaf. The
  // two agree whenever the first leaf is on, which drawPathPieces checks before it asks for
  // corners.
  return {p.outerFinishOn != 0, p.firstLeafOn != 0,  p.firstLeafOn != 0,
          p.secondLeafOn != 0,  p.secondLeafOn != 0, p.innerFinishOn != 0};
}

// The circle of a role's arc; false when its points define none.
bool roleCircle(const WallLine& arc, Point3d& center, double& radius) {
  return CircleThroughThreePoints(arc.start, arc.second, arc.third, center, radius);
}

// The line against the arc's circle: of two meeting points the one nearer the joint, so that a
// line running on through the circle (a closing wall back through a joint of its own path)
// does not turn the arc round to its far side; false when they miss.
bool lineMeetsCircle(const Point3d& a, const Point3d& b, const WallLine& arc, const Point3d& joint,
                     Point3d& out) {
  Point3d center, p1, p2;
  double radius = 0;
  if (!roleCircle(arc, center, radius)) return false;
  const int n = IntersectLineCircle(a, b, center, radius, p1, p2);
  if (n == 0) return false;
  // The second point wins only when strictly nearer; a tie or a single touching point gives p1.
  out = n == 2 && p2.distanceTo(joint) < p1.distanceTo(joint) ? p2 : p1;
  return true;
}

}  // namespace

bool ComputeArcWallLinePoints(const Point3d& start, const Point3d& mid, const Point3d& end,
                              WallDrawParams p, short offset, WallLineSet& lines) {
  if (!p.firstLeafOn) return false;
  Point3d c;
  double radius = 0;
  // A middle point left of the chord means a clockwise arc. From (-100,0) over (0,100) to (100,0)
  // the side is 0 and the centre (0,0), so left points outwards: offset 50 puts face 1 at radius
  // 150, and a first leaf of 100 puts face 2 at radius 50.
  const int side = GetPointSide(start, end, mid);
  if (side == 2 || !CircleThroughThreePoints(start, mid, end, c, radius)) return false;
  // Left of the drawing direction: away from the centre on a clockwise arc, towards it on a
  // counter-clockwise one.
  const Point3d path[3] = {start, mid, end};
  // The radial directions are taken once from the path and reused for every role, which keeps the
  // arcs concentric; a negative dir turns them by pi.
  double left[3];
  for (int i = 0; i < 3; ++i)
    left[i] = side == 0 ? GetAngleBetweenPoints(c, path[i]) : GetAngleBetweenPoints(path[i], c);
  auto moved = [&](const Point3d* from, int dir, double dist, WallLine& to) {
    Point3d* out[3] = {&to.start, &to.second, &to.third};
    for (int i = 0; i < 3; ++i)
      GetPolarPoint(from[i], dir > 0 ? left[i] : left[i] + kPi, dist, *out[i]);
  };
  // The returned array is a temporary that lives until the end of the calling statement, so its
  // data() pointer must not be kept beyond the call to moved.
  auto pts = [](const WallLine& l) { return std::array<Point3d, 3>{l.start, l.second, l.third}; };
  auto& r = lines.role;
  if (p.outerFinishOn) {
    moved(path, 1, static_cast<int>(p.outerFinish) + offset, r[kOuterFinish]);
    moved(pts(r[kOuterFinish]).data(), -1, p.outerFinish, r[kFace1]);
  } else {
    moved(path, 1, offset, r[kFace1]);
  }
  moved(pts(r[kFace1]).data(), -1, p.firstLeaf, r[kFace2]);
  int last = kFace2;
  if (p.secondLeafOn) {
    moved(pts(r[kFace2]).data(), -1, p.cavity, r[kFace3]);
    moved(pts(r[kFace3]).data(), -1, p.secondLeaf, r[kFace4]);
    last = kFace4;
  }
  if (p.innerFinishOn) moved(pts(r[last]).data(), -1, p.innerFinish, r[kInnerFinish]);
  return true;
}

void IntersectWallLines(WallDrawParams p, const WallLineSet& first, const WallLineSet& second,
                        WallCornerPoints& corners) {
  const auto roles = cornerRoles(p);
  for (int k = 0; k < kWallRoles; ++k) {
    if (!roles[k]) continue;
    const WallLine& a = first.role[k];
    const WallLine& b = second.role[k];
    // For a path (0,0), (1000,0), (1000,1000) with offset 100, face 1 runs along y = 100 and then
    // x = 900, giving the corner (900,100). Pieces running straight on are parallel and take the
    // first line's end, which is also the second's start when the offsets are equal.
    if (!IntersectLines(a.start, a.second, b.start, b.second, corners.role[k]))
      corners.role[k] = a.second;
  }
}

void IntersectWallLineWithArc(WallDrawParams p, const WallLineSet& first, const WallLineSet& second,
                              WallCornerPoints& corners) {
  const auto roles = cornerRoles(p);
  for (int k = 0; k < kWallRoles; ++k) {
    if (!roles[k]) continue;
    const WallLine& a = first.role[k];
    // The line's own end serves as the joint, so it both picks between two crossings and stands in
    // when there is none.
    if (!lineMeetsCircle(a.start, a.second, second.role[k], a.second, corners.role[k]))
      corners.role[k] = a.second;
  }
}

void IntersectWallArcWithLine(WallDrawParams p, const WallLineSet& first, const WallLineSet& second,
                              WallCornerPoints& corners) {
  const auto roles = cornerRoles(p);
  for (int k = 0; k < kWallRoles; ++k) {
    if (!roles[k]) continue;
    const WallLine& b = second.role[k];
    // The roles are swapped here: the line comes from the second piece, while the joint is the
    // third point of the first, since second is only a point along the arc.
    if (!lineMeetsCircle(b.start, b.second, first.role[k], first.role[k].third, corners.role[k]))
      corners.role[k] = first.role[k].third;
  }
}

void IntersectWallArcs(WallDrawParams p, const WallLineSet& first, const WallLineSet& second,
                       WallCornerPoints& corners, WallArcJoinSet& joins) {
  const auto roles = cornerRoles(p);
  for (int k = 0; k < kWallRoles; ++k) {
    if (!roles[k]) continue;
    const WallLine& a = first.role[k];
    const WallLine& b = second.role[k];
    RxCircArc3d arcA, arcB;
    Point3d p1, p2;
    int n = 0;
    // If either set of points makes no arc, n stays 0 and the role is handled like arcs that do
    // not meet.
    if (arcA.set(a.start, a.second, a.third) && arcB.set(b.start, b.second, b.third))
      n = IntersectArcs(arcA, arcB, p1, p2);
    if (n == 0) {
      corners.role[k] = a.third;
      // Both ends are needed across the gap: drawPathPieces ends the first arc at the corner and
      // starts the next at this stored point.
      joins.role[k] = {0, b.start};
      continue;
    }
    joins.role[k].met = 1;
    // Of two meeting points, one on the first arc; when neither lies on it, the one nearer its
    // end, never the corner of an earlier joint.
    if (n == 1 || arcA.isOn(p1))
      corners.role[k] = p1;
    else if (arcA.isOn(p2) || p2.distanceTo(a.third) < p1.distanceTo(a.third))
      corners.role[k] = p2;
    else
      corners.role[k] = p1;
  }
}

// Joins are written only for two arcs, the one case in which drawPathPieces reads them. Any other
// kind value leaves corners and joins unchanged.
void intersectWallPieces(WallDrawParams p, int firstKind, const WallLineSet& first, int secondKind,
                         const WallLineSet& second, WallCornerPoints& corners,
                         WallArcJoinSet& joins) {
  if (firstKind == 0 && secondKind == 0)
    IntersectWallLines(p, first, second, corners);
  else if (firstKind == 0 && secondKind == 1)
    IntersectWallLineWithArc(p, first, second, corners);
  else if (firstKind == 1 && secondKind == 0)
    IntersectWallArcWithLine(p, first, second, corners);
  else if (firstKind == 1 && secondKind == 1)
    IntersectWallArcs(p, first, second, corners, joins);
}

int ClassifyWallAtPoint(const Point3d& point) {
  const std::string centre = LookupLahLayer("C01");
  RxSelectionSet set;
  const double tol = rxSearchToleranceAt({point});
  // The window is a small square around the point, as wide as twice the search tolerance; a failed
  // selection reads as 0.
  if (set.SelectCrossing({point.x - tol, point.y - tol, point.z},
                         {point.x + tol, point.y + tol, point.z}) != 0)
    return 0;
  int answer = 0;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    if (!sameLayerNoCase(ent->layer(), centre)) {
      bool round = dynamic_cast<host::db::Arc*>(ent) || dynamic_cast<host::db::Circle*>(ent);
      // Each entity off the centre layer overwrites the answer, so selection order decides: an arc
      // followed by a line gives 3, a line followed by an arc gives 1.
      answer = round ? 1 : 3;
    }
    rxCloseObject(ent);
  }
  return answer;
}

void FindLinesCrossingWindow(const Point3d& corner1, const Point3d& corner2, WallPickPair& pair) {
  const std::string finish = LookupLahLayer("C12");
  const std::string centre = LookupLahLayer("C01");
  const std::string wall = LookupLahLayer("C04");
  RxSelectionSet set;
  if (set.SelectCrossing(corner1, corner2) != 0) return;
  // Only the flags are reset; points and ids keep earlier values, so start from a fresh pair if a
  // null id is to mean nothing found.
  pair.finish.found = 0;
  pair.wall.found = 0;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    if (line && !sameLayerNoCase(line->layer(), centre)) {
      WallPickHalf& half = sameLayerNoCase(line->layer(), finish) ? pair.finish : pair.wall;
      half.start = line->startPoint();
      half.end = line->endPoint();
      half.id = line->objectId();
      // A line on some other layer is still recorded in the wall half, but with found 0. It also
      // replaces an earlier wall-layer line, as the last one wins.
      half.found = &half == &pair.finish ? 1 : sameLayerNoCase(line->layer(), wall);
    }
    rxCloseObject(ent);
  }
}

int OnSameLayer(host::db::ObjectId a, host::db::ObjectId b) {
  host::db::Entity* ea = rxOpenEntity(a, host::db::OpenMode::kForRead);
  if (!ea) return 0;
  host::db::Entity* eb = rxOpenEntity(b, host::db::OpenMode::kForRead);
  if (!eb) {
    // The first entity is already open here and must be closed before leaving early.
    rxCloseObject(ea);
    return 0;
  }
  int same = ea->layer() == eb->layer() ? 1 : 0;
  rxCloseObject(ea);
  rxCloseObject(eb);
  return same;
}

}  // namespace qv::walls
