/*
 * Keeps a quadrilateral as four corners, a thickness and a normal, and derives the rest from them.
 * The field table reads and writes that stored state directly. The extents and the rectangle test
 * both start from outline(), which puts the corners in drawing order and world coordinates.
 */
#include "host/db/filled_quad.h"

#include "host/db/entity_clip.h"
#include "host/db/ocs_transform.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {
template <int I>
Field cornerField(const char* name) {
  return Field{10 + I, name,
               [](const DbObject& o, const Database*) {
                 return TypedValue(10 + I, static_cast<const FilledQuad&>(o).corner(I));
               },
               [](DbObject& o, const TypedValue& v, Database*) {
                 static_cast<FilledQuad&>(o).setCorner(I, v.point());
               },
               nullptr};
}
}  // namespace

const FieldTable& filledQuadFields() {
  static const FieldTable table{
      {"AcDbTrace",
       {cornerField<0>("corner1"), cornerField<1>("corner2"), cornerField<2>("corner3"),
        cornerField<3>("corner4"),
        Field{39, "thickness",
              [](const DbObject& o, const Database*) {
                return TypedValue(39, static_cast<const FilledQuad&>(o).thickness_);
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                static_cast<FilledQuad&>(o).thickness_ = v.real();
              },
              [](const DbObject& o) { return static_cast<const FilledQuad&>(o).thickness_ == 0; }},
        Field{210, "normal",
              [](const DbObject& o, const Database*) {
                geom::Vector3d n = static_cast<const FilledQuad&>(o).normal_;
                return TypedValue(210, geom::Point3d(n.x, n.y, n.z));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                static_cast<FilledQuad&>(o).normal_ = v.point().asVector();
              },
              [](const DbObject& o) {
                return static_cast<const FilledQuad&>(o).normal_ == geom::Vector3d::zAxis();
              }}}}};
  return table;
}

const FieldTable& FilledQuad::kindFields() const {
  return filledQuadFields();
}

std::vector<geom::Point3d> FilledQuad::outline() const {
  std::vector<geom::Point3d> pts;
  // Corners filed as (0,0) (1,0) (0,1) (1,1) come out as (0,0) (1,0) (1,1) (0,1), a ring that does
  // not cross itself.
  for (int i : {0, 1, 3, 2}) {
    geom::Point3d p = geom::ocsToWcs(corners_[i], normal_);
    if (pts.empty() || !(p == pts.back())) pts.push_back(p);
  }
  // The ring closes by itself, so a last point equal to the first is dropped; one point is left
  // when all corners coincide.
  if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
  return pts;
}

ErrorStatus FilledQuad::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d n = transformedNormal(m, normal_);
  for (geom::Point3d& p : corners_)
    p = transformOcsPoint(m, p, normal_, n);
  // Replaced only after the loop, because each corner is converted out of the old normal's
  // coordinates.
  normal_ = n;
  return ErrorStatus::eOk;
}

bool FilledQuad::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  geom::Vector3d up = geom::ocsAxes(normal_).zAxis * thickness_;
  for (const geom::Point3d& p : outline()) {
    out.addPoint(p);
    out.addPoint(p + up);
  }
  return true;
}

bool FilledQuad::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  std::vector<geom::Point2d> plan;
  // Dropping Z makes this a test in the world XY plane; thickness plays no part.
  for (const geom::Point3d& p : outline())
    plan.push_back(p.to2d());
  return filledPolygonMeetsRect(plan, lo, hi);
}

}  // namespace host::db
