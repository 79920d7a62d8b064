// The hatch of a finished run: each line position's collected lines traced into a temporary
// boundary polyline, the gaps between neighbouring positions hatched with the current wall
// type's patterns on the C13 layer, the boundaries erased; and the older hatch by a script.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::legacy {

// Mode 0 an open run, 1 a closed ring, 2 a capped run; other modes only clean up. 0 when a
// boundary cannot be traced (the boundaries drawn so far are erased), else the status of the
// final "regen".
int HatchWallGaps(int mode);
// The boundary points of the current trace, started afresh by the forward trace.
std::vector<host::geom::Point3d>& boundaryPointList();
// Along the lines of set(v) (the work set of position v + 1): false when it has none or two
// consecutive lines neither meet nor touch.
bool TraceLineForward(int v);
bool TraceLineBackward(int v);
// The corner where the last line of set(v) meets its first.
bool AppendRingCorner(int v);
// Hatches the gap (index 0 to 4) from the boundaries by the mode's rule and erases them.
void HatchBoundaries(int mode, int gapIndex, const std::vector<host::db::ObjectId>& boundaries);
void RedrawSelectionSet(const std::string& set);
// Writes "test.SCR" into the host's temporary folder and runs it; nothing runs when the file
// cannot be written (false).
bool HatchByScript(double value, int scale, const host::geom::Point3d& point);

}  // namespace qv::legacy
