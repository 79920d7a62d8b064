// POINT: a point in world coordinates, with thickness, extrusion and the X axis angle its
// marker is drawn at.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class PointEntity : public Entity {
 public:
  PointEntity() = default;
  explicit PointEntity(const geom::Point3d& position) : position_(position) {}
  const char* dxfName() const override { return "POINT"; }
  const char* className() const override { return "AcDbPoint"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new PointEntity(*this));
  }

  geom::Point3d position() const { return position_; }
  void setPosition(const geom::Point3d& p) { position_ = p; }
  double thickness() const { return thickness_; }
  void setThickness(double t) { thickness_ = t; }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }
  // Radians from the OCS X axis (degrees in group 50).
  double xAxisAngle() const { return xAxisAngle_; }
  void setXAxisAngle(double a) { xAxisAngle_ = a; }

  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;

 private:
  PointEntity(const PointEntity&) = default;
  geom::Point3d position_;
  double thickness_ = 0;
  geom::Vector3d normal_{0, 0, 1};
  double xAxisAngle_ = 0;
  friend const FieldTable& pointEntityFields();
};

}  // namespace host::db
