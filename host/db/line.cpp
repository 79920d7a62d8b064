#include "host/db/line.h"

#include "host/db/entity_clip.h"

namespace host::db {

const FieldTable& lineFields() {
  static const FieldTable table{
      {"AcDbLine",
       {accessorField<&Line::thickness, &Line::setThickness, defaults::kZero>(39, "thickness"),
        field<&Line::start_>(10, "start"), field<&Line::end_>(11, "end"),
        accessorField<&Line::normal, &Line::setNormal, defaults::kZAxis>(210, "normal")}}};
  return table;
}

const FieldTable& Line::kindFields() const {
  return lineFields();
}

ErrorStatus Line::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  start_ = m.apply(start_);
  end_ = m.apply(end_);
  setNormal(m.applyVector(normal()).normal());
  return ErrorStatus::eOk;
}

bool Line::extents(geom::Extents3d& out) const {
  out = geom::Extents3d(start_, end_);
  return true;
}

bool Line::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  return segmentMeetsRect(start_.to2d(), end_.to2d(), lo, hi);
}

}  // namespace host::db
