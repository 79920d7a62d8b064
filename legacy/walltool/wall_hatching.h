// The hatch of a finished run: each line position's collected lines traced into a temporary
// boundary polyline, each gap between the positions of its own two lines hatched with the current
// wall type's patterns on the C13 layer, the boundaries erased; and the older hatch by a script.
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
// Along the lines of a line position's work set (positions 1 to 8): false when it has none or
// two consecutive lines neither meet nor touch.
bool TraceLineForward(int position);
bool TraceLineBackward(int position);
// The corner where the last line of the position's work set meets its first.
bool AppendRingCorner(int position);
// Hatches the gap (index 0 to 4) from the boundaries by the mode's rule and erases them.
void HatchBoundaries(int mode, int gapIndex, const std::vector<host::db::ObjectId>& boundaries);
void RedrawSelectionSet(const std::string& set);
// The hatch's script: "bhatch" with its options, the scale × 10, the value and the point, each
// number as the C library's gcvt writes it ("100." for a whole number).
std::string hatchScript(double value, int scale, const host::geom::Point3d& point);
// Writes the hatch's script into a file of its own in the host's temporary folder
// ("test_XXXXXX.SCR"), runs it and removes it; nothing runs when the file cannot be written
// (false, the failure reported with its reason).
bool HatchByScript(double value, int scale, const host::geom::Point3d& point);

}  // namespace qv::legacy
