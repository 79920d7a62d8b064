// The wall at the pick of methods 1 and 2: the face picked, the faces met by a line across the
// wall sorted outermost on the pick's side first, and the frame of the window set up from them.
#include <cmath>
#include <string>
#include <vector>

#include "host/db/line.h"
#include "openings/opening_helpers.h"
#include "openings/opening_layers.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "rxGeometry.h"
#include "rxHostCalls.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

using host::geom::Point3d;

namespace {

std::string windowCodeLayer(const char* code) {
  std::string name;
  OpeningSetLayer(code, &name);
  return name;
}

std::vector<std::string> wallFaceLayers() {
  return {windowCodeLayer("C12"), windowCodeLayer("C02"), windowCodeLayer("C05")};
}

bool onWallFaceLayer(const std::string& layer, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!n.empty() && layer == n) return true;
  return false;
}

Point3d polarOf(const Point3d& base, double angle, double dist) {
  Point3d out;
  rxPolar(base, angle, dist, out);
  return out;
}

// The foot on line s-e of the perpendicular through q (q itself for a degenerate line).
Point3d footOn(const Point3d& s, const Point3d& e, const Point3d& q) {
  Point3d foot = q;
  PerpendicularFoot(s, e, foot);
  return foot;
}

bool infiniteCross(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                   Point3d& out) {
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double cross = dx1 * dy2 - dy1 * dx2;
  const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
  if (scale <= 0 || std::abs(cross) <= 1e-12 * scale) return false;
  const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / cross;
  out = Point3d(a1.x + t * dx1, a1.y + t * dy1, a1.z);
  return true;
}

}  // namespace

int PlaceWindowAtPoint(const Point3d& pick) {
  WindowPlacement& f = WindowFrame();
  f.pick = pick;
  if (LocateWindowOnWallLine() == 0) {
    rxPrint("\n<*ERROR*> 벽체선이 존재하지 않습니다.");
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
    f.pick = polarOf(f.pick, f.alongAngle, w);
    f.farPoint = polarOf(f.farPoint, f.alongAngle, w);
    f.nearCorner = polarOf(f.nearCorner, f.alongAngle, w);
    for (int i = 0; i < f.faceCount; ++i)
      f.faces[i].cross = polarOf(f.faces[i].cross, f.alongAngle, w);
  }
  f.alongAngle = f.acrossAngle - 3 * kRxHalfPi;
  return DrawWindowByType() == host::RTERROR ? host::RTERROR : host::RTNORM;
}

int LocateWindowOnWallLine() {
  WindowPlacement& f = WindowFrame();
  const WindowDrawState& d = WindowState();
  const WindowSettings* s = CurrentWindowSettings();
  // The pick's point, widened by the tolerance at its coordinates' size so that a point typed
  // or computed on an oblique face still meets it.
  const double tol = rxToleranceAt({f.pick});
  RxSelectionSet set;
  if (set.SelectCrossing({f.pick.x - tol, f.pick.y - tol, f.pick.z},
                         {f.pick.x + tol, f.pick.y + tol, f.pick.z}) != 0 ||
      set.Length() <= 0)
    return 0;
  const std::vector<std::string> layers = wallFaceLayers();
  const Point3d picked = f.pick;
  const double along = f.alongAngle;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    const bool kept = line && onWallFaceLayer(ent->layer(), layers);
    const Point3d ls = line ? line->startPoint() : Point3d(),
                  le = line ? line->endPoint() : Point3d();
    rxCloseObject(ent);
    if (!kept) continue;
    // Each line is measured from the user's pick: the last one met decides.
    if (d.fromWallEnd == 0) {
      const Point3d ref = footOn(ls, le, d.reference);
      f.pick = footOn(ls, le, polarOf(ref, along, AppliedAdjustment()));
    } else {
      const bool startNearer = picked.distanceTo(ls) < picked.distanceTo(le);
      const Point3d nearEnd = startNearer ? ls : le, farEnd = startNearer ? le : ls;
      f.alongAngle = rxAngle(picked, farEnd);
      if (s && s->fromWallEnd)
        f.pick = polarOf(nearEnd, f.alongAngle, d.distanceFromEnd);
      else
        f.pick = polarOf(picked, f.alongAngle, -d.openingWidth / 2);
    }
  }
  return 1;
}

bool MeasureWallAcrossPoint() {
  const std::vector<std::string> layers = wallFaceLayers();
  WindowPlacement& f = WindowFrame();
  const Point3d q1 = polarOf(f.pick, f.alongAngle + kRxHalfPi, 500);
  const Point3d q2 = polarOf(f.pick, f.alongAngle + 3 * kRxHalfPi, 500);
  f.faceCount = 0;
  RxSelectionSet set;
  if (set.SelectCrossing(q1, q2) == 0) {
    // The table holds 20 faces; the rest of a crowded pick is left out.
    for (RxSelectionSetIterator it(set); !it.Done() && f.faceCount < kWindowFaceTableSize;
         it.Next()) {
      host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
      if (!ent) continue;
      auto* line = dynamic_cast<host::db::Line*>(ent);
      if (line && onWallFaceLayer(ent->layer(), layers)) {
        WindowFaceRecord& r = f.faces[f.faceCount];
        r.start = line->startPoint();
        r.end = line->endPoint();
        r.name = line->objectId();
        if (infiniteCross(r.start, r.end, q1, q2, r.cross)) {
          r.distance = q1.distanceTo(r.cross);
          ++f.faceCount;
        }
      }
      rxCloseObject(ent);
    }
  }
  if (f.faceCount < 2) {
    rxPrint("\n<*ERROR*> 벽체를 정확하게 선택하세요.");
    return false;
  }
  WindowFaceRecord* e = f.faces;
  const int n = f.faceCount;
  for (int i = 0; i < n - 1; ++i)
    for (int j = 0; j < n - 1 - i; ++j)
      if (e[j].distance < e[j + 1].distance) std::swap(e[j], e[j + 1]);
  if (f.pick.distanceTo(e[n - 1].cross) < f.pick.distanceTo(e[0].cross))
    for (int i = 0; i < n - 1; ++i)
      for (int j = 0; j < n - 1 - i; ++j)
        if (e[j].distance > e[j + 1].distance) std::swap(e[j], e[j + 1]);
  f.pick = e[0].cross;
  f.farPoint = e[n - 1].cross;
  Point3d target;
  if (WindowState().fromWallEnd == 1) {
    target = f.pick.distanceTo(e[0].end) > f.pick.distanceTo(e[0].start) ? e[0].end : e[0].start;
  } else {
    const Point3d ahead = polarOf(f.pick, f.alongAngle, WindowState().openingWidth);
    target = footOn(e[0].start, e[0].end, ahead);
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
  f.faceCount = 0;
}
