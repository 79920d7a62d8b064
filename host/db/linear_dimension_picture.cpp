// Rotated and aligned dimensions: extension lines from the origins to the dimension line, the
// text inside between the heads, past them, or along an extension line (DIMJUST 3 and 4).
#include "host/db/dimension_picture.h"

#include <algorithm>
#include <cmath>

namespace host::db {

using geom::Point2d;
using geom::Vector2d;

ErrorStatus LinearDimensionPicture::drawRotated() {
  return drawAlong(unitAt(d_.rotation()));
}

ErrorStatus LinearDimensionPicture::drawAligned() {
  return drawAlong((p(14) - p(13)).normal());
}

ErrorStatus LinearDimensionPicture::drawAlong(const Vector2d& dir) {
  if (dir.length() == 0) return ErrorStatus::eDegenerateGeometry;
  Point2d base = p(10);
  auto onLine = [&](const Point2d& q) { return base + dir * (q - base).dot(dir); };
  Point2d d1 = onLine(p(13)), d2 = onLine(p(14));
  // The definition point is kept where readers look for it: on the dimension line at the
  // second extension line.
  d_.setPoint(10, {d2.x, d2.y, d_.point(10).z});
  double room = d1.distanceTo(d2);
  if (k.just == 3 || k.just == 4) {
    // Text along the first (3) or second (4) extension line, past the dimension line:
    // beside it, the line drawn on under the text, or centred on it past its end.
    bool first = k.just == 3;
    Point2d origin = first ? p(13) : p(14), foot = first ? d1 : d2;
    Vector2d out = (foot - origin).normal();
    if (out.length() == 0) out = dir.perp();
    double beside = k.tad != 0 ? k.gap + width : 0;
    double beyond = std::max(k.extBeyond, beside);
    if (!k.se1) sketch.extension(p(13), d1, first ? beyond : k.extBeyond);
    if (!k.se2) sketch.extension(p(14), d2, first ? k.extBeyond : beyond);
    textAngle = readableAngle(out.angle());
    if (!userText) {
      double start = k.tad != 0 ? k.gap : k.extBeyond + k.gap;
      textAt = foot + out * (start + width / 2);
      if (k.tad != 0) textAt = textAt + unitAt(textAngle).perp() * (k.gap + k.text / 2);
    }
    dimensionLine(d1, d2, room >= 2 * k.arrow, 0, d1, true);
    return ErrorStatus::eOk;
  }
  if (!k.se1) sketch.extension(p(13), d1);
  if (!k.se2) sketch.extension(p(14), d2);
  bool textInside = k.tix || room >= width + 2 * k.arrow + 2 * k.gap;
  bool headsInside = room >= 2 * k.arrow + (textInside && k.tad == 0 ? width + 2 * k.gap : 0);
  if (!textInside && k.tix) textInside = true;
  double breakHalf = 0;
  Point2d breakAt;
  placeOnLine(d1, d2, textInside, breakHalf, breakAt);
  if (!textInside) breakHalf = 0;
  dimensionLine(d1, d2, headsInside, breakHalf, breakAt, textInside);
  return ErrorStatus::eOk;
}

}  // namespace host::db
