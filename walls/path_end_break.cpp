// A path that starts on one wall and ends on another joined to both: its end pieces reshaped
// to the walls' lines and those lines opened between the new faces (T junctions).

#include "rxLineEdits.h"
#include "walls/wall_end_break.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

// One end of the path: its pieces (the first ones run from the path's start, the last ones
// from the last corner to the path's end) and what was found there.
struct PathEnd {
  const WallEndPieces& pieces;
  const WallPickPair& probe;
  bool atStart;
  const char* question;
  Point3d cut[4] = {};
  bool cuts = false;

  PathEnd(const WallEndPieces& p, const WallPickPair& pr, bool start, const char* q)
      : pieces(p), probe(pr), atStart(start), question(q) {}

  // The piece's far end: the corner, which stays.
  const Point3d& corner(int role) const {
    const WallLine& l = pieces.points.role[role];
    return atStart ? l.second : l.start;
  }
};

bool findCuts(PathEnd& end, int faces) {
  if (end.probe.wall.id.isNull()) return false;
  for (int i = 0; i < faces; ++i)
    if (!IntersectLineIds(end.pieces.id[kFace1 + i], end.probe.wall.id, end.cut[i])) return false;
  return true;
}

}  // namespace

void ProbePathEnds(WallDrawParams params, const WallLineItem& first, const WallLineItem& last,
                   WallPickPair& startProbe, WallPickPair& endProbe) {
  const double d = params.firstLeaf / 3;
  probeWallEnd(first.GetStart(), GetAngleBetweenPoints(first.GetStart(), first.GetSecond()), d,
               startProbe);
  probeWallEnd(last.GetSecond(), GetAngleBetweenPoints(last.GetSecond(), last.GetStart()), d,
               endProbe);
}

void BreakWallsAtPathEnds(WallDrawParams params, const WallPickPair& startProbe,
                          const WallPickPair& endProbe, const WallEndPieces& first,
                          const WallEndPieces& last) {
  if (!params.firstLeafOn) return;
  const bool two = params.secondLeafOn;
  const int faces = two ? 4 : 2;
  PathEnd ends[2] = {{first, startProbe, true, "\n>> First Wall Break <Yes> ? [Y]es/[N]o : "},
                     {last, endProbe, false, "\n>> Second Wall Break <Yes> ? [Y]es/[N]o : "}};
  // An end without a wall line, or with a face parallel to it, is left as drawn.
  for (PathEnd& end : ends)
    end.cuts = findCuts(end, faces);
  if (!ends[0].cuts && !ends[1].cuts) return;

  // Every line to reshape is checked first, so that a refusal leaves nothing half done.
  for (const PathEnd& end : ends) {
    if (!end.cuts) continue;
    for (int k = 0; k < kWallRoles; ++k) {
      if (!wallRolePresent(params, k)) continue;
      if (!canReshapeLines({end.pieces.id[k]})) {
        showCannotBreakWall();
        return;
      }
    }
  }
  for (const PathEnd& end : ends) {
    if (!end.cuts) continue;
    for (int i = 0; i < faces; ++i)
      rxSetLinePoints(end.pieces.id[kFace1 + i], end.cut[i], end.corner(kFace1 + i));
  }

  for (const PathEnd& end : ends)
    if (end.cuts) breakWallAtEnd(params, end.probe, end.pieces.id[kFace1], end.cut, end.question);

  // Finish lines, or the outermost faces, meet the finish line found (else the wall line).
  const int outer = params.outerFinishOn ? kOuterFinish : kFace1;
  const int inner = params.innerFinishOn ? kInnerFinish : (two ? kFace4 : kFace2);
  for (const PathEnd& end : ends) {
    if (!end.cuts) continue;
    const WallPickHalf* target = finishTarget(end.probe);
    if (!target) continue;
    const WallLine& lo = end.pieces.points.role[outer];
    const WallLine& li = end.pieces.points.role[inner];
    Point3d fo, fi;
    if (!IntersectLines(lo.start, lo.second, target->start, target->end, fo) ||
        !IntersectLines(li.start, li.second, target->start, target->end, fi))
      continue;
    if (params.outerFinishOn) rxSetLinePoints(end.pieces.id[kOuterFinish], fo, end.corner(outer));
    if (params.innerFinishOn) rxSetLinePoints(end.pieces.id[kInnerFinish], fi, end.corner(inner));
    if (end.probe.finish.found) breakFoundLine(end.probe.finish, fo, fi);
  }
}

}  // namespace qv::walls
