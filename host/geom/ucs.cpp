// Conversions between world, user and entity coordinates.
#include "host/geom/ucs.h"

namespace host::geom {

CoordSystem CoordSystem::fromAxes(const Point3d& origin, const Vector3d& xAxis,
                                  const Vector3d& yAxisHint) {
  Vector3d x = xAxis.normal();
  Vector3d y = (yAxisHint - x * yAxisHint.dot(x)).normal();
  return {origin, x, y};
}

bool CoordSystem::isWorld() const {
  return origin == Point3d::origin() && xAxis == Vector3d::xAxis() && yAxis == Vector3d::yAxis();
}

Vector3d CoordSystem::vectorToWorld(const Vector3d& v) const {
  return xAxis * v.x + yAxis * v.y + zAxis() * v.z;
}

Vector3d CoordSystem::vectorFromWorld(const Vector3d& v) const {
  return {v.dot(xAxis), v.dot(yAxis), v.dot(zAxis())};
}

Point3d CoordSystem::toWorld(const Point3d& p) const {
  return origin + vectorToWorld(p.asVector());
}

Point3d CoordSystem::fromWorld(const Point3d& p) const {
  Vector3d v = vectorFromWorld(p - origin);
  return {v.x, v.y, v.z};
}

Matrix3d CoordSystem::toWorldMatrix() const {
  return Matrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis());
}

Matrix3d CoordSystem::fromWorldMatrix() const {
  return toWorldMatrix().inverse();
}

OcsAxes ocsAxes(const Vector3d& normal) {
  // Nearly every entity lies in the world XY plane.
  if (normal.x == 0 && normal.y == 0 && normal.z > 0)
    return {Vector3d::xAxis(), Vector3d::yAxis(), Vector3d::zAxis()};
  constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
  Vector3d n = normal.normal();
  if (n.length() == 0) n = Vector3d::zAxis();
  Vector3d x = (std::abs(n.x) < kArbitraryAxisLimit && std::abs(n.y) < kArbitraryAxisLimit)
                   ? Vector3d::yAxis().cross(n)
                   : Vector3d::zAxis().cross(n);
  x = x.normal();
  return {x, n.cross(x).normal(), n};
}

Vector3d wcsToOcs(const Vector3d& v, const Vector3d& normal) {
  if (normal.x == 0 && normal.y == 0 && normal.z > 0) return v;
  OcsAxes a = ocsAxes(normal);
  return {v.dot(a.xAxis), v.dot(a.yAxis), v.dot(a.zAxis)};
}

Vector3d ocsToWcs(const Vector3d& v, const Vector3d& normal) {
  if (normal.x == 0 && normal.y == 0 && normal.z > 0) return v;
  OcsAxes a = ocsAxes(normal);
  return a.xAxis * v.x + a.yAxis * v.y + a.zAxis * v.z;
}

Point3d wcsToOcs(const Point3d& p, const Vector3d& normal) {
  Vector3d v = wcsToOcs(p.asVector(), normal);
  return {v.x, v.y, v.z};
}

Point3d ocsToWcs(const Point3d& p, const Vector3d& normal) {
  Vector3d v = ocsToWcs(p.asVector(), normal);
  return {v.x, v.y, v.z};
}

Matrix3d ocsToWcsMatrix(const Vector3d& normal) {
  OcsAxes a = ocsAxes(normal);
  return Matrix3d::alignCoordSys(Point3d::origin(), a.xAxis, a.yAxis, a.zAxis);
}

}  // namespace host::geom
