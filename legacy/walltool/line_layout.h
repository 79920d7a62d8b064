// Where the lines of the current wall type cross the perpendicular to a segment at one point:
// each line's layer, the lines placed on both sides of the path and sorted into the eight line
// positions, stored for one of the four generation slots.
#pragma once

#include "host/geom/point.h"
#include "legacy/walltool/wall_type_record.h"

namespace qv::legacy {

// `LineLayerSlots` of the engine from the record's six line layers, in line order: "" no line,
// "0" the finish layer, else the wall-line layer; inner lines of the wall turn to the free-wall
// layer, a finish line right after a finish line is dropped.
void ResolveWallLineLayers(const WallTypeRecord& record);

// Places the current wall type's lines at `point` across `SegAngle` and stores them as segment
// A's start (slot 1) or end (2), or segment B's start (3) or end (4); any other slot stores no
// point. Also rewrites the wall type table's row of the current standard wall and
// `HatchPairTable`. Does nothing without a current wall type.
void ComputeWallLinePoints(const host::geom::Point3d& point, int slot);

}  // namespace qv::legacy
