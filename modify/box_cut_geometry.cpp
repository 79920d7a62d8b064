// The box cut's boundary and the two polygons offset from it.
#include <cmath>
#include <numbers>

#include "host/geom/polygon.h"
#include "modify/box_cut.h"
#include "rxGeometry.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

// Each vertex moved by d at `turn` from the direction of the edge it starts.
BoxBoundary offsetVertices(const BoxBoundary& boundary, double d, double turn) {
  BoxBoundary out;
  const std::size_t n = boundary.size();
  for (std::size_t i = 0; i < n; ++i) {
    Point3d moved;
    rxPolar(boundary[i], rxAngle(boundary[i], boundary[(i + 1) % n]) + turn, d, moved);
    out.push_back(moved);
  }
  return out;
}

// +1 for a boundary running counter-clockwise, -1 clockwise.
double orientation(const BoxBoundary& boundary) {
  std::vector<host::geom::Point2d> plan;
  for (const Point3d& p : boundary)
    plan.push_back(p.to2d());
  return host::geom::signedArea(plan) < 0 ? -1.0 : 1.0;
}

}  // namespace

ModuleState<BoxCutSettings> boxCutSettings;

BoxBoundary rectangleBoundary(const Point3d& p, const Point3d& q) {
  return {p, Point3d(q.x, p.y, p.z), q, Point3d(p.x, q.y, p.z)};
}

BoxBoundary interiorPolygon(const BoxBoundary& boundary, double d) {
  return offsetVertices(boundary, d, orientation(boundary) * std::numbers::pi / 4);
}

BoxBoundary selectionPolygon(const BoxBoundary& boundary, double d) {
  return offsetVertices(boundary, d, -orientation(boundary) * 3 * std::numbers::pi / 4);
}

}  // namespace qv::modify
