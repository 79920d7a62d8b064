// Ortho and the snap grid for pointer picks.
#include "host/editor/ortho.h"

#include <cmath>

namespace host::editor {

// Works in the snap frame: the smaller of the two offsets from base is dropped and the other is
// turned back. At angle 0 with base (0,0), pick (5,2) gives (5,0); an exact diagonal keeps the X
// axis.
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

geom::Point3d gridPoint(const geom::Point3d& origin, const geom::Point3d& unit,
                        const geom::Point3d& pick, double snapAngle) {
  // Negated so that a NaN spacing also leaves the pick alone, along with zero and negative ones.
  if (!(unit.x > 0) || !(unit.y > 0)) return pick;
  double c = std::cos(snapAngle), s = std::sin(snapAngle);
  double dx = pick.x - origin.x, dy = pick.y - origin.y;
  // With spacing 10, an offset of 14 goes to 10 and 15 to 20.
  double u = std::round((dx * c + dy * s) / unit.x) * unit.x;
  double v = std::round((-dx * s + dy * c) / unit.y) * unit.y;
  return {origin.x + u * c - v * s, origin.y + u * s + v * c, pick.z};
}

}  // namespace host::editor
