// Ordinate dimensions: the leader from the feature to the leader point, the text past its end,
// laid out along the axes of the UCS the dimension was made in (group 51).
#include "host/db/dimension_picture.h"

#include <algorithm>
#include <cmath>

namespace host::db {

using geom::Point2d;
using geom::Vector2d;

ErrorStatus OrdinateDimensionPicture::draw() {
  const double a = -d_.horizontalDirection();
  const Vector2d ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
  Point2d feature = p(13), leader = p(14);
  sketch.extension(feature, leader);
  textAngle = a;
  if (!userText) {
    bool xType = d_.flags() & Dimension::kOrdinateX;
    const Vector2d rel = leader - feature;
    Vector2d out = xType ? ay * (rel.dot(ay) >= 0 ? 1 : -1) : ax * (rel.dot(ax) >= 0 ? 1 : -1);
    textAt = leader + out * (k.gap + (xType ? k.text : width) / 2);
    textAngle = a + (xType ? geom::kHalfPi : 0);
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
