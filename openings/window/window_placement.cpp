// The wall at the pick of methods 1 and 2: the face picked, the faces met by a line across the
// wall sorted outermost on the pick's side first, and the frame of the window set up from them.
#include <cmath>
#include <string>
#include <vector>

#include "host/db/line.h"
#include "openings/opening_helpers.h"
#include "openings/opening_layers.h"
#include "openings/wall_face_search.h"
#include "openings/wall_face_table.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

namespace qv::openings {

using host::geom::Point3d;

int PlaceWindowAtPoint(const Point3d& pick) {
  WindowPlacement& f = windowPlacement();
  f.PickPoint = pick;
  if (LocateWindowOnWallLine() == 0) {
    qv::print("\n<*ERROR*> 벽체선이 존재하지 않습니다.");
    return host::RTERROR;
  }
  if (!MeasureWallAcrossPoint()) return host::RTERROR;
  f.NearCorner = f.PickPoint;
  f.SwingAngle = rxAngle(f.FarPoint, f.PickPoint);
  f.WallThickness = f.PickPoint.distanceTo(f.FarPoint);
  double turn = f.SwingAngle - f.AlongAngle;
  NormalizeAngle(turn);
  // The window runs with the wall on its right hand: picked from the other side, its start is
  // the far end of the opening, and the faces' points move with it so that the cut stays over
  // the opening.
  if (turn < kRxPi) {
    const double w = windowDrawState().OpeningWidthReal;
    f.PickPoint = qv::polar(f.PickPoint, f.AlongAngle, w);
    f.FarPoint = qv::polar(f.FarPoint, f.AlongAngle, w);
    f.NearCorner = qv::polar(f.NearCorner, f.AlongAngle, w);
    for (int i = 0; i < f.faces.count; ++i)
      f.faces[i].cross = qv::polar(f.faces[i].cross, f.AlongAngle, w);
  }
  f.AlongAngle = f.SwingAngle - 3 * kRxHalfPi;
  return DrawWindowByType() == host::RTERROR ? host::RTERROR : host::RTNORM;
}

int LocateWindowOnWallLine() {
  WindowPlacement& f = windowPlacement();
  const WindowDrawState& d = windowDrawState();
  const WindowSettings* s = windowModule.current();
  const Point3d picked = f.PickPoint;
  const double along = f.AlongAngle;
  const bool found = forEachWallFaceAtPick(picked, [&](const Point3d& ls, const Point3d& le) {
    // Each line is measured from the user's pick: the last one met decides.
    if (d.FromWallEnd == 0) {
      const Point3d ref = footOnLine(ls, le, d.ReferencePoint);
      f.PickPoint = footOnLine(ls, le, qv::polar(ref, along, windowModule.get().appliedAdjustment));
    } else {
      const bool startNearer = picked.distanceTo(ls) < picked.distanceTo(le);
      const Point3d nearEnd = startNearer ? ls : le, farEnd = startNearer ? le : ls;
      f.AlongAngle = rxAngle(picked, farEnd);
      if (s && s->fromWallEnd)
        f.PickPoint = qv::polar(nearEnd, f.AlongAngle, d.WallEndDistanceReal);
      else
        f.PickPoint = qv::polar(picked, f.AlongAngle, -d.OpeningWidthReal / 2);
    }
  });
  return found ? 1 : 0;
}

bool MeasureWallAcrossPoint() {
  const std::vector<std::string> layers = wallFaceLayers();
  WindowPlacement& f = windowPlacement();
  const Point3d q1 = qv::polar(f.PickPoint, f.AlongAngle + kRxHalfPi, 500);
  const Point3d q2 = qv::polar(f.PickPoint, f.AlongAngle + 3 * kRxHalfPi, 500);
  WallFaceTable& e = f.faces;
  if (!gatherWallFacesAcross(q1, q2, layers, f.PickPoint, {.wholeUnits = false, .farFirst = true},
                             e))
    return false;
  f.PickPoint = e[0].cross;
  f.FarPoint = e[e.count - 1].cross;
  Point3d target;
  if (windowDrawState().FromWallEnd == 1) {
    target = f.PickPoint.distanceTo(e[0].end) > f.PickPoint.distanceTo(e[0].start) ? e[0].end
                                                                                   : e[0].start;
  } else {
    const Point3d ahead = qv::polar(f.PickPoint, f.AlongAngle, windowDrawState().OpeningWidthReal);
    target = footOnLine(e[0].start, e[0].end, ahead);
  }
  f.AlongAngle = rxAngle(f.PickPoint, target);
  f.NearCorner = f.PickPoint;
  f.SwingAngle = rxAngle(f.FarPoint, f.PickPoint);
  return true;
}

void setFrameFromOpening(const Point3d& p0, const Point3d& p1, const Point3d& p2) {
  WindowPlacement& f = windowPlacement();
  f.NearCorner = f.PickPoint = p1;
  f.FarPoint = p0;
  f.AlongAngle = rxAngle(p0, p2);
  f.SwingAngle = rxAngle(p0, p1);
  f.WallThickness = p0.distanceTo(p1);
  f.faces.count = 0;
}

}  // namespace qv::openings
