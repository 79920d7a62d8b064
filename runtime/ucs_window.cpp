#include "runtime/ucs_window.h"

#include <cmath>
#include <vector>

#include "host/editor/selection.h"
#include "runtime/host_calls.h"
#include "rxScaleTolerance.h"

namespace qv {

using host::geom::Point3d;

std::array<Point3d, 4> ucsRectangle(const Point3d& a, const Point3d& b) {
  const Point3d p = toUcs(a), q = toUcs(b);
  const double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
  const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
  return {toWorld({x0, y0, p.z}), toWorld({x1, y0, p.z}), toWorld({x1, y1, p.z}),
          toWorld({x0, y1, p.z})};
}

bool ucsTurned() {
  const Point3d o = toWorld({0, 0, 0}), x = toWorld({1, 0, 0});
  const double dx = std::abs(x.x - o.x), dy = std::abs(x.y - o.y);
  return dx > 1e-12 && dy > 1e-12;
}

int selectInUcsWindow(Window kind, const Point3d& a, const Point3d& b,
                      const host::db::TypedValues* filter, std::string& set) {
  const bool crossing = kind == Window::kCrossing;
  // A UCS square to the world's axes keeps the plain window, and a point its zero-size one.
  if (!ucsTurned() || a.distanceTo(b) == 0)
    return host::editor::ssGet(crossing ? "C" : "W", &a, &b, filter, set);
  // A crossing of no width along one UCS axis is the fence along it.
  const std::array<Point3d, 4> c = ucsRectangle(a, b);
  const double tol = 1e-9 * (1 + a.distanceTo(b));
  if (crossing && (c[0].distanceTo(c[1]) <= tol || c[0].distanceTo(c[3]) <= tol)) {
    // Lengthened a little at both ends: a line through an end meets the fence only to rounding
    // where the window would have touched it.
    const host::geom::Vector3d along = (b - a).normal() * rxSearchToleranceAt({a, b});
    return host::editor::ssGet("F", std::vector<Point3d>{a - along, b + along}, filter, set);
  }
  return host::editor::ssGet(crossing ? "CP" : "WP", std::vector<Point3d>(c.begin(), c.end()),
                             filter, set);
}

int selectAtPoint(const Point3d& p, const host::db::TypedValues* filter, std::string& set) {
  const double tol = rxSearchToleranceAt({p});
  const Point3d lo(p.x - tol, p.y - tol, p.z), hi(p.x + tol, p.y + tol, p.z);
  return host::editor::ssGet("C", &lo, &hi, filter, set);
}

}  // namespace qv
