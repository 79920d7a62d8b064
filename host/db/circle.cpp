#include "host/db/circle.h"

#include "host/db/conic_extents.h"
#include "host/db/entity_clip.h"
#include "host/db/ocs_transform.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::db {

const FieldTable& circleFields() {
  static const FieldTable table{
      {"AcDbCircle",
       {accessorField<&Circle::thickness, &Circle::setThickness, defaults::kZero>(39, "thickness"),
        field<&Circle::center_>(10, "center"), field<&Circle::radius_>(40, "radius"),
        accessorField<&Circle::normal, &Circle::setNormal, defaults::kZAxis>(210, "normal")}}};
  return table;
}

const FieldTable& Circle::kindFields() const {
  return circleFields();
}

double Circle::circumference() const {
  return geom::kTwoPi * radius_;
}

ErrorStatus Circle::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (!m.isUniformScaled()) return ErrorStatus::eNotApplicable;
  geom::Vector3d n = transformedNormal(m, normal());
  center_ = transformOcsPoint(m, center_, normal(), n);
  radius_ *= m.scale();
  setNormal(n);
  return ErrorStatus::eOk;
}

bool Circle::extents(geom::Extents3d& out) const {
  geom::OcsAxes axes = geom::ocsAxes(normal());
  geom::Point3d c = geom::ocsToWcs(center_, normal());
  out = geom::Extents3d();
  addEllipticArcExtents(out, c, axes.xAxis * radius_, axes.yAxis * radius_, 0, 0);
  if (thickness() != 0)
    addEllipticArcExtents(out, c + axes.zAxis * thickness(), axes.xAxis * radius_,
                          axes.yAxis * radius_, 0, 0);
  return true;
}

bool Circle::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  if (normal().normal() == geom::Vector3d::zAxis())
    return arcMeetsRect(center_.to2d(), radius_, 0, 0, lo, hi);
  geom::OcsAxes axes = geom::ocsAxes(normal());
  return ellipseArcMeetsRect(geom::ocsToWcs(center_, normal()).to2d(),
                             (axes.xAxis * radius_).to2d(), (axes.yAxis * radius_).to2d(), 0, 0, lo,
                             hi);
}

}  // namespace host::db
