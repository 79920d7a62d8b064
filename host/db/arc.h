// ARC: a counter-clockwise circular arc in its entity plane, with thickness and extrusion.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class Arc : public Entity {
 public:
  Arc() = default;
  // Center in entity coordinates (OCS of the normal); angles in radians from the OCS X axis.
  Arc(const geom::Point3d& center, double radius, double startAngle, double endAngle)
      : center_(center), radius_(radius), startAngle_(startAngle), endAngle_(endAngle) {}
  const char* dxfName() const override { return "ARC"; }
  const char* className() const override { return "AcDbArc"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Arc(*this));
  }

  geom::Point3d center() const { return center_; }
  void setCenter(const geom::Point3d& c) { center_ = c; }
  double radius() const { return radius_; }
  void setRadius(double r) { radius_ = r; }
  double startAngle() const { return startAngle_; }
  void setStartAngle(double a) { startAngle_ = a; }
  double endAngle() const { return endAngle_; }
  void setEndAngle(double a) { endAngle_ = a; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  // World points of the arc's ends and its counter-clockwise sweep in (0, 2pi].
  geom::Point3d startPoint() const;
  geom::Point3d endPoint() const;
  double sweep() const;
  double length() const { return radius_ * sweep(); }

  // Arcs scale only uniformly (eNotApplicable otherwise); a mirror keeps the arc on the
  // mirrored points by exchanging its ends.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;

 private:
  Arc(const Arc&) = default;
  geom::Point3d center_;
  double radius_ = 0;
  double startAngle_ = 0, endAngle_ = 0;
  friend const FieldTable& arcFields();
};

}  // namespace host::db
