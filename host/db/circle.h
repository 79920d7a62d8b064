// CIRCLE: a full circle in its entity plane, with thickness and extrusion.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class Circle : public Entity {
 public:
  Circle() = default;
  // Center in entity coordinates (OCS of the normal).
  Circle(const geom::Point3d& center, double radius) : center_(center), radius_(radius) {}
  const char* dxfName() const override { return "CIRCLE"; }
  const char* className() const override { return "AcDbCircle"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Circle(*this));
  }

  geom::Point3d center() const { return center_; }
  void setCenter(const geom::Point3d& c) { center_ = c; }
  double radius() const { return radius_; }
  void setRadius(double r) { radius_ = r; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }
  double circumference() const;

  // Circles scale only uniformly (eNotApplicable otherwise).
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;

 private:
  Circle(const Circle&) = default;
  geom::Point3d center_;
  double radius_ = 0;
  friend const FieldTable& circleFields();
};

}  // namespace host::db
