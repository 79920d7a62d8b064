// Axis-aligned bounding boxes in 2-D and 3-D, empty until a point is added.
#pragma once

#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

class Extents2d {
 public:
  Extents2d() = default;  // empty
  Extents2d(const Point2d& a, const Point2d& b) {
    addPoint(a);
    addPoint(b);
  }
  bool isEmpty() const { return empty_; }
  const Point2d& min() const { return min_; }
  const Point2d& max() const { return max_; }
  double width() const { return empty_ ? 0 : max_.x - min_.x; }
  double height() const { return empty_ ? 0 : max_.y - min_.y; }
  Point2d center() const { return {(min_.x + max_.x) / 2, (min_.y + max_.y) / 2}; }

  void addPoint(const Point2d& p);
  void addExtents(const Extents2d& e);
  // Grows every side by `margin`; a negative margin shrinks and may leave the box empty.
  void expand(double margin);
  bool contains(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
  bool contains(const Extents2d& e, const Tolerance& tol = globalTolerance()) const;
  // True when the boxes share at least a point (touching counts).
  bool intersects(const Extents2d& e, const Tolerance& tol = globalTolerance()) const;
  bool operator==(const Extents2d&) const = default;

 private:
  bool empty_ = true;
  Point2d min_, max_;
};

class Extents3d {
 public:
  Extents3d() = default;  // empty
  Extents3d(const Point3d& a, const Point3d& b) {
    addPoint(a);
    addPoint(b);
  }
  bool isEmpty() const { return empty_; }
  const Point3d& min() const { return min_; }
  const Point3d& max() const { return max_; }
  Point3d center() const { return midpoint(min_, max_); }
  Extents2d to2d() const { return empty_ ? Extents2d{} : Extents2d{min_.to2d(), max_.to2d()}; }

  void addPoint(const Point3d& p);
  void addExtents(const Extents3d& e);
  void expand(double margin);
  bool contains(const Point3d& p, const Tolerance& tol = globalTolerance()) const;
  bool contains(const Extents3d& e, const Tolerance& tol = globalTolerance()) const;
  bool intersects(const Extents3d& e, const Tolerance& tol = globalTolerance()) const;
  bool operator==(const Extents3d&) const = default;

 private:
  bool empty_ = true;
  Point3d min_, max_;
};

}  // namespace host::geom
