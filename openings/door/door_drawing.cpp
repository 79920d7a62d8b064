// Host commands and frame points of the door drawing.
#include "openings/door/door_drawing.h"

#include <cmath>
#include <vector>

#include "openings/door/door_settings.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"

namespace qv::openings {

using host::geom::Point3d;

int doorCommand(std::initializer_list<DoorAnswer> answers) {
  return doorCommandList(std::vector<DoorAnswer>(answers));
}

int doorCommandList(const std::vector<DoorAnswer>& answers) {
  return sendCommandAnswers(answers);
}

Point3d Mid(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

Point3d leafMidPoint(const Point3d& p, double a, double b, double w) {
  const Point3d m = Mid(qv::polar(p, a, w), qv::polar(p, b, w));
  return qv::polar(p, rxAngle(p, m), w);
}

double wallDepth() {
  return doorPlacement().FarPoint.distanceTo(doorPlacement().HingePoint);
}

}  // namespace qv::openings
