// The base of SOLID and TRACE: a filled quadrilateral (or triangle) in entity coordinates,
// with thickness and extrusion.
#pragma once

#include <array>
#include <vector>

#include "host/db/entity.h"

namespace host::db {

class FilledQuad : public Entity {
 public:
  // Corners in file order (groups 10, 11, 12, 13), entity coordinates. The outline runs
  // 0, 1, 3, 2: the third and fourth corners are swapped against drawing order. A triangle
  // repeats its third corner as the fourth.
  geom::Point3d corner(int i) const { return corners_[i & 3]; }
  void setCorner(int i, const geom::Point3d& p) { corners_[i & 3] = p; }
  double thickness() const { return thickness_; }
  void setThickness(double t) { thickness_ = t; }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }
  // The outline in drawing order, world coordinates, without a repeated corner.
  std::vector<geom::Point3d> outline() const;

  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  // The fill counts: a rectangle inside the quadrilateral crosses it.
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;

 protected:
  FilledQuad() = default;
  FilledQuad(const geom::Point3d& p1, const geom::Point3d& p2, const geom::Point3d& p3,
             const geom::Point3d& p4)
      : corners_{p1, p2, p3, p4} {}
  FilledQuad(const FilledQuad&) = default;

 private:
  std::array<geom::Point3d, 4> corners_{};
  double thickness_ = 0;
  geom::Vector3d normal_{0, 0, 1};
  friend const FieldTable& filledQuadFields();
};

}  // namespace host::db
