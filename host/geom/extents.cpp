// Bounding box growth and overlap tests.
#include "host/geom/extents.h"

#include <algorithm>

namespace host::geom {

void Extents2d::addPoint(const Point2d& p) {
  if (empty_) {
    min_ = max_ = p;
    empty_ = false;
    return;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
}

void Extents2d::addExtents(const Extents2d& e) {
  if (e.empty_) return;
  addPoint(e.min_);
  addPoint(e.max_);
}

void Extents2d::expand(double margin) {
  if (empty_) return;
  min_ = {min_.x - margin, min_.y - margin};
  max_ = {max_.x + margin, max_.y + margin};
  if (min_.x > max_.x || min_.y > max_.y) *this = {};
}

bool Extents2d::contains(const Point2d& p, const Tolerance& tol) const {
  double e = tol.equalPoint;
  return !empty_ && p.x >= min_.x - e && p.x <= max_.x + e && p.y >= min_.y - e &&
         p.y <= max_.y + e;
}

bool Extents2d::contains(const Extents2d& o, const Tolerance& tol) const {
  return !o.empty_ && contains(o.min_, tol) && contains(o.max_, tol);
}

bool Extents2d::intersects(const Extents2d& o, const Tolerance& tol) const {
  double e = tol.equalPoint;
  return !empty_ && !o.empty_ && o.min_.x <= max_.x + e && o.max_.x >= min_.x - e &&
         o.min_.y <= max_.y + e && o.max_.y >= min_.y - e;
}

void Extents3d::addPoint(const Point3d& p) {
  if (empty_) {
    min_ = max_ = p;
    empty_ = false;
    return;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
}

void Extents3d::addExtents(const Extents3d& e) {
  if (e.empty_) return;
  addPoint(e.min_);
  addPoint(e.max_);
}

void Extents3d::expand(double margin) {
  if (empty_) return;
  Vector3d m{margin, margin, margin};
  min_ = min_ - m;
  max_ = max_ + m;
  if (min_.x > max_.x || min_.y > max_.y || min_.z > max_.z) *this = {};
}

bool Extents3d::contains(const Point3d& p, const Tolerance& tol) const {
  double e = tol.equalPoint;
  return !empty_ && p.x >= min_.x - e && p.x <= max_.x + e && p.y >= min_.y - e &&
         p.y <= max_.y + e && p.z >= min_.z - e && p.z <= max_.z + e;
}

bool Extents3d::contains(const Extents3d& o, const Tolerance& tol) const {
  return !o.empty_ && contains(o.min_, tol) && contains(o.max_, tol);
}

bool Extents3d::intersects(const Extents3d& o, const Tolerance& tol) const {
  double e = tol.equalPoint;
  return !empty_ && !o.empty_ && o.min_.x <= max_.x + e && o.max_.x >= min_.x - e &&
         o.min_.y <= max_.y + e && o.max_.y >= min_.y - e && o.min_.z <= max_.z + e &&
         o.max_.z >= min_.z - e;
}

}  // namespace host::geom
