/*
 * Moves a point through a matrix, its world position directly and its angle by way of the OCS of
 * its normal, and ties its members to their group codes.
 */
#include "host/db/point_entity.h"

#include "host/db/angle_field.h"
#include "host/db/ocs_transform.h"
#include "host/geom/angle.h"

namespace host::db {

const FieldTable& pointEntityFields() {
  static const FieldTable table{
      {"AcDbPoint",
       {field<&PointEntity::position_>(10, "position"),
        optionalField<&PointEntity::thickness_>(39, "thickness"),
        optionalField<&PointEntity::normal_>(210, "normal"),
        degreesField<&PointEntity::xAxisAngle_>(50, "xAxisAngle", true)}}};
  return table;
}

const FieldTable& PointEntity::kindFields() const {
  return pointEntityFields();
}

ErrorStatus PointEntity::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d n = transformedNormal(m, normal_);
  // Needs the old normal_ together with the new one, so normal_ is overwritten only after this.
  xAxisAngle_ = transformOcsAngle(m, xAxisAngle_, normal_, n);
  position_ = m.apply(position_);
  normal_ = n;
  return ErrorStatus::eOk;
}

bool PointEntity::extents(geom::Extents3d& out) const {
  // The box runs from the point to the end of its extrusion; with zero thickness both corners
  // coincide.
  out = geom::Extents3d(position_, position_ + normal_.normal() * thickness_);
  return true;
}

}  // namespace host::db
