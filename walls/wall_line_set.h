// The parallel lines of one wall piece (WallLineSet), the corners where two pieces meet, and
// what the drawing holds at a point or across a window (the walls a new wall meets).
#pragma once

#include <array>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "walls/wall_params.h"

namespace qv::walls {

// Roles in their fixed order.
enum WallRole : int {
  kOuterFinish = 0,
  kFace1 = 1,
  kFace2 = 2,
  kFace3 = 3,
  kFace4 = 4,
  kInnerFinish = 5,
};
inline constexpr int kWallRoles = 6;

// Start, second point (a straight line's end) and third point (an arc's end) of each role.
struct WallLine {
  host::geom::Point3d start, second, third;
};
struct WallLineSet {
  std::array<WallLine, kWallRoles> role{};
};

// The corner of each role where two pieces meet.
struct WallCornerPoints {
  std::array<host::geom::Point3d, kWallRoles> role{};
};

// Per role, whether the arcs of two arc pieces meet, and the second arc's start when not.
struct WallArcJoin {
  int met = 0;
  host::geom::Point3d point;
};
struct WallArcJoinSet {
  std::array<WallArcJoin, kWallRoles> role{};
};

// What a crossing window found: the LINE on the finish layer and the last other LINE (the
// wall half, flagged when it is on the wall layer), with their end points.
struct WallPickHalf {
  int found = 0;
  host::geom::Point3d start, end, third;
  host::db::ObjectId id;
};
struct WallPickPair {
  WallPickHalf finish;
  WallPickHalf wall;  // `found` is the wall-layer flag; `id` is null when nothing was found
};

// True when the role exists in the wall of the record.
bool wallRolePresent(const WallDrawParams& params, int role);
// The layer and colour slot of a role (face 2 goes on the cavity layer of a two-leaf wall).
const LayerColorPair& wallRoleLayer(const WallDrawParams& params, int role);
inline bool isFinishRole(int role) {
  return role == kOuterFinish || role == kInnerFinish;
}

// The lines of a straight piece from start to end, face 1 `offset` above the path; nothing is
// filled without a first leaf.
void ComputeWallLinePoints(const host::geom::Point3d& start, const host::geom::Point3d& end,
                           WallDrawParams params, short offset, WallLineSet& lines);
// The concentric arcs of an arc piece through three points (start, a point on it, end), face
// 1 `offset` to the left of the drawing direction; nothing is filled without a first leaf or
// when the points define no circle (false then).
bool ComputeArcWallLinePoints(const host::geom::Point3d& start, const host::geom::Point3d& mid,
                              const host::geom::Point3d& end, WallDrawParams params, short offset,
                              WallLineSet& lines);
// The corner of each present role of two straight pieces: where their infinite lines meet, else
// the first line's end.
void IntersectWallLines(WallDrawParams params, const WallLineSet& first, const WallLineSet& second,
                        WallCornerPoints& corners);
// A straight piece followed by an arc piece: the line against the arc's circle (of two points
// the one nearer the line's end), else the line's end.
void IntersectWallLineWithArc(WallDrawParams params, const WallLineSet& first,
                              const WallLineSet& second, WallCornerPoints& corners);
// An arc piece followed by a straight piece: the arc's circle against the line (of two points
// the one nearer the arc's end), else the arc's end.
void IntersectWallArcWithLine(WallDrawParams params, const WallLineSet& first,
                              const WallLineSet& second, WallCornerPoints& corners);
// Two arc pieces: where the role's arcs meet (met 1), else the first arc's end as the corner and
// the second arc's start in the join set (met 0).
void IntersectWallArcs(WallDrawParams params, const WallLineSet& first, const WallLineSet& second,
                       WallCornerPoints& corners, WallArcJoinSet& joins);
// The corner operation for the kinds (0 straight, 1 arc) of two consecutive pieces.
void intersectWallPieces(WallDrawParams params, int firstKind, const WallLineSet& first,
                         int secondKind, const WallLineSet& second, WallCornerPoints& corners,
                         WallArcJoinSet& joins);
// The end of a role's line as a piece has it: the second point of a straight one, the third of
// an arc.
inline const host::geom::Point3d& wallLineEnd(const WallLine& line, int kind) {
  return kind == 1 ? line.third : line.second;
}

// 0 nothing but centre lines at the point, 1 an arc or circle (the last entity there), 3 any
// other entity.
int ClassifyWallAtPoint(const host::geom::Point3d& point);
// Fills the pair from the LINEs crossing the window (world corners); untouched when the
// selection fails.
void FindLinesCrossingWindow(const host::geom::Point3d& corner1, const host::geom::Point3d& corner2,
                             WallPickPair& pair);
// 1 when both entities are on the same layer (exact names), 0 otherwise or when one cannot be
// read.
int OnSameLayer(host::db::ObjectId a, host::db::ObjectId b);

}  // namespace qv::walls
