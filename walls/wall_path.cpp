// A path handed to the routine for its length; paths of two and more segments, straight or
// arcs, drawn piece by piece from corner to corner, then tidied, closed or broken into the walls
// at its ends.
#include <vector>

#include "walls/wall_command.h"
#include "walls/wall_drawing.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

// The lines of one segment by its kind; false when an arc's points make no circle.
bool segmentLines(const WallDrawParams& params, const WallLineItem& item, WallLineSet& lines) {
  if (item.GetKind() == 0) {
    ComputeWallLinePoints(item.GetStart(), item.GetSecond(), params, item.GetOffset(), lines);
    return true;
  }
  if (item.GetKind() == 1)
    return ComputeArcWallLinePoints(item.GetStart(), item.GetSecond(), item.GetThird(), params,
                                    item.GetOffset(), lines);
  return false;
}

// One piece of one role: a line (kind 0) from `from` to `to`, or an arc through `mid`.
struct Piece {
  int kind = 0;
  Point3d from, mid, to;
};

// Every path of two or more segments: pieces per role chained through the corners of
// consecutive segments (at two arcs that do not meet, the next arc starts at its own start).
// The ends are probed before anything is drawn, so the windows never catch the new wall itself.
void drawPathPieces(const WallDrawParams& params, const WallPath& path, int commit, int tidyEnds,
                    int closed, int breakEnds) {
  const std::size_t n = path.size();
  if (n < 2 || !params.firstLeafOn) return;
  std::vector<WallLineSet> sets(n);
  for (std::size_t i = 0; i < n; ++i)
    if (!segmentLines(params, path[i], sets[i])) return;
  std::vector<WallCornerPoints> corners(n - 1);
  std::vector<WallArcJoinSet> joins(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i)
    intersectWallPieces(params, path[i].GetKind(), sets[i], path[i + 1].GetKind(), sets[i + 1],
                        corners[i], joins[i]);

  const int firstKind = path.front().GetKind(), lastKind = path.back().GetKind();
  const bool straightEnds = firstKind == 0 && lastKind == 0;
  const bool breaking = params.autoBreak == 1 && breakEnds == 2 && commit == 1;
  WallPickPair startProbe, endProbe;
  if (breaking && straightEnds)
    ProbePathEnds(params, path.front(), path.back(), startProbe, endProbe);

  WallEndPieces first, last;
  first.kind = firstKind;
  last.kind = lastKind;
  for (int k = 0; k < kWallRoles; ++k) {
    if (!wallRolePresent(params, k)) continue;
    const LayerColorPair& slot = wallRoleLayer(params, k);
    for (std::size_t i = 0; i < n; ++i) {
      Piece piece;
      piece.kind = path[i].GetKind();
      const WallLine& line = sets[i].role[k];
      if (i == 0)
        piece.from = line.start;
      else if (piece.kind == 1 && path[i - 1].GetKind() == 1 && !joins[i - 1].role[k].met)
        piece.from = joins[i - 1].role[k].point;
      else
        piece.from = corners[i - 1].role[k];
      piece.mid = line.second;
      piece.to = i + 1 == n ? wallLineEnd(line, piece.kind) : corners[i].role[k];
      if (commit == 0) {
        if (piece.kind == 1)
          drawWallTempArc(piece.from, piece.mid, piece.to);
        else
          drawWallTempLine(piece.from, piece.to);
        continue;
      }
      if (commit != 1) continue;
      const ObjectId id =
          piece.kind == 1
              ? makeWallArc(piece.from, piece.mid, piece.to, slot, slot.GetColor(), isFinishRole(k))
              : makeWallLine(piece.from, piece.to, slot, slot.GetColor(), isFinishRole(k));
      const WallLine drawn = piece.kind == 1 ? WallLine{piece.from, piece.mid, piece.to}
                                             : WallLine{piece.from, piece.to, {}};
      if (i == 0) {
        first.id[k] = id;
        first.points.role[k] = drawn;
      }
      if (i + 1 == n) {
        last.id[k] = id;
        last.points.role[k] = drawn;
      }
    }
  }
  if (commit != 1) return;
  if (tidyEnds == 1) {
    if (firstKind == 1)
      TidyArcWallEnd(1, params, first.points, first.id);
    else
      TidyLineWallEnd(1, params, first.id);
    if (lastKind == 1)
      TidyArcWallEnd(0, params, last.points, last.id);
    else
      TidyLineWallEnd(0, params, last.id);
  }
  if (closed == 1) closeWallPath(params, first, last, path.front(), path.back());
  if (!breaking) return;
  // An arc at an end of the path is never broken into a wall. A longer path says so, before
  // anything is changed.
  if (straightEnds)
    BreakWallsAtPathEnds(params, startProbe, endProbe, first, last);
  else if (n > 2)
    showCannotBreakWall();
}

}  // namespace

void DrawWallPath(WallDrawParams params, const WallPath& path, int commit, int tidyEnds, int closed,
                  int breakEnds) {
  RedrawAllViews(1);
  if (path.size() == 1)
    DrawSingleSegmentPath(params, path, commit, tidyEnds, breakEnds);
  else if (path.size() == 2)
    BreakWallsAtNewWall(params, path, commit, tidyEnds, closed, breakEnds);
  else if (path.size() > 2)
    BreakWallsAtNewWall2(params, path, commit, tidyEnds, closed, breakEnds);
}

void DrawSingleSegmentPath(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                           int breakEnds) {
  if (path.empty()) return;
  const WallLineItem& item = path.front();
  WallLineSet lines;
  if (!segmentLines(params, item, lines)) return;
  if (item.GetKind() == 0)
    ConfirmWallBreaks(params, lines, path, commit, tidyEnds, breakEnds);
  else
    DrawArcWallSegment(params, lines, path, commit, tidyEnds, breakEnds);
}

void BreakWallsAtNewWall(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                         int closed, int breakEnds) {
  if (path.size() < 2) return;
  // Only the first two segments are read.
  WallPath two(path.begin(), path.begin() + 2);
  drawPathPieces(params, two, commit, tidyEnds, closed, breakEnds);
}

void BreakWallsAtNewWall2(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                          int closed, int breakEnds) {
  if (path.size() < 3) return;
  drawPathPieces(params, path, commit, tidyEnds, closed, breakEnds);
}

}  // namespace qv::walls
