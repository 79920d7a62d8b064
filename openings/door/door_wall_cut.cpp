// The cut of the one-point methods: the faces of the wall-line table opened over the door and
// a gap at each jamb, the face pairs closed, the finish removed or returned to the frame.
#include <string>

#include "host/db/symbol_table.h"
#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/opening_helpers.h"
#include "openings/opening_layers.h"
#include "openings/wall_face_cut.h"
#include "openings/wall_face_roles.h"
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
  return doorPlacement().AlongAngle;
}

// FindWallLinesAcrossPoint takes this angle from the far point to the hinge point, so it points
// out of the wall on the pick's side, and adding kRxPi turns it into the wall.
double swing() {
  return doorPlacement().SwingAngle;
}

// The opening over the faces: the door's width, widened by the gaps while the wall is cut.
OpeningSpan cutSpan() {
  return {along(), doorDrawState().WidthReal};
}

// The outer pair closed on the wall layer.
void CloseWallEnds(int i, int j) {
  const std::string layer = openingLayer("C02");
  closeFacePair(doorPlacement().faces, {i, j}, cutSpan(), layer);
}

// The inner pair closed on the inner wall layer; end cap 3 draws from the second face.
void CloseInnerWallEnds(int i, int j) {
  const std::string layer = openingLayer("C05");
  closeInnerFacePair(doorPlacement().faces, {i, j}, cutSpan(), doorDrawState().EndCapNumber, layer,
                     true);
}

// A finish return drawn with "line" on the finish layer.
void finishReturn(const Point3d& from, double angle, double length) {
  openingLayer("C12");
  doorCommand({"line", from, qv::polar(from, angle, length), ""});
}

// Breaks one finish face over the door and draws its returns toward the frame. Entry 0 is the face
// nearest the pick; any other entry is handled as the far side. WidthReal must still be widened by
// both gaps here, so that q is the far edge of the cut.
void CutFinishLineDetail(int entry) {
  WallFaceRecord& r = doorPlacement().faces[entry];
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  const bool near = entry == 0;
  const double u = along(), n = swing(), w = d.WidthReal, t = wallDepth();
  const Point3d c = r.cross, q = qv::polar(c, u, w);
  // The returns are drawn by the line command and take the current colour, so it is set to BYLAYER
  // first.
  SetCurrentColor(256);
  if (!d.FrameWidthDefined) {
    // A positive offset sets the frame back from the near face, a negative one from the far face.
    // The signed offset is also the length of the returns, so one angle leads into the wall from
    // either side.
    const bool standsBack = near ? d.FrameOffsetReal > 0 : d.FrameOffsetReal < 0;
    if (standsBack) {
      const double depth = d.FrameOffsetReal == 0 ? 0 : d.FinishDepth;
      const Point3d c2 = qv::polar(c, u, depth), q2 = qv::polar(q, u, -depth);
      breakFace(r, q2, c2);
      finishReturn(c2, n + kRxPi, d.FrameOffsetReal);
      finishReturn(q2, n + kRxPi, d.FrameOffsetReal);
    } else {
      // With width 900 and gap 10 the cut is 920 wide. This break runs from 10 to 910, so the
      // finish line covers the gap at each jamb.
      breakFace(r, qv::polar(q, u, -d.GapReal), qv::polar(c, u, d.GapReal));
    }
    return;
  }
  const bool positioned = s && s->Position == 1;
  // b is the depth from this face to the frame. With a wall depth of 200 and a frame width of 120,
  // a centred frame gives 40 on both sides; an offset of 30 gives 30 on the near side and 200 -
  // 150 = 50 on the far side.
  double b = (t - d.FrameWidthReal) / 2;
  if (positioned) b = near ? d.FrameOffsetReal : t - (d.FrameWidthReal + d.FrameOffsetReal);
  Point3d c2 = qv::polar(c, u, d.GapReal), q2 = qv::polar(q, u, -d.GapReal);
  if (b > 0) {
    c2 = qv::polar(c, u, d.FinishDepth);
    q2 = qv::polar(q, u, -d.FinishDepth);
    const double into = near ? n + kRxPi : n;
    finishReturn(c2, into, b);
    finishReturn(q2, into, b);
  }
  breakFace(r, q2, c2);
}

void treatFinish(int entry) {
  WallFaceRecord& r = doorPlacement().faces[entry];
  if (doorDrawState().StyleNumber == 2)
    breakFace(r, r.cross, qv::polar(r.cross, along(), doorDrawState().WidthReal));
  else
    CutFinishLineDetail(entry);
}

}  // namespace

// Moves the placement points only. The face table keeps its crossings, so the cut still starts one
// gap before the frame.
void ApplyDoorGap() {
  DoorPlacement& f = doorPlacement();
  const double gap = doorDrawState().GapReal;
  f.FarPoint = qv::polar(f.FarPoint, f.AlongAngle, gap);
  f.HingePoint = qv::polar(f.HingePoint, f.AlongAngle, gap);
}

