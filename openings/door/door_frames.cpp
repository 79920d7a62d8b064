// The Detail style's door frame at both jambs in four profiles of wood (closed) or steel (open,
// with returns), the threshold lines between the frames, and the frame's share of the width.
#include <vector>

#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

// A point of frame coordinates: a along the opening from the jamb, d into the wall.
struct FramePoint {
  double a, d;
};

int currentFrameType() {
  const DoorDrawState& d = doorDrawState();
  return d.MaterialNumber == 1 ? d.WoodFrameNumber : d.SteelFrameNumber;
}

void MirrorDoorFrame(const Point3d& n0) {
  const DoorPlacement& f = doorPlacement();
  const Point3d m = qv::polar(n0, f.AlongAngle, doorDrawState().WidthReal / 2);
  const Point3d k = qv::polar(m, f.SwingAngle + kRxPi, 1000);
  doorCommand({"mirror", "l", "", m, k, ""});
}

void drawDoorFrameStyle(int type) {
  const DoorDrawState& d = doorDrawState();
  const DoorPlacement& f = doorPlacement();
  SetCurrentColor(d.FrameColor);
  const Point3d n0 = f.HingePoint;
  const double into = f.SwingAngle + kRxPi;
  const Point3d f0 = d.FrameWidthDefined ? qv::polar(n0, into, d.FrameWidthReal) : f.FarPoint;
  const double depth = n0.distanceTo(f0), w = d.WidthReal;
  const double s = d.FrameWidthDefined ? 40 : f.FarPoint.distanceTo(f.HingePoint) / 2 - 20;
  std::vector<FramePoint> profile;
  std::vector<FramePoint> full;
  FramePoint q0{30, 0}, r0{30, depth};
  switch (type) {
    case 1:
      profile = {{0, 0},           q0, {30, 40},  {45, 40}, {45, depth - 40},
                 {30, depth - 40}, r0, {0, depth}};
      full = {{45, depth - 40}, {45, 40}, q0, r0};
      break;
    case 2:
      profile = {{0, 0}, q0, {30, 40}, {45, 40}, {45, depth - s}, r0, {0, depth}};
      full = {{45, depth - s}, {45, 40}, q0, r0};
      break;
    case 3:
      r0 = {45, depth};
      profile = {{0, 0}, q0, {30, 40}, {45, 40}, r0, {0, depth}};
      full = {{45, 40}, q0, r0};
      break;
    default:
      q0 = {45, 0};
      r0 = {45, depth};
      profile = {{0, 0}, q0, r0, {0, depth}};
      full = {q0, r0};
      break;
  }
  auto at = [&](const FramePoint& p) {
    return qv::polar(qv::polar(n0, f.AlongAngle, p.a), into, p.d);
  };
  std::vector<DoorAnswer> answers{"pline"};
  const bool steel = d.MaterialNumber == 2;
  if (steel) answers.emplace_back(at({0, 30}));
  for (const FramePoint& p : profile)
    answers.emplace_back(at(p));
  if (steel) {
    answers.emplace_back(at({0, depth - 30}));
    answers.emplace_back("");
  } else {
    answers.emplace_back("c");
  }
  doorCommandList(answers);
  MirrorDoorFrame(n0);
  if (d.ThresholdFull || d.ThresholdEnds) {
    SetCurrentColor(d.ThresholdColor);
    const std::vector<FramePoint> ends{q0, r0};
    for (const FramePoint& p : d.ThresholdFull ? full : ends)
      doorCommand({"line", at(p), qv::polar(at(p), f.AlongAngle, w - 2 * p.a), ""});
  }
  doorPlacement().HingePoint = at(q0);
  SetCurrentColor(d.DoorColor);
}

double frameAllowance() {
  return currentFrameType() == 4 ? 90 : 60;
}

}  // namespace

void DrawDoorFrame() {
  SetCurrentColor(doorDrawState().FrameColor);
  drawDoorFrameStyle(currentFrameType());
}

void NarrowForFrame() {
  doorDrawState().WidthReal -= frameAllowance();
}

void WidenForFrame() {
  doorDrawState().WidthReal += frameAllowance();
}

}  // namespace qv::openings
