// The routines that turn a wall path into lines: one straight segment (drawn, its ends closed
// or broken into the walls it joins), paths of two and more segments (corners joined, ends
// tidied, the path closed or broken into the walls at its ends), and their clean-ups.
#pragma once

#include "host/db/object_id.h"
#include "walls/wall_drawing.h"
#include "walls/wall_line_set.h"
#include "walls/wall_params.h"

namespace qv::walls {

// Redraws the drawing (wiping the preview), then hands the path to the routine for its length.
void DrawWallPath(WallDrawParams params, const WallPath& path, int commit, int tidyEnds, int closed,
                  int breakEnds);
void DrawSingleSegmentPath(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                           int breakEnds);

// One straight segment: probe, draw (colour BYLAYER), close the ends ("CA"), break the walls
// at both ends (breakEnds 1, with the automatic break on).
void ConfirmWallBreaks(WallDrawParams params, WallLineSet lines, const WallPath& path, int commit,
                       int tidyEnds, int breakEnds);
// Caps, finish returns or joins, and the cavity closed, at both ends of one straight wall.
void CloseWallEnds(WallDrawParams params, WallLineSet lines, host::db::ObjectId outerFinish,
                   host::db::ObjectId face2, host::db::ObjectId face3,
                   host::db::ObjectId innerFinish);

// One arc segment: every present role a concentric arc (colour BYLAYER), both ends closed with
// "CA"; an arc wall is never broken into the walls at its ends.
void DrawArcWallSegment(WallDrawParams params, WallLineSet lines, const WallPath& path, int commit,
                        int tidyEnds, int breakEnds);
// Caps, finish returns or joins, and the cavity closed, at both ends of one arc wall.
void CloseArcWallEnds(WallDrawParams params, WallLineSet lines, host::db::ObjectId outerFinish,
                      host::db::ObjectId face2, host::db::ObjectId face3,
                      host::db::ObjectId innerFinish);

// Paths of two, and of three or more, straight and arc segments (breakEnds 2 breaks when both
// end segments are straight).
void BreakWallsAtNewWall(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                         int closed, int breakEnds);
void BreakWallsAtNewWall2(WallDrawParams params, const WallPath& path, int commit, int tidyEnds,
                          int closed, int breakEnds);

// The pieces at the ends of a drawn path: their kind (0 straight, 1 arc), per role the id and
// the points as drawn (an arc's start, point on it and end).
struct WallEndPieces {
  int kind = 0;
  host::db::ObjectId id[kWallRoles];
  WallLineSet points;
};

// The open end of a straight end piece closed: endSelector 1 at the pieces' start points (the
// path's start), 0 at their end points.
void TidyLineWallEnd(int endSelector, WallDrawParams params, const host::db::ObjectId ids[6]);
// The same for an arc end piece; `pieces` follows the arcs as they are reshaped.
void TidyArcWallEnd(int endSelector, WallDrawParams params, WallLineSet& pieces,
                    const host::db::ObjectId ids[6]);
// Finds the walls at both ends of the path (windows across its end points).
void ProbePathEnds(WallDrawParams params, const WallLineItem& first, const WallLineItem& last,
                   WallPickPair& startProbe, WallPickPair& endProbe);
// Joins the path's end pieces to the walls found and opens those walls.
void BreakWallsAtPathEnds(WallDrawParams params, const WallPickPair& startProbe,
                          const WallPickPair& endProbe, const WallEndPieces& first,
                          const WallEndPieces& last);
// The straight closing wall from the path's end back to its start ("CL"), its corners with the
// first and last pieces found by their kinds.
void closeWallPath(WallDrawParams params, const WallEndPieces& first, const WallEndPieces& last,
                   const WallLineItem& firstItem, const WallLineItem& lastItem);

}  // namespace qv::walls
