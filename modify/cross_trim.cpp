// The cross trim: two walls drawn across each other, each opened where the other passes, the
// inner pair of a double wall set back and closed, finishes stopped at the other wall.
#include <cmath>
#include <numbers>

#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_trims.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxDatabase.h"

namespace qv::modify {

namespace {

// The gap between two line directions, either way round, in [0, pi/2].
double directionGap(double a, double b) {
  // Lines drawn in opposite senses count as parallel: angles 3.1 and 0.1 differ by 3.0, and the
  // smaller of 3.0 and pi - 3.0 gives about 0.14.
  double d = std::fmod(std::abs(a - b), std::numbers::pi);
  return std::min(d, std::numbers::pi - d);
}

double directionOf(const TrimLine& line) {
  return std::atan2(line.end.y - line.start.y, line.end.x - line.start.x);
}

// The inner pair of `w` opened capThickness beyond each face of `o` and closed along them.
void CloseInnerPairAtCross(const TrimLineList& w, const WallRoles& wr, const TrimLineList& o,
                           const WallRoles& orl) {
  const double cap = wallWork.get().capThickness;
  // The indexes are used unchecked, so the caller must first see that hasInnerPair holds for this
  // wall.
  const TrimLine* inner[2] = {&w[wr.i1], &w[wr.i2]};
  Point3d atC1[2], atC2[2];
  for (int i = 0; i < 2; ++i) {
    const Point3d x1 = meet(*inner[i], o[orl.c1]);
    const Point3d x2 = meet(*inner[i], o[orl.c2]);
    // The negative distance moves each point away from the opposite face, out of the crossed wall.
    // With faces at 100 and 300 and a thickness of 20, the inner lines are opened from 80 to 320.
    atC1[i] = movedToward(x1, x2, -cap);
    atC2[i] = movedToward(x2, x1, -cap);
  }
  for (int i = 0; i < 2; ++i)
    breakTrimLine(*inner[i], atC1[i], atC2[i]);
  drawJunctionLine(atC1[0], atC1[1]);
  drawJunctionLine(atC2[0], atC2[1]);
}

}  // namespace

// Only directions are compared, so the picked line need not belong to either list. An unreadable
// pick or an empty wall1 gives 2. An empty wall2 gets a gap of pi, more than directionGap can
// return, so wall 1 wins; it also wins a tie.
int PickKeptWall(host::db::ObjectId picked, const TrimLineList& wall1, const TrimLineList& wall2) {
  TrimLine line;
  if (!readTrimLine(picked, line) || wall1.empty()) return 2;
  const double a = directionOf(line);
  const double to1 = directionGap(a, directionOf(wall1.front()));
  const double to2 = wall2.empty() ? std::numbers::pi : directionGap(a, directionOf(wall2.front()));
  return to1 <= to2 ? 1 : 2;
}

bool askKeptWall(const char* prompt, const Junction& junction) {
  WallModifyWork& w = wallWork.get();
  // 0 means neither wall is kept and both are opened. It is reset here so that the choice for the
  // previous junction does not carry over.
  w.keptWall = 0;
  if (w.differentWalls != 1) return true;
  qv::print(prompt);
  host::db::ObjectId picked;
  Point3d at;
  const int rc = host::editor::entSel("", picked, at);
  // Cancel ends the whole command through the false result. Any other failed pick turns the option
  // off in the shared settings and goes on with neither wall kept.
  if (rc == host::RTCAN) return false;
  if (rc == host::RTNORM)
    w.keptWall = PickKeptWall(picked, junction.wall1, junction.wall2);
  else
    w.differentWalls = 0;
  return true;
}

void WallCrossTrimLoop() {
  startTrimLoop(true);
  for (;;) {
    Junction j;
    const JunctionPick pick = pickJunction(j);
    if (pick == JunctionPick::kEnd) return;
    // The lines must be sorted into walls before the layer checks, which read the two lists filled
    // here.
    if (pick == JunctionPick::kSelected) ClassifyCrossLines(j);
    if (pick != JunctionPick::kSelected || !CheckWallLayers(j.wall1) || !CheckWallLayers(j.wall2)) {
      qv::print(kWrongWallsMessage);
      continue;
    }
    if (!askKeptWall("\n절단하지 않을 벽체 선택: ", j)) return;
    TrimCrossJunction(j);
  }
}

void ClassifyCrossLines(Junction& j) {
  // The box is normalised first because both the side tests and the corner p1 depend on it. A line
  // passing through bottom and top goes to wall1, one through left and right to wall2; one that
  // only cuts a corner, such as bottom and left, is dropped.
  NormalizeJunctionBox(j.box);
  for (const TrimLine& line : j.candidates) {
    const int sides = crossedSides(j.box, line);
    if (Crosses(sides, kBottom) && Crosses(sides, kTop))
      j.wall1.push_back(line);
    else if (Crosses(sides, kLeft) && Crosses(sides, kRight))
      j.wall2.push_back(line);
  }
  MeasureLinesFromCorner(j.wall1, j.box.p1);
  MeasureLinesFromCorner(j.wall2, j.box.p1);
  SortTrimLines(j.wall1);
  SortTrimLines(j.wall2);
}

void TrimCrossJunction(const Junction& j) {
  const WallModifyWork& w = wallWork.get();
  const TrimLineList& a = j.wall1;
  const TrimLineList& b = j.wall2;
  // Every crossing below is worked out from the coordinates held in the lists, which the breaks do
  // not change, so an earlier cut does not shift a later one.
  const WallRoles ra = rolesOf(a), rb = rolesOf(b);
  // The closing lines are drawn without setting a layer of their own, so the inner layer has to be
  // current beforehand.
  MakeLayerCurrent(w.innerLayer.c_str());
  if (w.keptWall != 1 && ra.hasInnerPair()) CloseInnerPairAtCross(a, ra, b, rb);
  if (w.keptWall != 2 && rb.hasInnerPair()) CloseInnerPairAtCross(b, rb, a, ra);

  // A finish always stops at the outermost lines of the wall that meets it.
  for (int f : {ra.f1, ra.f2})
    if (f >= 0) breakTrimLine(a[f], meet(a[f], b[rb.Outer1()]), meet(a[f], b[rb.Outer2()]));
  for (int f : {rb.f1, rb.f2})
    if (f >= 0) breakTrimLine(b[f], meet(b[f], a[ra.Outer1()]), meet(b[f], a[ra.Outer2()]));
  // With keptWall 1 only wall 2's faces are opened, with 2 only wall 1's, and with 0 both.
  if (w.keptWall != 1)
    for (int c : {ra.c1, ra.c2})
      breakTrimLine(a[c], meet(a[c], b[rb.c1]), meet(a[c], b[rb.c2]));
  if (w.keptWall != 2)
    for (int c : {rb.c1, rb.c2})
      breakTrimLine(b[c], meet(b[c], a[ra.c1]), meet(b[c], a[ra.c2]));
}

}  // namespace qv::modify
