// LINE: a segment between two points, with thickness and extrusion.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class Line : public Entity {
 public:
  Line() = default;
  Line(const geom::Point3d& start, const geom::Point3d& end) : start_(start), end_(end) {}
  const char* dxfName() const override { return "LINE"; }
  const char* className() const override { return "AcDbLine"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Line(*this));
  }

  geom::Point3d startPoint() const { return start_; }
  geom::Point3d endPoint() const { return end_; }
  void setStartPoint(const geom::Point3d& p) { start_ = p; }
  void setEndPoint(const geom::Point3d& p) { end_ = p; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;

 private:
  Line(const Line&) = default;
  geom::Point3d start_, end_;
  friend const FieldTable& lineFields();
};

}  // namespace host::db
