// The wall drawing's geometry helpers, on the utility library's geometry.
#include "walls/wall_geometry.h"

#include "rxGeometry.h"

namespace qv::walls {

using host::geom::Point3d;

double GetAngleBetweenPoints(const Point3d& from, const Point3d& to) {
  return rxAngle(from, to);
}

// The angle is in radians; probeWallEnd adds pi to it to step the opposite way from the same base.
void GetPolarPoint(const Point3d& base, double angle, double dist, Point3d& out) {
  rxPolar(base, angle, dist, out);
}

// Points on the line are sorted out first and answered with 2; for other points the side comes
// back just as sideOfLineXY gives it.
int GetPointSide(const Point3d& start, const Point3d& end, const Point3d& p) {
  // Unlike rxPointSideOfLine, heights play no part.
  if (qv::isPointOnLineXY(start, end, p)) return 2;
  return qv::sideOfLineXY(start, end, p);
}

bool CircleThroughThreePoints(const Point3d& p1, const Point3d& p2, const Point3d& p3,
                              Point3d& center, double& radius) {
  return rxCircleThroughThreePoints(p1, p2, p3, center, radius);
}

bool ArcMidPoint(host::db::ObjectId arc, Point3d& out) {
  return rxGetArcMidPoint(arc, out);
}

// Works in plan, so two lines that cross there count as meeting even when their heights differ.
bool IntersectLines(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                    Point3d& out) {
  return rxIntersectLinesInPlan(a1, a2, b1, b2, out);
}

bool IntersectLineIds(host::db::ObjectId a, host::db::ObjectId b, Point3d& out) {
  return rxIntersectLineEntities(a, b, out, true);
}

// The library's result is passed on unchanged along with both output points, so callers should
// look at it before they use either point.
int IntersectLineCircle(const Point3d& a, const Point3d& b, const Point3d& center, double radius,
                        Point3d& first, Point3d& second) {
  return rxIntersectLineCircle(a, b, center, radius, first, second);
}

int IntersectArcs(const RxCircArc3d& a, const RxCircArc3d& b, Point3d& first, Point3d& second) {
  return rxIntersectArcs(a, b, first, second);
}

}  // namespace qv::walls
