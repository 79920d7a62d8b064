// Circular arcs in space and where two of them meet.
#include "rxCircArc3d.h"

#include <algorithm>
#include <cmath>

#include "host/geom/angle.h"
#include "host/geom/arc.h"
#include "host/geom/intersect.h"
#include "host/geom/ucs.h"

using host::geom::kTwoPi;
using host::geom::Point2d;
using host::geom::Point3d;
using host::geom::Tolerance;
using host::geom::Vector3d;

namespace {

Vector3d unitNormal(const Vector3d& n) {
  // A zero vector has no direction to normalise, so the z axis stands in.
  return n.length() == 0 ? Vector3d::zAxis() : n.normal();
}

Vector3d perpendicularRef(const Vector3d& normal, const Vector3d& ref) {
  // Takes away the part of `ref` along the normal, which must be of unit length. For normal
  // (0,0,1) and ref (3,0,4) this leaves (3,0,0), then (1,0,0) once normalised.
  Vector3d r = ref - normal * ref.dot(normal);
  // Almost nothing left means `ref` was zero or parallel to the normal, so an axis is derived from
  // the normal alone.
  if (r.length() <= 1e-12) return host::geom::ocsAxes(normal).xAxis;
  return r.normal();
}

}  // namespace

// refVec_ is computed from normal_, which works because the class declares normal_ first; keep
// that order.
RxCircArc3d::RxCircArc3d(const Point3d& center, const Vector3d& normal, const Vector3d& refVec,
                         double radius, double startAngle, double endAngle)
    : center_(center),
      normal_(unitNormal(normal)),
      refVec_(perpendicularRef(normal_, refVec)),
      radius_(radius),
      startAngle_(startAngle),
      endAngle_(endAngle) {
  // Adds full turns until the sweep is not negative: 3 pi/2 to pi/2 becomes 3 pi/2 to 5 pi/2, a
  // sweep of pi. Equal angles stay a sweep of 0, not a full circle.
  while (endAngle_ < startAngle_)
    endAngle_ += kTwoPi;
}

RxCircArc3d::RxCircArc3d(const Point3d& center, const Vector3d& normal, double radius)
    : RxCircArc3d(center, normal, Vector3d(), radius, 0, kTwoPi) {}

bool RxCircArc3d::set(const Point3d& start, const Point3d& mid, const Point3d& end,
                      const Tolerance& tol) {
  Vector3d b = mid - start, c = end - start;
  Vector3d n = b.cross(c);
  // The length of n is |b||c| times the sine of the angle between them, so the last test limits
  // that sine whatever the arc's size. Nothing is written before this return, which keeps the arc
  // untouched.
  if (b.length() <= tol.equalPoint || c.length() <= tol.equalPoint ||
      (end - mid).length() <= tol.equalPoint ||
      n.length() <= tol.equalVector * b.length() * c.length())
    return false;
  double n2 = n.dot(n);
  // The circumcentre relative to `start`. For (1,0,0), (0,1,0), (-1,0,0): n is (0,0,2), toCenter
  // is (-1,0,0), and so the centre is the origin and the radius 1.
  Vector3d toCenter = (c * b.dot(b) - b * c.dot(c)).cross(n) / (2 * n2);
  center_ = start + toCenter;
  normal_ = n.normal();
  radius_ = toCenter.length();
  refVec_ = (start - center_).normal();
  startAngle_ = 0;
  Vector3d e = end - center_;
  // n follows the order start, mid, end, so the arc runs counter-clockwise about it and the angle
  // of `end` from `start` is the sweep. normal_ and refVec_ must be set first, as yAxis() uses
  // both.
  endAngle_ = host::geom::normalizeAngle(std::atan2(e.dot(yAxis()), e.dot(refVec_)));
  return true;
}

// The sweep is stored as given, without the full turns the constructor adds, so pass one that is
// not negative.
void RxCircArc3d::set(const Point3d& center, const Vector3d& normal, double radius, double sweep) {
  center_ = center;
  normal_ = unitNormal(normal);
  refVec_ = perpendicularRef(normal_, refVec_);
  radius_ = radius;
  startAngle_ = 0;
  endAngle_ = sweep;
}

