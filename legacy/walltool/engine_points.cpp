#include "legacy/walltool/engine_points.h"

bool IsAnyCoordPositive(const host::geom::Point3d& p) {
  return p.x > 0 || p.y > 0 || p.z > 0;
}
