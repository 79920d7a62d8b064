// A circular arc in space: centre, normal, reference direction, radius and the angles of its
// ends, turning counter-clockwise about the normal.
#pragma once

#include <vector>

#include "host/geom/point.h"
#include "host/geom/tolerance.h"

class RxCircArc3d {
 public:
  RxCircArc3d() = default;
  // The reference direction is made perpendicular to the normal (any one when it is not given
  // or parallel to it).
  RxCircArc3d(const host::geom::Point3d& center, const host::geom::Vector3d& normal,
              const host::geom::Vector3d& refVec, double radius, double startAngle,
              double endAngle);
  // The circle of the radius about the normal, angles from 0 to 2 pi.
  RxCircArc3d(const host::geom::Point3d& center, const host::geom::Vector3d& normal, double radius);
  // The arc from `start` through `mid` to `end`; false, arc untouched, when the points are
  // collinear or two of them coincide.
  bool set(const host::geom::Point3d& start, const host::geom::Point3d& mid,
           const host::geom::Point3d& end,
           const host::geom::Tolerance& tol = host::geom::globalTolerance());
  // Centre, normal, radius and sweep: starts along the reference direction kept so far (made
  // perpendicular to the normal) and sweeps counter-clockwise.
  void set(const host::geom::Point3d& center, const host::geom::Vector3d& normal, double radius,
           double sweep);

  const host::geom::Point3d& center() const { return center_; }
  const host::geom::Vector3d& normal() const { return normal_; }
  const host::geom::Vector3d& refVec() const { return refVec_; }
  double radius() const { return radius_; }
  double startAngle() const { return startAngle_; }
  double endAngle() const { return endAngle_; }
  double sweep() const { return endAngle_ - startAngle_; }

  host::geom::Point3d pointAt(double angle) const;
  host::geom::Point3d startPoint() const { return pointAt(startAngle_); }
  host::geom::Point3d endPoint() const { return pointAt(endAngle_); }
  // On the arc within the tolerance (distance from the circle and in its plane).
  bool isOn(const host::geom::Point3d& p,
            const host::geom::Tolerance& tol = host::geom::globalTolerance()) const;

 private:
  host::geom::Vector3d yAxis() const { return normal_.cross(refVec_); }
  host::geom::Point3d center_;
  host::geom::Vector3d normal_{0, 0, 1};
  host::geom::Vector3d refVec_{1, 0, 0};
  double radius_ = 0;
  double startAngle_ = 0, endAngle_ = 0;
  friend std::vector<host::geom::Point3d> rxIntersectArcPoints(const RxCircArc3d&,
                                                               const RxCircArc3d&,
                                                               const host::geom::Tolerance&);
};

// Where two arcs meet, ordered along the first from its start; empty when they do not meet or
// share a stretch of arc.
std::vector<host::geom::Point3d> rxIntersectArcPoints(
    const RxCircArc3d& a, const RxCircArc3d& b,
    const host::geom::Tolerance& tol = host::geom::globalTolerance());
