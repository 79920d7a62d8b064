// The cap: a C02 line across the faces' open ends, finishes wrapped t beyond it (joined by a
// marked C12 line when both sides have one), an inner pair set back and closed on C05.
#include <cmath>
#include <numbers>

#include "modify/wall_modify_settings.h"
#include "modify/wall_trims.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::modify {

namespace {

constexpr std::size_t kMaxCapLines = 6;

struct CapState {
  Point3d centre;  // of the pick box
  Point3d w1, w2;  // the faces' near ends
};

// The end nearer the box centre; the end point when both are as near.
bool nearEndIsStart(const CapState& cap, const TrimLine& line) {
  return line.start.distanceTo(cap.centre) < line.end.distanceTo(cap.centre);
}

Point3d nearEnd(const CapState& cap, const TrimLine& line) {
  return nearEndIsStart(cap, line) ? line.start : line.end;
}

Point3d farEnd(const CapState& cap, const TrimLine& line) {
  return nearEndIsStart(cap, line) ? line.end : line.start;
}

// Kind 1 finish (marked), 2 face, 3 inner.
void DrawCapLine(const CapState& cap, int kind, const TrimLine& a, const TrimLine& b) {
  const WallModifyWork& w = wallWork.get();
  const std::string& layer = kind == 1 ? w.finishLayer : kind == 2 ? w.faceLayer : w.innerLayer;
  MakeLayerCurrent(layer.c_str());
  const host::db::ObjectId id = drawJunctionLine(nearEnd(cap, a), nearEnd(cap, b));
  if (kind == 1 && !id.isNull()) qv::addAutoScaleMark(id, "ASC_FINISH");
}

// The near end moved `offset` past the cap line (negative: short of it, toward the far end).
void moveNearEndPastCap(const CapState& cap, const TrimLine& line, double offset) {
  Point3d x;
  if (!meetLines(line.start, line.end, cap.w1, cap.w2, x)) return;
  const Point3d far = farEnd(cap, line);
  moveLineEnd(line.id, nearEndIsStart(cap, line), movedToward(x, far, -offset));
}

// The distance from line a's end point to line b, across a.
double FinishThickness(const TrimLine& a, const TrimLine& b) {
  const double across = std::atan2(a.end.y - a.start.y, a.end.x - a.start.x) + std::numbers::pi / 2;
  Point3d foot;
  if (!meetLines(b.start, b.end, a.end, Moved(a.end, across, 1000), foot))
    return wallWork.get().finishThickness;
  return a.end.distanceTo(foot);
}

}  // namespace

void WallCapLoop() {
  startTrimLoop(true);
  for (;;) {
    Junction j;
    const JunctionPick pick = pickJunction(j);
    if (pick == JunctionPick::kEnd) return;
    if (pick == JunctionPick::kSelected) {
      ClassifyCapLines(j);
      if (CheckWallLayers(j.wall1)) {
        DrawCap(j);
        continue;
      }
    }
    qv::print(kWrongWallsMessage);
  }
}

void ClassifyCapLines(Junction& j) {
  NormalizeJunctionBox(j.box);
  int entry = -1;
  for (const TrimLine& line : j.candidates) {
    const int side = entrySide(crossedSides(j.box, line));
    if (side < 0) continue;
    entry = side;
    j.wall1.push_back(line);
    if (j.wall1.size() == kMaxCapLines) break;
  }
  if (entry >= 0) MeasureLinesFromCorner(j.wall1, sideCorner(j.box, entry));
  SortTrimLines(j.wall1);
}

void DrawCap(const Junction& j) {
  WallModifyWork& w = wallWork.get();
  const TrimLineList& l = j.wall1;
  const int n = static_cast<int>(l.size());
  const WallRoles r = rolesOf(l);
  if (r.code == 1 || r.code == 3)
    w.finishThickness = FinishThickness(l[0], l[1]);
  else if (r.code == 2)
    w.finishThickness = FinishThickness(l[n - 1], l[n - 2]);
  CapState cap;
  cap.centre = j.box.Centre();
  cap.w1 = nearEnd(cap, l[r.c1]);
  cap.w2 = nearEnd(cap, l[r.c2]);
  for (int f : {r.f1, r.f2})
    if (f >= 0) moveNearEndPastCap(cap, l[f], w.finishThickness);
  DrawCapLine(cap, 2, l[r.c1], l[r.c2]);
  // The finishes' moved ends are read back for the line across them.
  if (r.code == 3) {
    TrimLine f1 = l[r.f1], f2 = l[r.f2];
    readTrimLine(f1.id, f1);
    readTrimLine(f2.id, f2);
    DrawCapLine(cap, 1, f1, f2);
  }
  if (r.hasInnerPair()) {
    moveNearEndPastCap(cap, l[r.i1], -w.capThickness);
    moveNearEndPastCap(cap, l[r.i2], -w.capThickness);
    TrimLine i1 = l[r.i1], i2 = l[r.i2];
    readTrimLine(i1.id, i1);
    readTrimLine(i2.id, i2);
    DrawCapLine(cap, 3, i1, i2);
  }
}

}  // namespace qv::modify
