// A wall of one straight segment: drawn, its ends closed, or broken into the walls at both
// ends, with the break confirmed when the settings ask for it.

#include "host/geom/point.h"
#include "rxLineEdits.h"
#include "walls/wall_end_break.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

// Where each present face meets the wall line found at one end; false when the end has no
// wall line or a face runs parallel to it (that end is then left as drawn).
bool faceCuts(const WallPickPair& probe, const ObjectId faces[], int count, Point3d cuts[]) {
  if (probe.wall.id.isNull()) return false;
  for (int i = 0; i < count; ++i)
    if (!IntersectLineIds(faces[i], probe.wall.id, cuts[i])) return false;
  return true;
}

void breakWalls(const WallDrawParams& params, const WallLineSet& lines, const ObjectId ids[],
                const WallPickPair& startProbe, const WallPickPair& endProbe) {
  const bool twoLeaves = params.secondLeafOn;
  const int faceCount = twoLeaves ? 4 : 2;
  const ObjectId faces[4] = {ids[kFace1], ids[kFace2], ids[kFace3], ids[kFace4]};
  Point3d s[4], e[4];
  const bool atStart = faceCuts(startProbe, faces, faceCount, s);
  const bool atEnd = faceCuts(endProbe, faces, faceCount, e);
  if (!atStart && !atEnd) return;

  // Every face is checked first, so that a refusal leaves nothing half reshaped.
  if (!canReshapeLines({faces[0], faces[1]}) ||
      (twoLeaves && !canReshapeLines({faces[2], faces[3]}))) {
    showCannotBreakWall();
    return;
  }
  for (int i = 0; i < faceCount; ++i) {
    const WallLine& line = lines.role[kFace1 + i];
    rxSetLinePoints(faces[i], atStart ? s[i] : line.start, atEnd ? e[i] : line.second);
  }

  if (atStart)
    breakWallAtEnd(params, startProbe, faces[0], s, "\n>> First Wall Break <Yes> ? [Y]es/[N]o : ");
  if (atEnd)
    breakWallAtEnd(params, endProbe, faces[0], e, "\n>> Second Wall Break <Yes> ? [Y]es/[N]o : ");

  // Finish lines: the outermost lines on each side meet the found finish (or wall) line.
  const int outer = params.outerFinishOn ? kOuterFinish : kFace1;
  const int inner = params.innerFinishOn ? kInnerFinish : (twoLeaves ? kFace4 : kFace2);
  const WallLine& lo = lines.role[outer];
  const WallLine& li = lines.role[inner];
  const WallPickHalf* targets[2] = {finishTarget(startProbe), finishTarget(endProbe)};
  Point3d o[2] = {lo.start, lo.second}, in[2] = {li.start, li.second};
  bool met[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    if (!targets[k]) continue;
    Point3d po, pi;
    met[k] = IntersectLines(lo.start, lo.second, targets[k]->start, targets[k]->end, po) &&
             IntersectLines(li.start, li.second, targets[k]->start, targets[k]->end, pi);
    if (met[k]) {
      o[k] = po;
      in[k] = pi;
    }
  }
  if (params.outerFinishOn && (met[0] || met[1]))
    rxSetLinePoints(ids[kOuterFinish], met[0] ? o[0] : lo.start, met[1] ? o[1] : lo.second);
  if (params.innerFinishOn && (met[0] || met[1]))
    rxSetLinePoints(ids[kInnerFinish], met[0] ? in[0] : li.start, met[1] ? in[1] : li.second);
  const WallPickPair* probes[2] = {&startProbe, &endProbe};
  for (int k = 0; k < 2; ++k)
    if (met[k] && probes[k]->finish.found) breakFoundLine(probes[k]->finish, o[k], in[k]);
}

}  // namespace

void ConfirmWallBreaks(WallDrawParams params, WallLineSet lines, const WallPath& path, int commit,
                       int tidyEnds, int breakEnds) {
  // A wall without a first leaf has no lines: every role is placed from face 1.
  if (!params.firstLeafOn || path.empty()) return;
  const bool breaking = params.autoBreak == 1 && breakEnds == 1 && commit == 1;
  WallPickPair startProbe, endProbe;
  if (breaking) {
    const double a = GetAngleBetweenPoints(path.front().GetStart(), path.front().GetSecond());
    const double d = params.firstLeaf / 3;
    probeWallEnd(lines.role[kFace1].start, a, d, startProbe);
    probeWallEnd(lines.role[kFace1].second, a, d, endProbe);
  }

  ObjectId ids[kWallRoles];
  for (int k = 0; k < kWallRoles; ++k) {
    if (!wallRolePresent(params, k)) continue;
    const WallLine& line = lines.role[k];
    if (commit == 1)
      ids[k] =
          makeWallLine(line.start, line.second, wallRoleLayer(params, k), 256, isFinishRole(k));
    else if (commit == 0)
      drawWallTempLine(line.start, line.second);
  }
  if (commit != 1) return;
  if (tidyEnds == 1)
    CloseWallEnds(params, lines, ids[kOuterFinish], ids[kFace2], ids[kFace3], ids[kInnerFinish]);
  if (breaking) breakWalls(params, lines, ids, startProbe, endProbe);
}

}  // namespace qv::walls
