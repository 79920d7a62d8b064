// Polylines whose segments bow into arcs by a bulge (tan of a quarter of the included angle).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "host/geom/arc.h"
#include "host/geom/extents.h"
#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

// A positive bulge turns counter-clockwise from this vertex to the next, a negative one
// clockwise; 1 is a semicircle.
struct PolylineVertex2d {
  Point2d pt;
  double bulge = 0;
  double startWidth = 0, endWidth = 0;
};

// The arc of one bulged segment, walked from the segment's start point to its end point.
struct BulgeArc {
  Point2d center;
  double radius = 0;
  double startAngle = 0;  // of the segment's start point, in [0, 2pi)
  double endAngle = 0;    // of the segment's end point, in [0, 2pi)
  bool clockwise = false;
  double sweep() const;   // signed included angle: negative when clockwise
  CircArc2d arc() const;  // the same arc as a counter-clockwise arc
};

inline double bulgeToSweep(double bulge) {
  return 4 * std::atan(bulge);
}
inline double sweepToBulge(double signedSweep) {
  return std::tan(signedSweep / 4);
}

// Nothing when the segment is straight: zero bulge, a zero-length chord, or a bow no higher
// than the point tolerance.
std::optional<BulgeArc> bulgeToArc(const Point2d& p1, const Point2d& p2, double bulge,
                                   const Tolerance& tol = globalTolerance());
double arcToBulge(const BulgeArc& arc);
// The bulge from the arc's start point to its end point; 0 for a full circle.
double arcToBulge(const CircArc2d& arc);

double bulgeSegmentLength(const Point2d& p1, const Point2d& p2, double bulge);
// The point halfway along the segment (on the arc for a bulged segment).
Point2d bulgeSegmentMidpoint(const Point2d& p1, const Point2d& p2, double bulge);
// Points from p1 to p2 (both included, exactly) with arc steps of at most maxAngleStep radians.
std::vector<Point2d> sampleBulgeSegment(const Point2d& p1, const Point2d& p2, double bulge,
                                        double maxAngleStep = kPi / 36);

struct Polyline2d {
  struct Segment {
    Point2d start, end;
    double bulge = 0;
  };

  std::vector<PolylineVertex2d> vertices;
  bool closed = false;

  void addVertex(const Point2d& pt, double bulge = 0) { vertices.push_back({pt, bulge}); }
  // A closed polyline adds the segment from the last vertex back to the first.
  std::size_t segmentCount() const;
  Segment segment(std::size_t i) const;  // i < segmentCount()
  double length() const;
  // The polyline as points with arcs sampled; a closed one does not repeat its first point.
  std::vector<Point2d> sample(double maxAngleStep = kPi / 36) const;
  Extents2d extents() const;
};

}  // namespace host::geom
