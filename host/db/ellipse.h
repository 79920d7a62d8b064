// ELLIPSE: a full or partial ellipse in world coordinates, by center, major axis, ratio and
// parameter range.
#pragma once

#include "host/db/entity.h"
#include "host/geom/angle.h"

namespace host::db {

class Ellipse : public Entity {
 public:
  Ellipse() = default;
  // majorAxis runs from the center to the end of the major axis; ratio = minor / major.
  Ellipse(const geom::Point3d& center, const geom::Vector3d& normal,
          const geom::Vector3d& majorAxis, double ratio, double startParam = 0,
          double endParam = geom::kTwoPi)
      : center_(center),
        majorAxis_(majorAxis),
        normal_(normal),
        ratio_(ratio),
        startParam_(startParam),
        endParam_(endParam) {}
  const char* dxfName() const override { return "ELLIPSE"; }
  const char* className() const override { return "AcDbEllipse"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Ellipse(*this));
  }

  geom::Point3d center() const { return center_; }
  void setCenter(const geom::Point3d& c) { center_ = c; }
  geom::Vector3d majorAxis() const { return majorAxis_; }
  // normal x majorAxis scaled by the ratio.
  geom::Vector3d minorAxis() const;
  geom::Vector3d normal() const { return normal_; }
  double radiusRatio() const { return ratio_; }
  // The axes and the ratio together; the axis must be perpendicular to the normal and the
  // ratio in (0, 1] (eInvalidInput otherwise).
  ErrorStatus set(const geom::Point3d& center, const geom::Vector3d& normal,
                  const geom::Vector3d& majorAxis, double ratio);
  // Parameters of the ends: the point at t is center + major cos t + minor sin t.
  double startParam() const { return startParam_; }
  double endParam() const { return endParam_; }
  void setParams(double start, double end) { startParam_ = start, endParam_ = end; }
  bool isFull() const;
  geom::Point3d pointAtParam(double t) const;

  // Any affine transform: the image's principal axes are found again, so non-uniform scaling
  // keeps an exact ellipse.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;

 private:
  Ellipse(const Ellipse&) = default;
  geom::Point3d center_;
  geom::Vector3d majorAxis_{1, 0, 0};
  geom::Vector3d normal_{0, 0, 1};
  double ratio_ = 1;
  double startParam_ = 0, endParam_ = geom::kTwoPi;
  friend const FieldTable& ellipseFields();
};

}  // namespace host::db
