// What the door and window commands share: the command's frame, the steps of their placement
// loops, and the placement across a wall between two picks.
#pragma once

#include <functional>
#include <string>

#include "host/geom/point.h"
#include "openings/opening_cut.h"

namespace qv::openings {

// The guard against the command running in another drawing, the banner, then `body`; the snap
// modes and the current layer as they were before it are put back after it.
void runOpeningCommand(const char* banner, void (*body)());

// Runs `body` with the command echo off; the echo in force before comes back (on when it could
// not be read).
void runWithEchoOff(const std::function<void()>& body);

// What a pass of a placement loop leaves: another pass, or the loop's end.
enum class LoopPass { kRepeat, kEnd };

// The keyword answered at a loop's first prompt, upper-cased; "" when none can be read.
std::string readLoopKeyword();

// The undo group of one door or window, so that "U" takes it back whole.
void beginUndoGroup();
void endUndoGroup();

// The placement between two picks across a wall, in one undo group begun before the search, so
// that the polylines it explodes come back with the opening on undo. The search's warnings are
// printed here; `noWall` (no wall line crossed) or `inWall` (the opening found, the wall lines
// nearest first) draws the opening and says whether it placed one. A pass that places nothing is
// taken back whole (exploded polylines and side markers), leaving no empty step.
void placeOpeningAcrossWall(
    const host::geom::Point3d& p1, const host::geom::Point3d& p2, bool fromWallEnd,
    double startDistance, double width, const std::function<bool()>& noWall,
    const std::function<bool(WallLineIdList& lines, const OpeningPoints& points)>& inWall);

}  // namespace qv::openings
