// Radius and diameter dimensions: the centre mark, the line to the chord point with its head,
// and the text on the line or past the circle at the end of a leader.
#include "host/db/dimension_picture.h"

#include <algorithm>
#include <cmath>

namespace host::db {

using geom::Point2d;
using geom::Vector2d;

void RadialDimensionPicture::leaderOutside(const Point2d& tip, const Vector2d& u) {
  // A leader from the chord point `tip` out along `u` by the leader length, its head the
  // DIMLDRBLK block, then the text along it or, with DIMTOH, level after a short landing.
  Point2d end = tip + u * d_.leaderLength();
  sketch.line(tip, end, k.lineColor);
  sketch.head(tip, -u, k.leaderBlock);
  if (k.toh != 0 && std::abs(u.y) > 1e-9) {
    Vector2d level(u.x < 0 ? -1 : 1, 0);
    Point2d landing = end + level * k.arrow;
    sketch.line(end, landing, k.lineColor);
    textAngle = 0;
    if (!userText) textAt = landing + level * (k.gap + width / 2);
    return;
  }
  textAngle = readableAngle(u.angle());
  if (!userText) {
    textAt = end + u * (k.gap + width / 2);
    if (k.tad != 0) textAt = textAt + unitAt(textAngle).perp() * (k.gap + k.text / 2);
  }
}

bool RadialDimensionPicture::textOutside(const Point2d& c, double r) const {
  if (k.tix) return false;
  if (userText) return c.distanceTo(p(11)) > r;
  return d_.leaderLength() > 0;
}

ErrorStatus RadialDimensionPicture::drawRadius() {
  Point2d c = p(10), q = p(15);
  sketch.centerMark(c, c.distanceTo(q));
  if (Vector2d u = (q - c).normal(); u.length() > 0 && textOutside(c, c.distanceTo(q))) {
    if (k.tofl) sketch.line(c, q, k.lineColor);
    leaderOutside(q, u);
    return ErrorStatus::eOk;
  }
  double breakHalf = 0;
  Point2d breakAt;
  placeOnLine(c, q, true, breakHalf, breakAt);
  Vector2d along = (q - c).normal();
  if (breakHalf > 0) {
    double t = (breakAt - c).dot(along);
    sketch.line(c, c + along * std::max(0.0, t - breakHalf), k.lineColor);
    sketch.line(c + along * (t + breakHalf), q, k.lineColor);
  } else {
    sketch.line(c, q, k.lineColor);
  }
  sketch.head(q, q - c, k.block2);
  return ErrorStatus::eOk;
}

ErrorStatus RadialDimensionPicture::drawDiameter() {
  Point2d a = p(15), b = p(10);
  Point2d c((a.x + b.x) / 2, (a.y + b.y) / 2);
  sketch.centerMark(c, c.distanceTo(a));
  if (Vector2d u = (a - c).normal(); u.length() > 0 && textOutside(c, c.distanceTo(a))) {
    if (k.tofl) {
      sketch.line(b, a, k.lineColor);
      if (!k.sd1) sketch.head(b, b - a, k.block1);
    }
    leaderOutside(a, u);
    return ErrorStatus::eOk;
  }
  double breakHalf = 0;
  Point2d breakAt;
  placeOnLine(b, a, true, breakHalf, breakAt);
  dimensionLine(b, a, true, breakHalf, breakAt, true);
  return ErrorStatus::eOk;
}

}  // namespace host::db
