/*
 * Caps the two ends of an open wall run. The end points come from the engine state, where a layout
 * has put them by line position: 2 and 7 are the faces, 1 and 8 the finishes, 3 to 6 the inner
 * lines. For the standard types the face caps are drawn and the recorded lines set back or
 * lengthened first; the inner caps then join the line ends as moved, so this order must stay. The
 * user-defined type takes a path of its own, led by its row in the wall type table, where -1 means
 * that a line is absent.
 */
#include "legacy/walltool/run_caps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::legacy {

namespace {

int capDistance() {
  // `atoi` drops a fraction and gives 0 for text that is no number; with 0 the inner lines stay
  // where they end.
  return std::atoi(wfdSettings().capDistance.c_str());
}

bool typeIn(int type, int from, int to) {
  return type >= from && type <= to;
}

// The positions each wall type sets back at a cap.
std::vector<int> setBackPositions(int type) {
  switch (type) {
    case 0:
      return {5, 6};
    case 1:
      return {4, 5};
    case 9:
      return {1, 5, 6};
    case 10:
      return {1, 4, 5};
    case 18:
      return {5, 6, 8};
    case 19:
      return {4, 5, 8};
    case 27:
      return {1, 5, 6, 8};
    case 28:
      return {1, 4, 5, 8};
    default:
      break;
  }
  if (typeIn(type, 11, 17)) return {1};
  if (typeIn(type, 20, 26)) return {8};
  if (typeIn(type, 29, 35)) return {1, 8};
  return {};
}

// The point `distance` from `from` towards `to`.
Point3d along(const Point3d& from, const Point3d& to, double distance) {
  // A negative distance goes away from `to`, which is how the finish lines are lengthened.
  return qv::polar(from, std::atan2(to.y - from.y, to.x - from.x), distance);
}

}  // namespace

void capLine(const EnginePoint& p, const EnginePoint& q) {
  if (p && q) qv::line(*p, *q);
}

void makeCapLayerCurrent() {
  setlayer("C03");
}

bool userOuterFinish() {
  return wallEngine().WallTypeTable[kUserWallType][0] != -1;
}

bool userInnerFinish() {
  return wallEngine().WallTypeTable[kUserWallType][7] != -1;
}

int userFinishCode() {
  return (userOuterFinish() ? 1 : 0) + (userInnerFinish() ? 2 : 0);
}

void CapRunEnds(int mode) {
  WallEngineState& e = wallEngine();
  layOutSegments(e.RunStart, e.CapSecondPoint, e.LastSegFrom, e.LastSegTo);
  // Mode 2 of `DrawFaceCaps` reads these saved points, so they are taken after the layout and
  // before that call.
  e.CapStartFace1 = e.LineStartA[2];
  e.CapStartFace2 = e.LineStartA[7];
  e.CapEndFace1 = e.LineEndB[2];
  e.CapEndFace2 = e.LineEndB[7];
  DrawFaceCaps(mode);
  DrawInnerCaps(mode);
}

void DrawFaceCaps(int mode) {
  WallEngineState& e = wallEngine();
  const WfdSettings& s = wfdSettings();
  makeCapLayerCurrent();
  if (mode == 1) {
    capLine(e.LineStartA[2], e.LineStartA[7]);
    capLine(e.LineEndB[2], e.LineEndB[7]);
  } else {
    capLine(e.CapStartFace1, e.CapStartFace2);
    capLine(e.CapEndFace1, e.CapEndFace2);
  }
  const SegLines& endList = mode == 1 ? e.FirstSegLines : e.LastSegLines;
  const int type = s.standardWall;
  // With a finish on one side only, a short line closes it onto its own face, so it must not be
  // lengthened below. Type 12 joins 1 to 2, type 20 joins 8 to 7.
  const bool oneSided = typeIn(type, 9, 26);
  if (typeIn(type, 9, 17) || typeIn(type, 18, 26)) {
    const int finish = type <= 17 ? 1 : 8, face = type <= 17 ? 2 : 7;
    MakeLayerCurrent(s.finishLayer.c_str());
    capLine(e.LineStartA[finish], e.LineStartA[face]);
    capLine(e.LineEndB[finish], e.LineEndB[face]);
  }
  SetBackAtCap(e.FirstSegLines, 1, !oneSided);
  SetBackAtCap(endList, 2, !oneSided);
}

void SetBackAtCap(const SegLines& list, int endCode, bool extendFinish) {
  if (!list) return;
  const std::vector<int> treated = setBackPositions(wfdSettings().standardWall);
  for (LineNode& node : *list) {
    if (std::find(treated.begin(), treated.end(), node.position) == treated.end()) continue;
    SetBackLineEnd(node, endCode, node.position, extendFinish, lineEnd(node, 1), lineEnd(node, 2));
  }
}

void SetBackLineEnd(LineNode& node, int endCode, int position, bool extendFinish,
                    const Point3d& start, const Point3d& end) {
  const double theta = std::atan2(end.y - start.y, end.x - start.x);
  const int d = capDistance();
  const bool vertical = start.x == end.x;
  // A line of no length has no direction to move along, so it is written back unchanged.
  if (vertical && start.y == end.y) {
    writeBack(node);
    return;
  }
  const bool finish = position == 1 || position == 8;
  const Point3d& at = endCode == 1 ? start : end;
  // Distances count along the line from start to end, so the sign turns them round at the end. For
  // a line from x = 0 to 1000 and a cap distance of 50, an inner line's start goes to 50 and its
  // end to 950; a lengthened finish goes to -25 and 1025.
  const double sign = endCode == 1 ? 1 : -1;
  Point3d moved = at;
  if (finish && extendFinish) moved = qv::polar(at, theta, -25 * sign);
  if (!finish) moved = qv::polar(at, theta, d * sign);
  // A vertical line keeps its exact x.
  if (vertical) moved.x = at.x;
  setLineEnd(node, endCode, moved);
  writeBack(node);
}

