/*
 * Files, transforms and measures a circular arc whose centre and angles are held in the
 * coordinates of its own plane. The normal fixes that plane, so world points and extents are found
 * through it, and transformBy rewrites centre, radius, angles and normal together. Tilted arcs are
 * handled as ellipses spanned by the plane's two axes scaled by the radius.
 */
#include "host/db/arc.h"

#include <utility>

#include "host/db/angle_field.h"
#include "host/db/conic_extents.h"
#include "host/db/entity_clip.h"
#include "host/db/ocs_transform.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::db {

const FieldTable& arcFields() {
  static const FieldTable table{
      {"AcDbCircle",
       {accessorField<&Arc::thickness, &Arc::setThickness, defaults::kZero>(39, "thickness"),
        field<&Arc::center_>(10, "center"), field<&Arc::radius_>(40, "radius"),
        accessorField<&Arc::normal, &Arc::setNormal, defaults::kZAxis>(210, "normal")}},
      {"AcDbArc",
       {degreesField<&Arc::startAngle_>(50, "startAngle"),
        degreesField<&Arc::endAngle_>(51, "endAngle")}}};
  return table;
}

const FieldTable& Arc::kindFields() const {
  return arcFields();
}

geom::Point3d Arc::startPoint() const {
  return geom::ocsToWcs(center_, normal()) + ocsDirection(startAngle_, normal()) * radius_;
}

geom::Point3d Arc::endPoint() const {
  return geom::ocsToWcs(center_, normal()) + ocsDirection(endAngle_, normal()) * radius_;
}

double Arc::sweep() const {
  return arcSweep(startAngle_, endAngle_);
}

ErrorStatus Arc::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (!m.isUniformScaled()) return ErrorStatus::eNotApplicable;
  // The new normal is kept apart until the end: the calls below need the old plane to read the
  // angles and centre and the new one to express them, so setNormal comes last.
  geom::Vector3d n = transformedNormal(m, normal());
  double start = transformOcsAngle(m, startAngle_, normal(), n);
  double end = transformOcsAngle(m, endAngle_, normal(), n);
  // Mirrored in the Y axis with the normal kept, an arc from 0 to 90 degrees has its ends at 180
  // and 90; exchanged, it runs from 90 to 180 instead of sweeping 270 degrees.
  if (reversesOrientation(m, normal())) std::swap(start, end);
  center_ = transformOcsPoint(m, center_, normal(), n);
  radius_ *= m.scale();
  startAngle_ = start;
  endAngle_ = end;
  setNormal(n);
  return ErrorStatus::eOk;
}

bool Arc::extents(geom::Extents3d& out) const {
  geom::OcsAxes axes = geom::ocsAxes(normal());
  geom::Point3d c = geom::ocsToWcs(center_, normal());
  out = geom::Extents3d();
  addEllipticArcExtents(out, c, axes.xAxis * radius_, axes.yAxis * radius_, startAngle_, endAngle_);
  // The extruded wall lies between two copies of the arc, so a box around both holds it.
  if (thickness() != 0)
    addEllipticArcExtents(out, c + axes.zAxis * thickness(), axes.xAxis * radius_,
                          axes.yAxis * radius_, startAngle_, endAngle_);
  return true;
}

bool Arc::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  // With the normal along Z, entity and world coordinates agree, so the centre is used as stored.
  if (normal().normal() == geom::Vector3d::zAxis())
    return arcMeetsRect(center_.to2d(), radius_, startAngle_, endAngle_, lo, hi);
  // Seen in plan the arc of a tilted plane is part of an ellipse.
  geom::OcsAxes axes = geom::ocsAxes(normal());
  return ellipseArcMeetsRect(geom::ocsToWcs(center_, normal()).to2d(),
                             (axes.xAxis * radius_).to2d(), (axes.yAxis * radius_).to2d(),
                             startAngle_, endAngle_, lo, hi);
}

}  // namespace host::db
