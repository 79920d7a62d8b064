// Ortho mode for picked points.
#include "host/editor/ortho.h"

#include <cmath>

namespace host::editor {

geom::Point3d orthoPoint(const geom::Point3d& base, const geom::Point3d& pick, double snapAngle) {
  double c = std::cos(snapAngle), s = std::sin(snapAngle);
  double dx = pick.x - base.x, dy = pick.y - base.y;
  // Coordinates in the snap frame.
  double u = dx * c + dy * s, v = -dx * s + dy * c;
  if (std::fabs(u) >= std::fabs(v)) {
    v = 0;
  } else {
    u = 0;
  }
  return {base.x + u * c - v * s, base.y + u * s + v * c, pick.z};
}

}  // namespace host::editor
