#include "runtime/turn_direction.h"

#include "rxPlaneGeometry.h"

int GetTurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c) {
  switch (rxPointSideOfLine(a, b, c)) {
    case 0:
      return 2;
    case 1:
      return 3;
    default:
      return 1;
  }
}
