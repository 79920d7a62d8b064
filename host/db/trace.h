// TRACE: a filled quadrilateral left by the TRACE command (corners in file order; see
// FilledQuad).
#pragma once

#include "host/db/filled_quad.h"

namespace host::db {

class Trace : public FilledQuad {
 public:
  Trace() = default;
  Trace(const geom::Point3d& p1, const geom::Point3d& p2, const geom::Point3d& p3,
        const geom::Point3d& p4)
      : FilledQuad(p1, p2, p3, p4) {}
  const char* dxfName() const override { return "TRACE"; }
  const char* className() const override { return "AcDbTrace"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Trace(*this));
  }

 private:
  Trace(const Trace&) = default;
};

}  // namespace host::db
