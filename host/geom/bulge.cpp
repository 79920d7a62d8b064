// Conversions between bulged segments and arcs, and measures of bulged polylines.
#include "host/geom/bulge.h"

#include <algorithm>

namespace host::geom {

double BulgeArc::sweep() const {
  double s = ccwAngle(startAngle, endAngle);
  return clockwise ? (s == 0 ? 0 : s - kTwoPi) : s;
}

CircArc2d BulgeArc::arc() const {
  return clockwise ? CircArc2d{center, radius, endAngle, startAngle}
                   : CircArc2d{center, radius, startAngle, endAngle};
}

std::optional<BulgeArc> bulgeToArc(const Point2d& p1, const Point2d& p2, double bulge,
                                   const Tolerance& tol) {
  Vector2d chord = p2 - p1;
  double c = chord.length();
  if (bulge == 0 || c <= tol.equalPoint || std::abs(bulge) * c / 2 <= tol.equalPoint)
    return std::nullopt;
  double theta = bulgeToSweep(std::abs(bulge));
  BulgeArc arc;
  arc.radius = c / (2 * std::sin(theta / 2));
  // The center sits left of the chord for a counter-clockwise bow under a semicircle.
  Point2d mid = p1 + chord / 2;
  arc.center = mid + chord.perp() * ((1 - bulge * bulge) / (4 * bulge));
  arc.startAngle = angleFromTo(arc.center, p1);
  arc.endAngle = angleFromTo(arc.center, p2);
  arc.clockwise = bulge < 0;
  return arc;
}

double arcToBulge(const BulgeArc& arc) {
  return sweepToBulge(arc.sweep());
}

double arcToBulge(const CircArc2d& arc) {
  return arc.isFullCircle() ? 0.0 : sweepToBulge(arc.sweep());
}

double bulgeSegmentLength(const Point2d& p1, const Point2d& p2, double bulge) {
  double c = p1.distanceTo(p2);
  if (bulge == 0 || c == 0) return c;
  double theta = bulgeToSweep(std::abs(bulge));
  return c * theta / (2 * std::sin(theta / 2));
}

Point2d bulgeSegmentMidpoint(const Point2d& p1, const Point2d& p2, double bulge) {
  // The bow's height is bulge * chord / 2, to the right of the chord for a positive bulge.
  Vector2d chord = p2 - p1;
  return p1 + chord / 2 - chord.perp() * (bulge / 2);
}

std::vector<Point2d> sampleBulgeSegment(const Point2d& p1, const Point2d& p2, double bulge,
                                        double maxAngleStep) {
  auto arc = bulgeToArc(p1, p2, bulge);
  if (!arc) return {p1, p2};
  if (!(maxAngleStep > 0)) maxAngleStep = kPi / 36;
  double sweep = bulgeToSweep(bulge);
  // The small allowance keeps an exact multiple of the step (a semicircle in 90 degree steps)
  // from gaining a step to rounding.
  int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / maxAngleStep - 1e-9)));
  std::vector<Point2d> pts;
  pts.reserve(n + 1);
  pts.push_back(p1);
  Circle circle{arc->center, arc->radius};
  for (int i = 1; i < n; ++i)
    pts.push_back(circle.pointAt(arc->startAngle + sweep * i / n));
  pts.push_back(p2);
  return pts;
}

std::size_t Polyline2d::segmentCount() const {
  std::size_t n = vertices.size();
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

Polyline2d::Segment Polyline2d::segment(std::size_t i) const {
  const PolylineVertex2d& v = vertices[i];
  return {v.pt, vertices[(i + 1) % vertices.size()].pt, v.bulge};
}

double Polyline2d::length() const {
  double len = 0;
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    Segment s = segment(i);
    len += bulgeSegmentLength(s.start, s.end, s.bulge);
  }
  return len;
}

std::vector<Point2d> Polyline2d::sample(double maxAngleStep) const {
  std::vector<Point2d> pts;
  if (vertices.empty()) return pts;
  pts.push_back(vertices.front().pt);
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    Segment s = segment(i);
    auto seg = sampleBulgeSegment(s.start, s.end, s.bulge, maxAngleStep);
    pts.insert(pts.end(), seg.begin() + 1, seg.end());
  }
  if (closed && pts.size() > 1) pts.pop_back();
  return pts;
}

Extents2d Polyline2d::extents() const {
  Extents2d box;
  for (const auto& v : vertices)
    box.addPoint(v.pt);
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    Segment s = segment(i);
    if (auto arc = bulgeToArc(s.start, s.end, s.bulge)) box.addExtents(arc->arc().extents());
  }
  return box;
}

}  // namespace host::geom