void DrawInnerCaps(int mode) {
  WallEngineState& e = wallEngine();
  DrawInnerCapLines(e.FirstSegLines, 1);
  DrawInnerCapLines(mode == 1 ? e.FirstSegLines : e.LastSegLines, 2);
}

void DrawInnerCapLines(const SegLines& list, int endCode) {
  PositionPoints at;
  for (const LineNode& node : linesOf(list))
    if (node.position >= 1 && node.position <= 8) at[node.position] = lineEnd(node, endCode);
  auto cap = [&](int a, int b) {
    if (at[a] && at[b]) DrawCapLine(*at[a], *at[b]);
  };
  auto finish = [&] {
    if (at[1] && at[8]) DrawFinishCapLine(*at[1], *at[8]);
  };
  const int type = wfdSettings().standardWall;
  if (type == 0 || type == 9 || type == 18 || type == 27) cap(6, 5);
  if (type == 1 || type == 10 || type == 19 || type == 28) cap(4, 5);
  if (typeIn(type, 27, 35)) finish();
}

void DrawCapLine(const Point3d& p, const Point3d& q) {
  MakeLayerCurrent(wfdSettings().freeWallLayer.c_str());
  qv::line(p, q);
}

void DrawFinishCapLine(const Point3d& p, const Point3d& q) {
  MakeLayerCurrent(wfdSettings().finishLayer.c_str());
  const host::db::ObjectId before = qv::lastEntity();
  qv::line(p, q);
  // The last entity is compared because a line that was not made would leave an older entity
  // there, which must not get the mark.
  const host::db::ObjectId made = qv::lastEntity();
  if (made != before) qv::addAutoScaleMark(made, "ASC_FINISH");
}

void CapUserWallType(int mode) {
  WallEngineState& e = wallEngine();
  const WfdSettings& s = wfdSettings();
  const WallTypeRow& row = e.WallTypeTable[kUserWallType];
  makeCapLayerCurrent();
  capLine(e.LineStartA[2], e.LineStartA[7]);
  capLine(e.LineEndB[2], e.LineEndB[7]);
  if (std::count(row.begin(), row.end(), -1) == 0) return;
  const int f = userFinishCode();
  CapUserTypeEnd(e.FirstSegLines, 1, f);
  CapUserTypeEnd(mode == 1 ? e.FirstSegLines : e.LastSegLines, 2, f);
  // With both finishes (code 3) `CapUserTypeEnd` has already wrapped them round the end, so only a
  // single finish is closed onto its face here.
  if (f == 1 || f == 2) {
    const int finish = f == 1 ? 1 : 8, face = f == 1 ? 2 : 7;
    MakeLayerCurrent(s.finishLayer.c_str());
    capLine(e.LineStartA[finish], e.LineStartA[face]);
    capLine(e.LineEndB[finish], e.LineEndB[face]);
  }
}

void CapUserTypeEnd(const SegLines& list, int end, int finishes) {
  if ((end != 1 && end != 2) || finishes < 0 || finishes > 3) return;
  const WfdSettings& s = wfdSettings();
  const WallTypeRow& row = wallEngine().WallTypeTable[std::min<int>(s.standardWall, 36)];
  auto present = [&](int p) { return row[p - 1] != -1; };
  int lo = 0, hi = 0;
  const int presentCount = present(3) + present(4) + present(5) + present(6);
  // With no inner line present in the row the pair falls back to 5 and 6; with just one, `lo`
  // stays 0 and no inner line is moved.
  if (presentCount == 0) {
    lo = 5;
    hi = 6;
  }
  // The lowest pair wins, since a set `lo` stops both loops: with 3, 5 and 6 present the pair is 3
  // and 5.
  for (int a = 3; a <= 5 && lo == 0 && presentCount > 1; ++a)
    for (int b = a + 1; b <= 6 && lo == 0; ++b)
      if (present(a) && present(b)) {
        lo = a;
        hi = b;
      }
  const int d = capDistance();
  EnginePoint capLo, capHi, fin1, fin8;
  LineList none;
  for (LineNode& node : list ? *list : none) {
    const int k = node.position;
    const Point3d p = lineEnd(node, end), q = lineEnd(node, end == 1 ? 2 : 1);
    EnginePoint* result = nullptr;
    Point3d moved;
    if (lo != 0 && (k == lo || k == hi)) {
      moved = along(p, q, d);
      result = k == lo ? &capLo : &capHi;
    } else if (finishes == 3 && (k == 1 || k == 8)) {
      moved = along(p, q, -25);
      result = k == 1 ? &fin1 : &fin8;
    }
    // Only the first line of a position is moved; its point is then set and later ones are passed
    // over.
    if (!result || *result) continue;
    *result = moved;
    setLineEnd(node, end, moved);
    writeBack(node);
  }
  MakeLayerCurrent(s.freeWallLayer.c_str());
  capLine(capLo, capHi);
  MakeLayerCurrent(s.finishLayer.c_str());
  capLine(fin1, fin8);
}

}  // namespace qv::legacy
