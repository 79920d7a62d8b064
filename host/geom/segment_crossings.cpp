#include "host/geom/segment_crossings.h"

#include <cmath>

#include "host/geom/box_index.h"

namespace host::geom {

namespace {

bool boxesMeet(const Extents2d& a, const Extents2d& b) {
  return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y &&
         b.min().y <= a.max().y;
}

}  // namespace

Extents2d crossingBox(const LineSeg2d& segment) {
  Extents2d box(segment.start, segment.end);
  box.expand(kCrossingSlack * segment.length());
  return box;
}

bool segmentsCross(const LineSeg2d& a, const LineSeg2d& b, Point2d& at, double* along) {
  const double rx = a.end.x - a.start.x, ry = a.end.y - a.start.y;
  const double sx = b.end.x - b.start.x, sy = b.end.y - b.start.y;
  const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
  const double denom = rx * sy - ry * sx;
  if (scale == 0 || std::fabs(denom) <= 1e-12 * scale) return false;
  if (!boxesMeet(crossingBox(a), crossingBox(b))) return false;
  const double qx = b.start.x - a.start.x, qy = b.start.y - a.start.y;
  const double t = (qx * sy - qy * sx) / denom;
  const double u = (qx * ry - qy * rx) / denom;
  if (t < -kCrossingSlack || t > 1 + kCrossingSlack || u < -kCrossingSlack ||
      u > 1 + kCrossingSlack)
    return false;
  at = Point2d(a.start.x + rx * t, a.start.y + ry * t);
  if (along) *along = t;
  return true;
}

std::vector<SegmentCrossing> segmentCrossings(const std::vector<LineSeg2d>& segments) {
  BoxIndex index;
  for (std::size_t i = 0; i < segments.size(); ++i)
    index.add(crossingBox(segments[i]), static_cast<std::uint32_t>(i));
  std::vector<SegmentCrossing> out;
  for (std::size_t i = 0; i < segments.size(); ++i)
    for (std::uint32_t j : index.meeting(crossingBox(segments[i]))) {
      if (j <= i) continue;
      SegmentCrossing c{static_cast<std::uint32_t>(i), j, {}, 0};
      if (segmentsCross(segments[i], segments[j], c.at, &c.along)) out.push_back(c);
    }
  return out;
}

}  // namespace host::geom
