// The wall at the pick of the one-point methods: the face picked, then the faces met by a
// line across the wall, nearest first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/opening_layers.h"
#include "openings/wall_face_search.h"
#include "openings/wall_face_table.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

// Drops q at right angles onto the line in plan. t is not limited to 0 to 1, so the foot may lie
// past either end, and a line of no length gives q back. For (0,0) to (1000,0) and q at (300,40),
// t is 0.3 and the foot is (300,0).
Point3d footKeepingHeight(const Point3d& s, const Point3d& e, const Point3d& q) {
  const double dx = e.x - s.x, dy = e.y - s.y, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return q;
  const double t = ((q.x - s.x) * dx + (q.y - s.y) * dy) / len2;
  return {s.x + t * dx, s.y + t * dy, q.z};
}

}  // namespace

int FindWallLineAtPick() {
  qv::setSysInt("OSMODE", 0);
  DoorPlacement& f = doorPlacement();
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  const bool found = forEachWallFaceAtPick(f.HingePoint, [&](const Point3d& ls, const Point3d& le) {
    if (d.BasePointMode == 1) {
      if (s && s->UseWallEndDistance) {
        const bool startNearer = f.HingePoint.distanceTo(ls) < f.HingePoint.distanceTo(le);
        const Point3d nearEnd = startNearer ? ls : le, other = startNearer ? le : ls;
        // On a face from 0 to 5000, with the pick at 1200 and a distance of 100, the hinge point
        // moves to 100 and the door runs toward 5000.
        f.HingePoint = qv::polar(nearEnd, rxAngle(nearEnd, other), d.WallEndDistanceReal);
        f.AlongAngle = rxAngle(f.HingePoint, other);
      } else {
        const bool endFarther = f.HingePoint.distanceTo(le) > f.HingePoint.distanceTo(ls);
        f.AlongAngle = rxAngle(f.HingePoint, endFarther ? le : ls);
      }
    } else {
      f.DirectionPoint = footKeepingHeight(ls, le, f.DirectionPoint);
      f.HingePoint = footKeepingHeight(ls, le, f.HingePoint);
      // Both points lie on the face's line by now, so the angle follows the wall. It is taken
      // before the hinge point moves by StartDistance, since a move past the direction point would
      // turn it round.
      f.AlongAngle = rxAngle(f.HingePoint, f.DirectionPoint);
      f.HingePoint = qv::polar(f.HingePoint, f.AlongAngle, f.StartDistance);
    }
  });
  return found ? 1 : 0;
}

int FindWallLinesAcrossPoint() {
  // The outer wall layer is set up too, though its lines are no faces.
  openingLayer("C01");
  const std::vector<std::string> wallLayers = wallFaceLayers();
  DoorPlacement& f = doorPlacement();
  // The cross line reaches 500 to each side of the hinge point, so a face farther off than that is
  // not met.
  const Point3d q1 = qv::polar(f.HingePoint, f.AlongAngle + kRxHalfPi, 500);
  const Point3d q2 = qv::polar(f.HingePoint, f.AlongAngle + kRxThreeHalfPi, 500);
  WallFaceTable& e = f.faces;
  if (!gatherWallFacesAcross(q1, q2, wallLayers, f.HingePoint,
                             {.wholeUnits = true, .farFirst = false}, e))
    return 0;
  // The table holds the nearest face first, so entry 0 gives the hinge side and the last entry the
  // far side. The swing angle below needs both points already replaced.
  f.HingePoint = e[0].cross;
  f.FarPoint = e[e.count - 1].cross;
  if (doorDrawState().BasePointMode == 1) {
    const bool endFarther = f.HingePoint.distanceTo(e[0].end) > f.HingePoint.distanceTo(e[0].start);
    f.AlongAngle = rxAngle(f.HingePoint, endFarther ? e[0].end : e[0].start);
  }
  f.SwingAngle = rxAngle(f.FarPoint, f.HingePoint);
  return 1;
}

}  // namespace qv::openings
