// The lines of one run segment, drawn by the current wall type through the host's "line": side
// 1 draws segment A into `FirstSegLines`, side 2 segment B into `LastSegLines`. A line is drawn
// only when both of its points are set.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::legacy {

// Faces, then inner lines, then finish lines, as the current standard wall has them.
void DrawSegmentLines(int side);

void DrawFaceLines(int side);                    // 2, 7 on the wall-line layer
void DrawInnerPair45(int side);                  // 4, 5 on the free-wall layer
void DrawInnerPair56(int side);                  // 5, 6 on the free-wall layer
void DrawInnerLines(int side);                   // 3 to 6 on the free-wall layer
void DrawFinishLinesByType(int type, int side);  // 1 (types 9-17), 8 (18-26), both (27-35)
void DrawFinishLines(int side);                  // 1, 8 on the finish layer

// The layer of a line position: finish (1, 8), wall line (2, 7) or free wall (3 to 6).
const std::string& positionLayer(int position);

// One engine line of `position` from a to b, recorded for `side` (0: in no list), finish
// lines marked for the auto-scale; the entity, or null when none was made.
host::db::ObjectId drawEngineLine(const host::geom::Point3d& a, const host::geom::Point3d& b,
                                  int position, int side);

}  // namespace qv::legacy
