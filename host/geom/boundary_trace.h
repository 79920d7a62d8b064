// The closed boundary around a point, traced through planar curves (lines, arcs, polylines):
// the smallest loop of their arrangement that encloses the point, with the islands inside it.
#pragma once

#include <vector>

#include "host/geom/bulge.h"
#include "host/geom/extents.h"
#include "host/geom/path2d.h"

namespace host::geom {

struct BoundaryOptions {
  // Ends and crossings closer than this meet; below it a gap between two curves closes.
  double gap = 0;
};

struct BoundaryIsland {
  Polyline2d loop;  // closed, counter-clockwise
  int depth = 1;    // 1 directly inside the boundary, 2 inside an island of depth 1, ...
};

struct TracedBoundary {
  enum class Status { kFound, kNotEnclosed, kOnCurve };
  Status status = Status::kNotEnclosed;
  // Closed and counter-clockwise; collinear straight pieces and pieces of one arc are merged.
  Polyline2d outer;
  // Closed outlines of the curves that lie inside the boundary without touching it.
  std::vector<BoundaryIsland> islands;
  Extents2d extents() const { return outer.extents(); }
};

// Traces the boundary around `p` through `curves` (open or closed paths): the face of their
// arrangement that holds `p`. kOnCurve when `p` lies on a curve, kNotEnclosed when no closed
// loop holds it. Dangling pieces (ends that lead nowhere) are no part of any loop.
TracedBoundary traceBoundary(const std::vector<Path2d>& curves, const Point2d& p,
                             const BoundaryOptions& options = {});

}  // namespace host::geom
