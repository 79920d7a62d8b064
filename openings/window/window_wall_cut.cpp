// The cut of methods 1 and 2 from the face records: the face pairs opened over the opening and
// closed at its jambs, the finish faces returned to the frame band, the sill lines; and the
// finish return at the jambs that method 3 runs after the shared opening cut.
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/geom/tolerance.h"
#include "openings/opening_helpers.h"
#include "openings/opening_layers.h"
#include "openings/wall_face_cut.h"
#include "openings/wall_face_roles.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"

namespace qv::openings {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

double along() {
  return windowPlacement().AlongAngle;
}

double cutWidth() {
  return windowDrawState().OpeningWidthReal;
}

// Types 1, 4 and 7 to 10 use the steel frame alone; types 2 and 5, in neither group, fall through
// to the wood frame.
bool steelGroup(int type) {
  return type == 1 || type == 4 || type >= 7;
}

// Types 3 and 6 have both frames in the depth of the wall, so the two widths are added wherever
// their band is measured.
bool bothGroup(int type) {
  return type == 3 || type == 6;
}

void makeWindowLayerCurrent() {
  WindowDrawState& d = windowDrawState();
  if (d.LayerName.empty())
    openingSetLayer("C07", &d.LayerName);
  else
    MakeLayerCurrent(d.LayerName.c_str());
}

// The outer pair closed on line j's layer, read while the line is whole: the cut may leave
// nothing of it.
void CloseWallPairAtOpening(int i, int j) {
  WindowPlacement& f = windowPlacement();
  openingLayer("C03");
  SetCurrentColor(256);
  const std::string layer = entityLayerName(f.faces[j].name);
  closeFacePair(f.faces, {i, j}, {along(), cutWidth()}, layer);
}

// The inner pair closed on line j's layer too.
void CloseInnerPairAtOpening(int i, int j) {
  WindowPlacement& f = windowPlacement();
  openingLayer("C05");
  SetCurrentColor(256);
  const int cap = windowDrawState().EndCapNumber;
  const std::string layer = entityLayerName(f.faces[j].name);
  closeInnerFacePair(f.faces, {i, j}, {along(), cutWidth()}, cap, layer, false);
}

// How deep the finish returns into the wall at record k (0 or the last), by the frame band of
// the type's group.
double finishReturnDepth(bool first) {
  const WindowDrawState& d = windowDrawState();
  const WindowSettings* s = windowModule.current();
  const bool positioned = s && s->position == 1;
  const double t = windowPlacement().WallThickness, o = d.FrameOffsetReal;
  const double sw = d.SteelFrameWidthReal, ww = d.WoodFrameWidthReal;
  // With a wall of 200, steel 80 and wood 100, the centred band leaves 10 at each face; placed at
  // offset 5 it leaves 5 at record 0 and 15 at the last.
  if (bothGroup(d.TypeNumber)) {
    if (positioned) return first ? o : t - (ww + sw + o);
    return (t - ww - sw) / 2;
  }
  if (steelGroup(d.TypeNumber)) {
    if (positioned) return first ? o : t - (sw + o);
    // The offset shifts the centred band away from record 0: wall 200, steel 80 and offset 10 give
    // 70 there and 50 at the last, which with the band make 200 again.
    return first ? o + t / 2 - sw / 2 : t / 2 - sw / 2 - o;
  }
  if (positioned) return first ? o : t - (ww + o);
  return t / 2 - ww / 2;
}

void ReturnFinishAtOpening(int k) {
  WindowPlacement& f = windowPlacement();
  const WindowDrawState& d = windowDrawState();
  const bool first = k == 0;
  const double u = along();
  // SwingAngle points from the far face to the near one, so record 0 needs it reversed to go into
  // the wall.
  const double into = first ? f.SwingAngle + kRxPi : f.SwingAngle;
  const Point3d a = f.faces[k].cross, a2 = qv::polar(a, u, cutWidth());
  makeWindowLayerCurrent();
  const std::string finish = openingLayer("C12");
  const bool ownFlag = bothGroup(d.TypeNumber)    ? false
                       : steelGroup(d.TypeNumber) ? d.SteelFrameOff == 1
                                                  : d.WoodFrameOff == 1;
  // FinishDepth is finish plus gap: size 1200, gap 10 and finish 25 open 1220, so the finish is
  // cut at 35 and 1185, while a cut by the gap alone falls at 10 and 1210.
  const Point3d banded1 = qv::polar(a, u, d.FinishDepth),
                banded2 = qv::polar(a2, u, -d.FinishDepth);
  const Point3d gapped1 = qv::polar(a, u, d.GapReal), gapped2 = qv::polar(a2, u, -d.GapReal);
  if (ownFlag) {
    // Without a frame only one face gets returns, record 0 for a positive offset and the last for
    // a negative one; at zero the faces are just cut.
    const bool offsetSide = first ? d.FrameOffsetReal > 0 : d.FrameOffsetReal < 0;
    if (offsetSide) {
      breakFace(f.faces[k], banded1, banded2);
      // A negative offset turns the direction: the returns always run into the wall.
      const double depth = d.FrameOffsetReal < 0 ? -d.FrameOffsetReal : d.FrameOffsetReal;
      rxMakeLine(banded1, qv::polar(banded1, into, depth), finish, 256);
      rxMakeLine(banded2, qv::polar(banded2, into, depth), finish, 256);
    } else {
      breakFace(f.faces[k], gapped1, gapped2);
    }
  } else {
    const double g = finishReturnDepth(first);
    // A band that reaches the face or passes it leaves no room for a return: wall 150 with a
    // centred band of 180 gives -15, so the line is only cut.
    if (g > 0) {
      breakFace(f.faces[k], banded1, banded2);
      rxMakeLine(banded1, qv::polar(banded1, into, g), finish, 256);
      rxMakeLine(banded2, qv::polar(banded2, into, g), finish, 256);
    } else {
      breakFace(f.faces[k], gapped1, gapped2);
    }
  }
  if (d.SillDrawn) {
    makeWindowLayerCurrent();
    SetCurrentColor(d.SillColor);
  }
}

void DrawWindowSill(const std::string& finish) {
  WindowPlacement& f = windowPlacement();
  const WindowDrawState& d = windowDrawState();
  makeWindowLayerCurrent();
  for (int k : {0, f.faces.count - 1}) {
    if (host::sameIgnoringAsciiCase(entityLayerName(f.faces[k].name), finish)) continue;
    SetCurrentColor(d.SillColor);
    rxMakeLine(f.faces[k].cross, qv::polar(f.faces[k].cross, along(), cutWidth()), d.LayerName,
               d.SillColor);
  }
}

}  // namespace

