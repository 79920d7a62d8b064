// The two line moves of the centre-line tools and the lengths they keep.
#include <cmath>

#include "modify/centre_line_tools.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxIntersections.h"
#include "rxPlaneGeometry.h"

namespace qv::modify {

using host::geom::Point3d;

ModuleState<CenterLineLengths> centerLineLengths;

bool ExtendLineToBase(const Point3d& pick, const LineEnds& base, LineEnds& line, double length) {
  Point3d foot, meet;
  if (!rxPerpendicularFoot(line.start, line.end, pick, foot) ||
      !rxIntersectLines(base.start, base.end, line.start, line.end, meet)) {
    qv::print("\n<*ERROR*> 교차점을 찾을 수 없습니다.");
    return false;
  }
  Point3d beyond;
  rxPolar(meet, rxAngle(foot, meet), length, beyond);
  // The start lies on the pick's side of the foot: the end is the one to move.
  if (line.start.distanceTo(foot) + foot.distanceTo(meet) - line.start.distanceTo(meet) < 0.0001)
    std::swap(line.start, line.end);
  // Back onto the line along the base line's direction.
  Point3d along;
  rxPolar(beyond, rxAngle(base.start, base.end), 1000, along);
  Point3d onLine;
  if (!rxIntersectLines(beyond, along, line.start, line.end, onLine)) {
    qv::print("\n<*ERROR*> 교차점을 찾을 수 없습니다.");
    return false;
  }
  line.start = onLine;
  return true;
}

void MoveLineEndToCorner(const Point3d& corner, const Point3d& pick, LineEnds& line,
                         double length) {
  const bool vertical = std::abs(line.start.x - line.end.x) < 0.00001;
  const double s = vertical ? line.start.y : line.start.x;
  const double p = vertical ? pick.y : pick.x;
  const double x = vertical ? corner.y : corner.x;
  const bool startMoves = (s < p && x <= p) || (s >= p && x > p);
  Point3d& moved = startMoves ? line.start : line.end;
  const Point3d fixed = startMoves ? line.end : line.start;
  Point3d past;
  rxPolar(corner, rxAngle(fixed, corner), length, past);
  moved.x = past.x;
  moved.y = past.y;
}

}  // namespace qv::modify
