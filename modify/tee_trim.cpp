// The tee trim: the stem's lines ended on the through wall, the near face opened between them
// (or left whole, or the stem run on to the far face), the inner pairs set back and closed.
#include "modify/wall_modify_settings.h"
#include "modify/wall_trims.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::modify {

namespace {

// The stem line's end inside the box: its start when that lies strictly inside, else its end.
void MoveBoxEnd(const JunctionBox& box, const TrimLine& line, const Point3d& to) {
  moveLineEnd(line.id, box.Holds(line.start), to);
}

// The stem's inner pair ends capThickness short of the through wall's near face, closed there.
void CloseStemInnerPair(const Junction& j, const WallRoles& rs, const WallRoles& rt) {
  const double cap = wallWork.get().capThickness;
  const TrimLineList& stem = j.wall1;
  const TrimLineList& through = j.wall2;
  Point3d ends[2];
  int k = 0;
  for (int i : {rs.i1, rs.i2}) {
    const Point3d near = meet(stem[i], through[rt.c1]);
    const Point3d far = meet(stem[i], through[rt.c2]);
    ends[k] = movedToward(near, far, -cap);
    MoveBoxEnd(j.box, stem[i], ends[k]);
    ++k;
  }
  drawJunctionLine(ends[0], ends[1]);
}

// The through wall's inner pair opened capThickness beyond the stem's faces, closed there.
void CloseThroughInnerPair(const Junction& j, const WallRoles& rs, const WallRoles& rt) {
  const double cap = wallWork.get().capThickness;
  const TrimLineList& stem = j.wall1;
  const TrimLineList& through = j.wall2;
  Point3d atC1[2], atC2[2];
  int k = 0;
  for (int i : {rt.i1, rt.i2}) {
    const Point3d x1 = meet(through[i], stem[rs.c1]);
    const Point3d x2 = meet(through[i], stem[rs.c2]);
    atC1[k] = movedToward(x1, x2, -cap);
    atC2[k] = movedToward(x2, x1, -cap);
    ++k;
  }
  breakTrimLine(through[rt.i1], atC1[0], atC2[0]);
  breakTrimLine(through[rt.i2], atC1[1], atC2[1]);
  drawJunctionLine(atC1[0], atC1[1]);
  drawJunctionLine(atC2[0], atC2[1]);
}

}  // namespace

void WallTeeTrimLoop() {
  startTrimLoop(true);
  for (;;) {
    Junction j;
    const JunctionPick pick = pickJunction(j);
    if (pick == JunctionPick::kEnd) return;
    if (pick != JunctionPick::kSelected || !ClassifyTeeLines(j) || !CheckWallLayers(j.wall1) ||
        !CheckWallLayers(j.wall2)) {
      qv::print(kWrongWallsMessage);
      continue;
    }
    if (!askKeptWall("\n절단되지 않은 벽체 선택: ", j)) return;
    TrimTeeJunction(j);
  }
}

bool ClassifyTeeLines(Junction& j) {
  NormalizeJunctionBox(j.box);
  int entry = -1;
  std::vector<int> stemSides;
  for (const TrimLine& line : j.candidates) {
    const int sides = crossedSides(j.box, line);
    const int side = entrySide(sides);
    if (side < 0) {
      // Through two opposite sides: the through wall; no side at all: not taken.
      if (sides != 0) j.wall2.push_back(line);
      continue;
    }
    entry = side;
    j.wall1.push_back(line);
    stemSides.push_back(sides);
  }
  if (entry >= 0) {
    const Point3d corner = sideCorner(j.box, entry);
    MeasureLinesFromCorner(j.wall1, corner);
    MeasureLinesFromCorner(j.wall2, corner);
  }
  SortTrimLines(j.wall1);
  SortTrimLines(j.wall2);
  for (int sides : stemSides)
    if (!Crosses(sides, entry)) return false;
  return true;
}

void TrimTeeJunction(const Junction& j) {
  const WallModifyWork& w = wallWork.get();
  const TrimLineList& stem = j.wall1;
  const TrimLineList& through = j.wall2;
  const WallRoles rs = rolesOf(stem), rt = rolesOf(through);
  MakeLayerCurrent(w.faceLayer.c_str());
  // The near finish is opened whichever wall is kept.
  if (rt.f1 >= 0)
    breakTrimLine(through[rt.f1], meet(stem[rs.Outer1()], through[rt.f1]),
                  meet(stem[rs.Outer2()], through[rt.f1]));
  if (w.keptWall != 2)
    breakTrimLine(through[rt.c1], meet(stem[rs.c1], through[rt.c1]),
                  meet(stem[rs.c2], through[rt.c1]));
  const int faceTarget = w.keptWall == 1 ? rt.c2 : rt.c1;
  for (int c : {rs.c1, rs.c2})
    MoveBoxEnd(j.box, stem[c], meet(stem[c], through[faceTarget]));
  for (int f : {rs.f1, rs.f2})
    if (f >= 0) MoveBoxEnd(j.box, stem[f], meet(stem[f], through[rt.Outer1()]));
  MakeLayerCurrent(w.innerLayer.c_str());
  if (rs.hasInnerPair()) CloseStemInnerPair(j, rs, rt);
  if (w.keptWall == 1 && rt.hasInnerPair()) CloseThroughInnerPair(j, rs, rt);
}

}  // namespace qv::modify
