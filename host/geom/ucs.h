// Coordinate systems: user coordinate systems and the entity (object) coordinate system of a
// normal by the arbitrary axis rule.
#pragma once

#include "host/geom/angle.h"
#include "host/geom/matrix.h"
#include "host/geom/point.h"

namespace host::geom {

// A right-handed frame; xAxis and yAxis are perpendicular unit vectors in world coordinates.
struct CoordSystem {
  Point3d origin;
  Vector3d xAxis = Vector3d::xAxis();
  Vector3d yAxis = Vector3d::yAxis();

  static CoordSystem world() { return {}; }
  // Normalizes xAxis and makes yAxis perpendicular to it within their plane.
  static CoordSystem fromAxes(const Point3d& origin, const Vector3d& xAxis,
                              const Vector3d& yAxisHint);
  Vector3d zAxis() const { return xAxis.cross(yAxis).normal(); }
  bool isWorld() const;

  Point3d toWorld(const Point3d& p) const;
  Point3d fromWorld(const Point3d& p) const;
  Vector3d vectorToWorld(const Vector3d& v) const;
  Vector3d vectorFromWorld(const Vector3d& v) const;
  Matrix3d toWorldMatrix() const;
  Matrix3d fromWorldMatrix() const;
};

// The entity coordinate system's axes for an extrusion direction. The X axis is world Y x N
// when N lies within 1/64 of the world Z axis in both X and Y, world Z x N otherwise.
struct OcsAxes {
  Vector3d xAxis, yAxis, zAxis;
};
OcsAxes ocsAxes(const Vector3d& normal);  // a zero normal stands for +Z

Point3d wcsToOcs(const Point3d& p, const Vector3d& normal);
Point3d ocsToWcs(const Point3d& p, const Vector3d& normal);
Vector3d wcsToOcs(const Vector3d& v, const Vector3d& normal);
Vector3d ocsToWcs(const Vector3d& v, const Vector3d& normal);
Matrix3d ocsToWcsMatrix(const Vector3d& normal);

}  // namespace host::geom
