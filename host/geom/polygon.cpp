// Shoelace areas with circular segments, and winding-number containment.
#include "host/geom/polygon.h"

#include "host/geom/line.h"

namespace host::geom {

namespace {

// theta - sin(theta), by its series where the difference would cancel.
double thetaMinusSin(double t) {
  if (std::abs(t) > 1e-2) return t - std::sin(t);
  double t2 = t * t;
  return t * t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42));
}

// Signed area between a bulged segment's arc and its chord.
double circularSegmentArea(const Point2d& p1, const Point2d& p2, double bulge) {
  double c = p1.distanceTo(p2);
  if (bulge == 0 || c == 0) return 0;
  double theta = bulgeToSweep(bulge);
  double half = std::sin(theta / 2);
  return c * c / (8 * half * half) * thetaMinusSin(theta);
}

// Angle swept by the direction from q while walking a segment from p1 to p2. A bulged segment
// sweeps a full turn more than its chord when q lies between the chord and the arc.
double sweptAngle(const Point2d& q, const Point2d& p1, const Point2d& p2, double bulge,
                  const std::optional<BulgeArc>& arc) {
  Vector2d a = p1 - q, b = p2 - q;
  double cr = a.cross(b), dt = a.dot(b);
  if (!arc) return std::atan2(cr, dt);
  double sign = bulge > 0 ? 1 : -1;
  if (cr == 0 && dt < 0) return sign * kPi;  // on the chord itself: halfway round
  double chord = std::atan2(cr, dt);
  bool bulgeSide = bulge > 0 ? cr < 0 : cr > 0;
  if (bulgeSide && q.distanceTo(arc->center) < arc->radius) chord += sign * kTwoPi;
  return chord;
}

}  // namespace

double signedArea(const std::vector<Point2d>& polygon) {
  double sum = 0;
  std::size_t n = polygon.size();
  if (n < 3) return 0;
  // Relative to the first point, which keeps far-from-origin coordinates precise.
  const Point2d& o = polygon[0];
  for (std::size_t i = 1; i + 1 < n; ++i)
    sum += (polygon[i] - o).cross(polygon[i + 1] - o);
  return sum / 2;
}

double signedArea(const Polyline2d& polyline) {
  std::vector<Point2d> pts;
  for (const auto& v : polyline.vertices)
    pts.push_back(v.pt);
  double sum = signedArea(pts);
  std::size_t n = polyline.vertices.size();
  for (std::size_t i = 0; i < n && n >= 2; ++i) {
    if (i + 1 == n && !polyline.closed) break;
    auto s = polyline.segment(i);
    sum += circularSegmentArea(s.start, s.end, s.bulge);
  }
  return sum;
}

Containment pointInPolygon(const Point2d& p, const std::vector<Point2d>& polygon,
                           const Tolerance& tol) {
  Polyline2d poly;
  poly.closed = true;
  for (const auto& pt : polygon)
    poly.addVertex(pt);
  return pointInPolygon(p, poly, tol);
}

Containment pointInPolygon(const Point2d& p, const Polyline2d& polyline, const Tolerance& tol) {
  Polyline2d closed = polyline;
  closed.closed = true;
  std::size_t n = closed.segmentCount();
  if (closed.vertices.size() == 1 && isEqual(p, closed.vertices[0].pt, tol))
    return Containment::kOnBoundary;
  std::vector<std::optional<BulgeArc>> arcs(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto s = closed.segment(i);
    arcs[i] = bulgeToArc(s.start, s.end, s.bulge, tol);
    bool on = arcs[i] ? arcs[i]->arc().isOn(p, tol) : LineSeg2d{s.start, s.end}.isOn(p, tol);
    if (on) return Containment::kOnBoundary;
  }
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    auto s = closed.segment(i);
    total += sweptAngle(p, s.start, s.end, s.bulge, arcs[i]);
  }
  long winding = std::lround(total / kTwoPi);
  return winding != 0 ? Containment::kInside : Containment::kOutside;
}

}  // namespace host::geom
