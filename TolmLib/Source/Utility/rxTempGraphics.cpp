#include "rxTempGraphics.h"

#include <cmath>

#include "host/editor/display.h"
#include "rxPlaneGeometry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

int inkOf(bool highlight) {
  return highlight ? 6 : 7;
}

}  // namespace

void rxDrawTempLine(const host::geom::Point3d& from, const host::geom::Point3d& to,
                    bool highlight) {
  host::editor::grDraw(from, to, inkOf(highlight), false);
}

void rxDrawTempPolyline(const std::vector<host::geom::Point3d>& points, bool closed,
                        bool highlight) {
  if (points.empty()) return;
  for (std::size_t i = 1; i < points.size(); ++i)
    rxDrawTempLine(points[i - 1], points[i], highlight);
  if (closed) rxDrawTempLine(points.front(), points.back(), highlight);
}

void rxDrawTempArc3P(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                     const host::geom::Point3d& p3, bool highlight) {
  host::geom::Point3d center;
  double radius = 0;
  int side = rxPointSideOfLine(p1, p3, p2);
  if (side == 2 || !rxCircleThroughThreePoints(p1, p2, p3, center, radius)) {
    rxDrawTempLine(p1, p2, highlight);
    rxDrawTempLine(p2, p3, highlight);
    return;
  }
  double a1 = std::atan2(p1.y - center.y, p1.x - center.x);
  double a3 = std::atan2(p3.y - center.y, p3.x - center.x);
  // The arc runs counter-clockwise: from P1 when P2 lies right of P1-P3, else from P3.
  double start = side == 1 ? a1 : a3;
  double end = side == 1 ? a3 : a1;
  host::geom::Point3d from = side == 1 ? p1 : p3;
  if (end < start) end += 2 * kPi;
  auto onCircle = [&](double a) {
    return host::geom::Point3d(center.x + radius * std::cos(a), center.y + radius * std::sin(a),
                               center.z);
  };
  // Steps counted, not summed, and none closer to the end than rounding: no vector of no length.
  const double step = kPi / 18;
  for (int i = 1; start + i * step < end - 1e-9; ++i) {
    host::geom::Point3d to = onCircle(start + i * step);
    rxDrawTempLine(from, to, highlight);
    from = to;
  }
  rxDrawTempLine(from, onCircle(end), highlight);
}
