// Angular dimensions, by two lines or by three points: the arc between the rays with a head at
// each end, extension lines where the arc reaches past the geometry, the text beyond the arc.
#include "host/db/dimension_picture.h"

#include <algorithm>
#include <cmath>

namespace host::db {

using geom::Point2d;
using geom::Vector2d;

namespace {

// The ccw arc between two ray angles that holds the angle of `inside`.
void arcHolding(double a1, double a2, double inside, double& from, double& to) {
  if (geom::ccwAngle(a1, inside) <= geom::ccwAngle(a1, a2)) {
    from = a1;
    to = a2;
  } else {
    from = a2;
    to = a1;
  }
}

}  // namespace

void AngularDimensionPicture::angularArc(const Point2d& v, double radius, double a1, double a2) {
  sketch.arc(v, radius, a1, a2);
  Point2d e1 = v + unitAt(a1) * radius, e2 = v + unitAt(a2) * radius;
  if (!k.sd1) sketch.head(e1, -unitAt(a1).perp(), k.block1);
  if (!k.sd2) sketch.head(e2, unitAt(a2).perp(), k.block2);
  double mid = a1 + geom::ccwAngle(a1, a2) / 2;
  textAngle = k.tih ? 0 : readableAngle(mid - geom::kHalfPi);
  if (!userText) textAt = v + unitAt(mid) * (radius + k.gap + k.text / 2);
}

ErrorStatus AngularDimensionPicture::drawThreePoints() {
  Point2d v = p(15);
  double radius = v.distanceTo(p(10));
  double from, to;
  arcHolding(geom::angleFromTo(v, p(13)), geom::angleFromTo(v, p(14)), geom::angleFromTo(v, p(10)),
             from, to);
  if (!k.se1) sketch.extension(p(13), v + (p(13) - v).normal() * radius);
  if (!k.se2) sketch.extension(p(14), v + (p(14) - v).normal() * radius);
  angularArc(v, radius, from, to);
  return ErrorStatus::eOk;
}

ErrorStatus AngularDimensionPicture::drawTwoLines() {
  // The lines 13-14 and 15-10 meet at the vertex; each ray runs to the line's far end.
  Vector2d u = p(14) - p(13), w = p(10) - p(15);
  double den = u.cross(w);
  if (std::abs(den) < 1e-12) return ErrorStatus::eDegenerateGeometry;
  Point2d v = p(13) + u * ((p(15) - p(13)).cross(w) / den);
  Point2d far1 = v.distanceTo(p(13)) > v.distanceTo(p(14)) ? p(13) : p(14);
  Point2d far2 = v.distanceTo(p(15)) > v.distanceTo(p(10)) ? p(15) : p(10);
  double radius = v.distanceTo(p(16));
  double from, to;
  arcHolding(geom::angleFromTo(v, far1), geom::angleFromTo(v, far2), geom::angleFromTo(v, p(16)),
             from, to);
  // Extension lines where the arc reaches past a line's end.
  for (Point2d far : {far1, far2})
    if (v.distanceTo(far) < radius) sketch.extension(far, v + (far - v).normal() * radius);
  angularArc(v, radius, from, to);
  return ErrorStatus::eOk;
}

}  // namespace host::db
