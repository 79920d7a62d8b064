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
  WindowPlacement& f = WindowFrame();
  f.pick = pick;
  if (LocateWindowOnWallLine() == 0) {
    qv::print("\n<*ERROR*> 벽체선이 존재하지 않습니다.");
    return host::RTERROR;
  }
  if (!MeasureWallAcrossPoint()) return host::RTERROR;
  f.nearCorner = f.pick;
  f.acrossAngle = rxAngle(f.farPoint, f.pick);
  f.wallThickness = f.pick.distanceTo(f.farPoint);
  double turn = f.acrossAngle - f.alongAngle;
  NormalizeAngle(turn);
  // The window runs with the wall on its right hand: picked from the other side, its start is
  // the far end of the opening, and the faces' points move with it so that the cut stays over
  // the opening.
  if (turn < kRxPi) {
    const double w = WindowState().openingWidth;
    f.pick = qv::polar(f.pick, f.alongAngle, w);
    f.farPoint = qv::polar(f.farPoint, f.alongAngle, w);
    f.nearCorner = qv::polar(f.nearCorner, f.alongAngle, w);
    for (int i = 0; i < f.faces.count; ++i)
      f.faces[i].cross = qv::polar(f.faces[i].cross, f.alongAngle, w);
  }
  f.alongAngle = f.acrossAngle - 3 * kRxHalfPi;
  return DrawWindowByType() == host::RTERROR ? host::RTERROR : host::RTNORM;
}

int LocateWindowOnWallLine() {
  WindowPlacement& f = WindowFrame();
  const WindowDrawState& d = WindowState();
  const WindowSettings* s = windowModule.current();
  const Point3d picked = f.pick;
  const double along = f.alongAngle;
  const bool found = ForEachWallFaceAtPick(picked, [&](const Point3d& ls, const Point3d& le) {
    // Each line is measured from the user's pick: the last one met decides.
    if (d.fromWallEnd == 0) {
      const Point3d ref = FootOnLine(ls, le, d.reference);
      f.pick = FootOnLine(ls, le, qv::polar(ref, along, windowModule.get().appliedAdjustment));
    } else {
      const bool startNearer = picked.distanceTo(ls) < picked.distanceTo(le);
      const Point3d nearEnd = startNearer ? ls : le, farEnd = startNearer ? le : ls;
      f.alongAngle = rxAngle(picked, farEnd);
      if (s && s->fromWallEnd)
        f.pick = qv::polar(nearEnd, f.alongAngle, d.distanceFromEnd);
      else
        f.pick = qv::polar(picked, f.alongAngle, -d.openingWidth / 2);
    }
  });
  return found ? 1 : 0;
}

bool MeasureWallAcrossPoint() {
  const std::vector<std::string> layers = WallFaceLayers();
  WindowPlacement& f = WindowFrame();
  const Point3d q1 = qv::polar(f.pick, f.alongAngle + kRxHalfPi, 500);
  const Point3d q2 = qv::polar(f.pick, f.alongAngle + 3 * kRxHalfPi, 500);
  WallFaceTable& e = f.faces;
  if (!GatherWallFacesAcross(q1, q2, layers, f.pick, {.wholeUnits = false, .farFirst = true}, e))
    return false;
  f.pick = e[0].cross;
  f.farPoint = e[e.count - 1].cross;
  Point3d target;
  if (WindowState().fromWallEnd == 1) {
    target = f.pick.distanceTo(e[0].end) > f.pick.distanceTo(e[0].start) ? e[0].end : e[0].start;
  } else {
    const Point3d ahead = qv::polar(f.pick, f.alongAngle, WindowState().openingWidth);
    target = FootOnLine(e[0].start, e[0].end, ahead);
  }
  f.alongAngle = rxAngle(f.pick, target);
  f.nearCorner = f.pick;
  f.acrossAngle = rxAngle(f.farPoint, f.pick);
  return true;
}

void SetFrameFromOpening(const Point3d& p0, const Point3d& p1, const Point3d& p2) {
  WindowPlacement& f = WindowFrame();
  f.nearCorner = f.pick = p1;
  f.farPoint = p0;
  f.alongAngle = rxAngle(p0, p2);
  f.acrossAngle = rxAngle(p0, p1);
  f.wallThickness = p0.distanceTo(p1);
  f.faces.count = 0;
}

}  // namespace qv::openings