Point3d RxCircArc3d::pointAt(double angle) const {
  // The angle counts from refVec_, not from startAngle_.
  return center_ + (refVec_ * std::cos(angle) + yAxis() * std::sin(angle)) * radius_;
}

bool RxCircArc3d::isOn(const Point3d& p, const Tolerance& tol) const {
  Vector3d v = p - center_;
  if (std::abs(v.dot(normal_)) > tol.equalPoint) return false;
  if (std::abs(v.length() - radius_) > tol.equalPoint) return false;
  if (sweep() >= kTwoPi) return true;
  double along =
      host::geom::normalizeAngle(std::atan2(v.dot(yAxis()), v.dot(refVec_)) - startAngle_);
  // Turns the length tolerance into an angle at this radius: 0.001 at radius 10 is 0.0001 radians.
  double angTol = radius_ > 0 ? tol.equalPoint / radius_ : 0;
  // The second test takes points just before the start, whose angle wraps to slightly under a full
  // turn.
  return along <= sweep() + angTol || along >= kTwoPi - angTol;
}

std::vector<Point3d> rxIntersectArcPoints(const RxCircArc3d& a, const RxCircArc3d& b,
                                          const Tolerance& tol) {
  std::vector<Point3d> out;
  Vector3d u = a.refVec_, v = a.yAxis();
  if (a.normal_.cross(b.normal_).length() <= tol.equalVector) {
    // Parallel planes: the arcs meet only in one plane, worked in the first arc's frame.
    if (std::abs(a.normal_.dot(b.center_ - a.center_)) > tol.equalPoint) return out;
    auto to2d = [&](const Point3d& p) {
      Vector3d d = p - a.center_;
      return Point2d(d.dot(u), d.dot(v));
    };
    host::geom::CircArc2d a2{{0, 0}, a.radius_, a.startAngle_, a.endAngle_};
    Point2d bc = to2d(b.center_);
    // An arc turning the other way about its normal runs counter-clockwise from its end here.
    Point2d from = to2d(a.normal_.dot(b.normal_) > 0 ? b.startPoint() : b.endPoint());
    double start = std::atan2(from.y - bc.y, from.x - bc.x);
    host::geom::CircArc2d b2{bc, b.radius_, start, start + b.sweep()};
    for (const Point2d& p : host::geom::intersect(a2, b2, host::geom::Extend::kNone, tol).points)
      out.push_back(a.center_ + u * p.x + v * p.y);
    return out;
  }
  // Crossing planes: the first circle meets the second plane at up to two angles.
  double ca = a.radius_ * b.normal_.dot(u), cb = a.radius_ * b.normal_.dot(v);
  double c = b.normal_.dot(a.center_ - b.center_);
  // A point of the first circle at angle t lies c + ca cos t + cb sin t, or c + r cos(t - phi),
  // off the second plane. It is in the plane where the cosine is -c/r: with r 2 and c 1, at phi
  // plus and minus 2 pi/3.
  double r = std::hypot(ca, cb);
  // r is 0 for a zero radius. A plane that misses by no more than the tolerance passes, and the
  // clamp below keeps acos in its domain.
  if (r == 0 || std::abs(c) > r + tol.equalPoint) return out;
  double phi = std::atan2(cb, ca);
  double ratio = std::clamp(-c / r, -1.0, 1.0);
  double half = std::acos(ratio);
  std::vector<double> angles{phi - half};
  // When the plane only touches the circle the two angles fall together, and the point is taken
  // once.
  if (half * a.radius_ > tol.equalPoint) angles.push_back(phi + half);
  std::vector<std::pair<double, Point3d>> found;
  for (double t : angles) {
    Point3d p = a.pointAt(t);
    // So far the points are only on the first circle and in the second plane; this keeps those on
    // both arcs.
    if (!a.isOn(p, tol) || !b.isOn(p, tol)) continue;
    found.push_back({host::geom::normalizeAngle(t - a.startAngle_), p});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& f : found)
    out.push_back(f.second);
  return out;
}
