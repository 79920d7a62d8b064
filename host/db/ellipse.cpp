/*
 * Stores an ellipse as center, major axis, normal, ratio and parameter range, and works out the
 * minor axis on demand. Evaluation, transforms, extents and the crossing test all use that derived
 * axis. The ends are parameters of the cosine and sine form, so a transform that finds new axes
 * must shift them too.
 */
#include "host/db/ellipse.h"

#include <cmath>

#include "host/db/conic_extents.h"
#include "host/db/entity_clip.h"
#include "host/db/ocs_transform.h"

namespace host::db {

const FieldTable& ellipseFields() {
  static const FieldTable table{
      {"AcDbEllipse",
       {field<&Ellipse::center_>(10, "center"), field<&Ellipse::majorAxis_>(11, "majorAxis"),
        optionalField<&Ellipse::normal_>(210, "normal"), field<&Ellipse::ratio_>(40, "ratio"),
        field<&Ellipse::startParam_>(41, "startParam"),
        field<&Ellipse::endParam_>(42, "endParam")}}};
  return table;
}

const FieldTable& Ellipse::kindFields() const {
  return ellipseFields();
}

// The constructor stores the normal as given, so it is made unit here. Normal (0,0,2), major axis
// (4,0,0) and ratio 0.5 give (0,2,0).
geom::Vector3d Ellipse::minorAxis() const {
  geom::Vector3d n = normal_.normal();
  if (n.length() == 0) n = geom::Vector3d::zAxis();
  return n.cross(majorAxis_) * ratio_;
}

ErrorStatus Ellipse::set(const geom::Point3d& center, const geom::Vector3d& normal,
                         const geom::Vector3d& majorAxis, double ratio) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d n = normal.normal();
  double len = majorAxis.length();
  // All checks come before the first assignment, so refused input leaves the ellipse unchanged.
  // The negated range test also refuses a NaN ratio.
  if (n.length() == 0 || len == 0 || !(ratio > 0 && ratio <= 1) ||
      std::abs(n.dot(majorAxis)) > 1e-9 * len)
    return ErrorStatus::eInvalidInput;
  center_ = center;
  normal_ = n;
  majorAxis_ = majorAxis;
  ratio_ = ratio;
  return ErrorStatus::eOk;
}

bool Ellipse::isFull() const {
  return arcSweep(startParam_, endParam_) == geom::kTwoPi;
}

geom::Point3d Ellipse::pointAtParam(double t) const {
  return center_ + majorAxis_ * std::cos(t) + minorAxis() * std::sin(t);
}

ErrorStatus Ellipse::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d a = m.applyVector(majorAxis_), b = m.applyVector(minorAxis());
  // The image is c + a cos t + b sin t with conjugate a, b; its major axis lies where
  // |a cos t + b sin t| peaks, at t0 = atan2(2 a.b, a.a - b.b) / 2.
  double t0 = 0.5 * std::atan2(2 * a.dot(b), a.dot(a) - b.dot(b));
  // Stretching y by 3 turns axes (2,0) and (0,1) into a = (2,0), b = (0,3). Then t0 is pi/2, major
  // (0,3), minor (-2,0) and the ratio 2/3; an end at pi/2 moves to 0.
  geom::Vector3d major = a * std::cos(t0) + b * std::sin(t0);
  geom::Vector3d minor = b * std::cos(t0) - a * std::sin(t0);
  if (major.length() == 0 || minor.length() == 0) return ErrorStatus::eDegenerateGeometry;
  geom::Vector3d n = transformedNormal(m, normal_);
  bool full = isFull();
  double start = startParam_ - t0, end = endParam_ - t0;
  if (n.cross(major).dot(minor) < 0) {
    // The minor axis now points against normal x major: the parameter runs backwards.
    start = t0 - endParam_;
    end = t0 - startParam_;
  }
  center_ = m.apply(center_);
  majorAxis_ = major;
  normal_ = n;
  ratio_ = minor.length() / major.length();
  // Normalising the shifted ends of a full ellipse could fold them onto one angle, so its range
  // restarts at 0.
  if (full) {
    startParam_ = 0;
    endParam_ = geom::kTwoPi;
  } else {
    startParam_ = geom::normalizeAngle(start);
    endParam_ = geom::normalizeAngle(end);
    if (endParam_ == 0) endParam_ = geom::kTwoPi;
  }
  return ErrorStatus::eOk;
}

bool Ellipse::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  addEllipticArcExtents(out, center_, majorAxis_, minorAxis(), startParam_, endParam_);
  return true;
}

bool Ellipse::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  // Equal ends tell ellipseArcMeetsRect that the curve is whole, with no rounding of a 2 pi sweep
  // involved.
  double end = isFull() ? startParam_ : endParam_;
  return ellipseArcMeetsRect(center_.to2d(), majorAxis_.to2d(), minorAxis().to2d(), startParam_,
                             end, lo, hi);
}

}  // namespace host::db
