// What the breaks of a new wall into the walls at its ends share: the window that finds the
// wall at an end, the line a finish meets there, and the found wall opened between the faces.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "walls/wall_line_set.h"
#include "walls/wall_params.h"

namespace qv::walls {

// Fills the probe from the LINEs crossing a window across `at`, `d` to either side along the
// direction `a` (radians).
void probeWallEnd(const host::geom::Point3d& at, double a, double d, WallPickPair& probe);
// The found line a finish meets: the finish line when there is one, else the wall line; null
// when neither was found.
const WallPickHalf* finishTarget(const WallPickPair& probe);
// Opens the wall found at an end between the cut points of the faces (two, or four for two
// leaves with the piece across the cavity on the cavity layer) when it lies on face 1's layer,
// asking `question` first when the settings want the break confirmed.
void breakWallAtEnd(const WallDrawParams& params, const WallPickPair& probe,
                    host::db::ObjectId face1, const host::geom::Point3d cuts[],
                    const char* question);

}  // namespace qv::walls
