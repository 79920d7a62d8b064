// SOLID: a filled quadrilateral or triangle (corners in file order; see FilledQuad).
#pragma once

#include "host/db/filled_quad.h"

namespace host::db {

class Solid : public FilledQuad {
 public:
  Solid() = default;
  Solid(const geom::Point3d& p1, const geom::Point3d& p2, const geom::Point3d& p3,
        const geom::Point3d& p4)
      : FilledQuad(p1, p2, p3, p4) {}
  // A triangle: the fourth corner repeats the third.
  Solid(const geom::Point3d& p1, const geom::Point3d& p2, const geom::Point3d& p3)
      : FilledQuad(p1, p2, p3, p3) {}
  const char* dxfName() const override { return "SOLID"; }
  const char* className() const override { return "AcDbSolid"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Solid(*this));
  }

 private:
  Solid(const Solid&) = default;
};

}  // namespace host::db