// Works on the face records that MeasureWallAcrossPoint fills. The roles are settled before the
// first cut; then the finishes are returned, the wall pair and the inner pair closed, and the sill
// lines drawn last.
void DrawWindowAtWall() {
  WindowPlacement& f = windowPlacement();
  const std::string finish = openingLayer("C12");
  makeWindowLayerCurrent();
  const bool finishFirst = nearestFaceIsFinish(f.faces, finish);
  // This tolerance holds for all the cuts until the call with -1 at the end; a return added
  // between the two would leave it set.
  SetGeometryTolerance(0.0001);
  const WallFaceRoles roles = wallFaceRoles(f.faces.count, finishFirst);
  for (int k : roles.finishes)
    ReturnFinishAtOpening(k);
  if (roles.wall) CloseWallPairAtOpening(roles.wall->first, roles.wall->second);
  if (roles.inner) CloseInnerPairAtOpening(roles.inner->first, roles.inner->second);
  if (windowDrawState().SillDrawn && f.faces.count >= 2 && f.faces.count <= 6)
    DrawWindowSill(finish);
  SetGeometryTolerance(-1);
}

// Finds the corners of the frame band at both jambs, takes the jamb whose foot on the finish line
// is nearer, trims the line to that foot and adds the return from there.
void ReturnFinishLineAtJamb(const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d&,
                            ObjectId finishLine) {
  const WindowDrawState& d = windowDrawState();
  const WindowSettings* s = windowModule.current();
  if (!s || d.StyleNumber == 2) return;
  const double a = rxAngle(p0, p2), b = rxAngle(p0, p1);
  double w = d.SteelFrameWidthReal;
  if (bothGroup(d.TypeNumber)) {
    w = d.SteelFrameWidthReal + d.WoodFrameWidthReal;
  } else if (steelGroup(d.TypeNumber)) {
    if (d.SteelFrameOff == 1) return;
  } else {
    if (d.WoodFrameOff == 1) return;
    w = d.WoodFrameWidthReal;
  }
  // x is the band's edge on the p0 side: with a wall of 200 and a centred band of 80 it lies 60
  // from p0.
  const Point3d x = s->position == 1 ? qv::polar(p1, b, -(d.FrameOffsetReal + w))
                                     : qv::polar(p0, b, (p0.distanceTo(p1) - w) / 2);
  const double band = s->finishThickness + s->gap;
  // The far jamb mirrors the near one across the opening of size plus twice the gap.
  const Point3d y1 = qv::polar(x, a, band), y2 = qv::polar(y1, b, w);
  const Point3d z1 = qv::polar(x, a, s->size + 2.0 * s->gap - band), z2 = qv::polar(z1, b, w);
  Point3d start, end;
  if (!GetLineEndPoints(finishLine, start, end)) return;
  const JambFoot jamb = nearerJambFoot(start, end, y1, z1);
  const Point3d foot = jamb.foot, m = jamb.first ? y1 : z1, n = jamb.first ? y2 : z2;
  if (host::geom::isEqual(foot, start) || host::geom::isEqual(foot, end)) return;
  // The end nearer the foot moves to it, so the longer part of the line stays: 1000 long with the
  // foot 35 from its start leaves 965.
  if (foot.distanceTo(start) <= foot.distanceTo(end))
    SetLineEndPoints(foot, end, finishLine);
  else
    SetLineEndPoints(start, foot, finishLine);
  appendFinishReturn(finishLine, foot, m, n);
}

}  // namespace qv::openings
