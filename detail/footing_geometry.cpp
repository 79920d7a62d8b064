// A footing's outline, column and pile pattern about its placement point, the crossings the
// selection mode places footings at, and the meeting point of two segments.
#include <algorithm>
#include <cmath>

#include "detail/footing.h"
#include "host/geom/segment_crossings.h"

namespace qv::detail {

using host::geom::Point3d;

namespace {

// Piles along one middle line: the first 1.5 diameters in from the edge, the rest evenly
// spread over the span less 3 diameters.
void pileRow(std::vector<Point3d>& piles, Point3d first, double dx, double dy, int count) {
  // The first pile sits at the start point and the last count - 1 steps on; a count of 0 or less
  // adds none.
  for (int i = 0; i < count; ++i)
    piles.emplace_back(first.x + dx * i, first.y + dy * i, first.z);
}

}  // namespace

// Corners run counterclockwise from the lower right. With o at 0,0, a 1200 x 1000 footing, toRight
// 600 and toBottom 500, f2 is 600,-500, f3 is 600,500, f4 is -600,500 and f5 is -600,-500.
FootingGeometry footingAt(const FootingSettings& s, const Point3d& o) {
  FootingGeometry g;
  const Point3d f1(o.x + s.toRight, o.y, o.z);
  g.f2 = Point3d(f1.x, f1.y - s.toBottom, o.z);
  g.f3 = Point3d(g.f2.x, g.f2.y + s.footY, o.z);
  g.f4 = Point3d(g.f3.x - s.footX, g.f3.y, o.z);
  g.f5 = Point3d(g.f4.x, g.f4.y - s.footY, o.z);
  // The middle of the diagonal, not o: with toRight 400 in a 1200 width the centre lies 200 left
  // of o, and the column follows it.
  g.center = Point3d((g.f2.x + g.f4.x) / 2, (g.f2.y + g.f4.y) / 2, o.z);
  const Point3d k1(g.center.x + s.columnX / 2, g.center.y, o.z);
  g.k2 = Point3d(k1.x, k1.y - s.columnY / 2, o.z);
  g.k3 = Point3d(g.k2.x, g.k2.y + s.columnY, o.z);
  g.k4 = Point3d(g.k3.x - s.columnX, g.k3.y, o.z);
  g.k5 = Point3d(g.k4.x, g.k4.y - s.columnY, o.z);

  g.pileRadius = s.pileSize * 0.5;
  const double margin = s.pileSize * 1.5;
  const int nx = s.pilesX, ny = s.pilesY;
  if (nx == 1 && ny == 1) {
    g.piles.push_back(g.center);
  } else if (nx == 1) {
    const Point3d first(g.f2.x - s.footX * 0.5, g.f2.y + margin, o.z);
    pileRow(g.piles, first, 0, ny > 1 ? (s.footY - 3 * s.pileSize) / (ny - 1) : 0, ny);
  } else if (ny == 1) {
    const Point3d first(g.f2.x - margin, g.f2.y + s.footY * 0.5, o.z);
    // The step is negative because the row starts near the right edge and runs left.
    pileRow(g.piles, first, nx > 1 ? -(s.footX - 3 * s.pileSize) / (nx - 1) : 0, 0, nx);
  } else if (nx > 1 && ny > 1) {
    // Width 1200, pile size 200 and three piles give a step of (1200 - 600) / 2 = 300, so piles
    // stand 300, 600 and 900 in from the right edge. Both counts exceed 1 here, so neither
    // division is by zero.
    const double dx = (s.footX - 3 * s.pileSize) / (nx - 1);
    const double dy = (s.footY - 3 * s.pileSize) / (ny - 1);
    for (int i = 0; i < nx; ++i)
      pileRow(g.piles, Point3d(g.f2.x - margin - dx * i, g.f2.y + margin, o.z), 0, dy, ny);
  }
  return g;
}

// Solves a + r*t = c + s*u for the fractions t and u along the two segments; out is written only
// when they meet.
bool segmentsMeet(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d,
                  Point3d& out) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double denom = rx * sy - ry * sx;
  const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
  // Scaling by both lengths makes this a test of the angle, whatever the drawing's units.
  // Zero-length and parallel segments, overlapping ones included, count as not meeting.
  if (scale == 0 || std::fabs(denom) <= 1e-12 * scale) return false;
  const double qx = c.x - a.x, qy = c.y - a.y;
  const double t = (qx * sy - qy * sx) / denom;
  const double u = (qx * ry - qy * rx) / denom;
  constexpr double eps = 1e-10;
  // The tolerance is a fraction of each segment's length and lets segments that just touch at an
  // end count as meeting.
  if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return false;
  out = Point3d(a.x + rx * t, a.y + ry * t, a.z + (b.z - a.z) * t);
  return true;
}

std::vector<Point3d> SegmentCrossings(const std::vector<LineEnds>& lines) {
  std::vector<host::geom::LineSeg2d> segments;
  segments.reserve(lines.size());
  for (const LineEnds& l : lines)
    segments.push_back({l.a.to2d(), l.b.to2d()});
  std::vector<Point3d> points;
  for (const host::geom::SegmentCrossing& c : host::geom::segmentCrossings(segments)) {
    const LineEnds& l = lines[c.first];
    // c.first indexes lines, so segments must keep the same order. The crossing is found in 2D and
    // its height comes from that line alone: z from 0 to 10 at 0.25 along gives 2.5.
    points.emplace_back(c.at.x, c.at.y, l.a.z + (l.b.z - l.a.z) * c.along);
  }
  return points;
}

}  // namespace qv::detail
