// Point tolerances relative to the size of the coordinates.
#include "rxScaleTolerance.h"

#include <algorithm>
#include <cmath>

#include "host/geom/tolerance.h"

namespace {

// Far above the rounding of a few operations on doubles (2.2e-16 each), far below a drafting
// unit at any coordinate a drawing holds.
constexpr double kRelative = 1e-12;

// Far below any width a drawing shows, far above the rounding of a typed or snapped point.
constexpr double kSearchFloor = 1e-3;

}  // namespace

double rxToleranceAt(std::initializer_list<host::geom::Point3d> points) {
  double size = 0;
  for (const host::geom::Point3d& p : points)
    size = std::max({size, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  return std::max(host::geom::globalTolerance().equalPoint, size * kRelative);
}

double rxSearchToleranceAt(std::initializer_list<host::geom::Point3d> points) {
  return std::max(rxToleranceAt(points), kSearchFloor);
}
