// The opening cut the door and window commands share: the wall lines between two picks found,
// the opening's four corners fixed (asking which side when both fit), then the faces cut at
// the opening, each pair of faces closed and the finish lines handed back.
#pragma once

#include "host/geom/point.h"
#include "openings/wall_line_id_list.h"

namespace qv::openings {

// p0 on the first face and p1 on the last face at the opening's first edge; p2 and p3 on the
// same faces at the second edge.
struct OpeningPoints {
  host::geom::Point3d p0, p1, p2, p3;
};

enum class OpeningResult {
  kNoWall,        // no wall line crosses the window
  kNothingFound,  // the selection is empty
  kUnsuitable,    // the opening does not fit the wall
  kCancelled,     // the side choice was cancelled
  kFound,
};

// The opening from a crossing window over the wall: `fromWallEnd` measures it startDistance
// from the end of the first face nearest p1, else from the pick. On kFound the set holds the
// wall lines nearest-first and the points are set.
OpeningResult FindOpeningInWall(host::geom::Point3d p1, const host::geom::Point3d& p2,
                                bool fromWallEnd, double startDistance, double width,
                                WallLineIdList& lines, OpeningPoints& points);
// Cuts every line of the set at the opening, closes each pair of faces on one layer at both
// edges and, with `edgeLines`, draws p0-p2 and p1-p3 on the first "WID" layer (else "0"). The
// finish lines (layers "FIN...") are cut, not closed, and handed back.
WallLineIdList CutOpeningInWall(WallLineIdList& lines, const OpeningPoints& points, bool edgeLines);

// The steps, for the tests and the window module.
// Explodes the polylines on wall layers that cross the window.
void ExplodeWallPolylinesInWindow(const host::geom::Point3d& p1, const host::geom::Point3d& p2);
// 0 unsuitable, 1 at a wall end (the direction set), 2 inside the wall. P1 moves onto the
// first face (or to its end, with fromWallEnd).
int CheckOpeningFits(const WallLineIdList& lines, host::geom::Point3d& p1, bool fromWallEnd,
                     double startDistance, double width, double& direction);
// True when the point lies in the opening's rectangle p0, p1, p3, p2 (border included, within
// the tolerance at the coordinates' size).
bool pointInOpening(const host::geom::Point3d& p, const OpeningPoints& points);

}  // namespace qv::openings
