// Where the window drawing puts its pieces: points of the window's frame of reference turned
// into the drawing, and the host's "line" and "pline" commands in a colour on the window layer.
#pragma once

#include <initializer_list>
#include <vector>

#include "host/geom/point.h"

namespace qv::openings {

// A point along the wall (s) and deep into it (t).
struct WindowPoint {
  double s = 0, t = 0;
};

class WindowPen {
 public:
  // Detail: (s, t) = origin + s.u - t.v, origin the near corner; Simple: (s, r) = origin + s.u +
  // r.v, origin the far-face point.
  WindowPen(const host::geom::Point3d& origin, double along, double across, bool fromFarFace);

  host::geom::Point3d At(WindowPoint p) const;
  void Color(int color) const;
  void Line(WindowPoint a, WindowPoint b) const;
  // A line from a along u over a length (negative runs toward the start).
  void Run(WindowPoint a, double length) const;
  void Polyline(const std::vector<WindowPoint>& points, bool closed) const;
  // A closed rectangle [s0, s1] x [t0, t1].
  void Box(double s0, double s1, double t0, double t1) const;

 private:
  host::geom::Point3d origin_;
  double ux_, uy_, vx_, vy_;
  double vSign_;
};

}  // namespace qv::openings