// Both points move by the same shift, so the distance between them stays as it was. A distance of
// 200 and a frame width of 120 give a shift of 40; a centred frame without a defined width is not
// moved.
void PositionDoorFrame() {
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  if (!s || (d.StyleNumber == 2 && d.TypeNumber == 8)) return;
  DoorPlacement& f = doorPlacement();
  const double into = f.SwingAngle + kRxPi;
  double shift = 0;
  if (s->Position == 1)
    shift = d.FrameOffsetReal;
  else if (d.FrameWidthDefined)
    shift = (f.FarPoint.distanceTo(f.HingePoint) - d.FrameWidthReal) / 2;
  f.FarPoint = qv::polar(f.FarPoint, into, shift);
  f.HingePoint = qv::polar(f.HingePoint, into, shift);
}

void CutWallAtDoor() {
  const WallFaceTable& t = doorPlacement().faces;
  const std::string finish = openingLayer("C12");
  const bool finishFirst = nearestFaceIsFinish(t, finish);
  DoorDrawState& d = doorDrawState();
  // cutSpan and the finish cut read WidthReal, so it is widened for them and taken back below.
  // GapReal must not change in between.
  d.WidthReal += 2 * d.GapReal;
  SetGeometryTolerance(0.0001);
  const WallFaceRoles roles = wallFaceRoles(t.count, finishFirst);
  // Walls of three and four faces have their wall layer set up first.
  if (t.count == 3 || t.count == 4) openingLayer("C02");
  for (int k : roles.finishes)
    treatFinish(k);
  if (roles.wall) CloseWallEnds(roles.wall->first, roles.wall->second);
  if (roles.inner) CloseInnerWallEnds(roles.inner->first, roles.inner->second);
  d.WidthReal -= 2 * d.GapReal;
  SetGeometryTolerance(-1);
}

void DrawDoor() {
  const DoorSettings* s = doorModule.current();
  if (!s) return;
  const bool onePoint = s->Method == 0 || s->Method == 1;
  if (onePoint) {
    // This search comes first because it sets the hinge point and the angle from which the line
    // across the wall is built.
    if (FindWallLineAtPick() == 0) {
      qv::print("\n<*ERROR*> 벽체선이 존재하지 않습니다.");
      return;
    }
    if (FindWallLinesAcrossPoint() == 0) {
      qv::print("\n<*ERROR*> 벽체는 적어도 두개 이상의 선이 필요합니다.");
      return;
    }
  }
  ApplyDoorGap();
  if (onePoint) CutWallAtDoor();
  PositionDoorFrame();
  DoorDrawState& d = doorDrawState();
  d.WidthReal = s->Width;
  MakeLayerCurrent(d.LayerName.c_str());
  if (d.StyleNumber == 2)
    DrawDoorSimple(d.TypeNumber);
  else if (d.StyleNumber == 1)
    DrawDoorDetail(d.TypeNumber);
}

void ReturnFinishLineToFrame(const Point3d& p0, const Point3d& p1, const Point3d& p2,
                             const Point3d& p3, ObjectId finishLine) {
  const DoorDrawState& d = doorDrawState();
  const DoorSettings* s = doorModule.current();
  if (!s || d.StyleNumber != 1) return;
  const double a = rxAngle(p0, p2), b = rxAngle(p0, p1), t = p0.distanceTo(p1);
  const double c = s->Position == 1 ? d.FrameOffsetReal : (t - d.FrameWidthReal) / 2;
  const Point3d f0 = qv::polar(p0, b, c);
  // k is how far the frame's edge stands in from each side of the opening. Width 900, gap 10 and
  // finish 25 give k = 35, with g0 at 35 and g1 at 920 - 35 = 885.
  const double k = s->FinishThickness + (s->Gap > 0 ? s->Gap : 0);
  const Point3d g0 = qv::polar(f0, a, k), h0 = qv::polar(g0, b, s->FrameWidth);
  const Point3d g1 = qv::polar(f0, a, s->Width + 2 * s->Gap - k),
                h1 = qv::polar(g1, b, s->FrameWidth);
  Point3d start, end;
  if (!GetLineEndPoints(finishLine, start, end)) return;
  const JambFoot jamb = nearerJambFoot(start, end, g1, g0);
  const Point3d foot = jamb.foot, g = jamb.first ? g1 : g0, h = jamb.first ? h1 : h0;
  // The end farther from the foot is kept and the other one moves to the foot; at equal distances
  // the start is kept.
  if (end.distanceTo(foot) > start.distanceTo(foot))
    SetLineEndPoints(end, foot, finishLine);
  else
    SetLineEndPoints(foot, start, finishLine);
  appendFinishReturn(finishLine, foot, g, h);
}

}  // namespace qv::openings
