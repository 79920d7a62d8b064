// Straight lines in 2-D and 3-D: infinite lines, segments and rays.
#pragma once

#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

// Parameters count in units of the defining vector: 0 at the base point, 1 at base + dir
// (for a segment, 1 at its end). A zero-length definition behaves as its base point.

struct Line2d {
  Point2d point;
  Vector2d dir{1, 0};
  static Line2d through(const Point2d& a, const Point2d& b) { return {a, b - a}; }
  Vector2d direction() const { return dir.normal(); }
  Point2d pointAt(double t) const { return point + dir * t; }
  double paramOf(const Point2d& p) const;
  Point2d closestPoint(const Point2d& p) const;  // the foot of the perpendicular
  double distanceTo(const Point2d& p) const { return p.distanceTo(closestPoint(p)); }
  bool isOn(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
  // Which side p lies on: +1 left of dir, -1 right, 0 on the line.
  int sideOf(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
};

struct LineSeg2d {
  Point2d start, end;
  double length() const { return start.distanceTo(end); }
  Vector2d direction() const { return (end - start).normal(); }
  Point2d midpoint() const { return {(start.x + end.x) / 2, (start.y + end.y) / 2}; }
  Point2d pointAt(double t) const { return start + (end - start) * t; }
  Line2d line() const { return {start, end - start}; }
  double paramOf(const Point2d& p) const { return line().paramOf(p); }  // unclamped
  Point2d closestPoint(const Point2d& p) const;                         // within the segment
  double distanceTo(const Point2d& p) const { return p.distanceTo(closestPoint(p)); }
  bool isOn(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
};

struct Ray2d {
  Point2d origin;
  Vector2d dir{1, 0};
  Vector2d direction() const { return dir.normal(); }
  Point2d pointAt(double t) const { return origin + dir * t; }
  Line2d line() const { return {origin, dir}; }
  double paramOf(const Point2d& p) const { return line().paramOf(p); }
  Point2d closestPoint(const Point2d& p) const;
  double distanceTo(const Point2d& p) const { return p.distanceTo(closestPoint(p)); }
  bool isOn(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
};

struct Line3d {
  Point3d point;
  Vector3d dir{1, 0, 0};
  static Line3d through(const Point3d& a, const Point3d& b) { return {a, b - a}; }
  Vector3d direction() const { return dir.normal(); }
  Point3d pointAt(double t) const { return point + dir * t; }
  double paramOf(const Point3d& p) const;
  Point3d closestPoint(const Point3d& p) const;
  double distanceTo(const Point3d& p) const { return p.distanceTo(closestPoint(p)); }
  bool isOn(const Point3d& p, const Tolerance& tol = globalTolerance()) const;
};

struct LineSeg3d {
  Point3d start, end;
  double length() const { return start.distanceTo(end); }
  Vector3d direction() const { return (end - start).normal(); }
  Point3d midpoint() const { return geom::midpoint(start, end); }
  Point3d pointAt(double t) const { return start + (end - start) * t; }
  Line3d line() const { return {start, end - start}; }
  double paramOf(const Point3d& p) const { return line().paramOf(p); }
  Point3d closestPoint(const Point3d& p) const;
  double distanceTo(const Point3d& p) const { return p.distanceTo(closestPoint(p)); }
  bool isOn(const Point3d& p, const Tolerance& tol = globalTolerance()) const;
};

}  // namespace host::geom
