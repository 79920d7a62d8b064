// The union tool (mode 12): selected linear dimensions that share an extension-line point and
// do not overlap are joined, pass after pass, until a chain is one overall dimension.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

// Mode 12.
void UnionDimensions();

// True when the probe through the middle of dimension A, along its extension lines (from a2
// toward its dimension-line point), crosses B's measured segment b1-b2.
bool IsOverlappingDim(const host::geom::Point3d& a1, const host::geom::Point3d& a2,
                      const host::geom::Point3d& aLine, const host::geom::Point3d& b1,
                      const host::geom::Point3d& b2);

// The LINEs of a block definition; false when it cannot be read.
bool CountBlockLines(host::db::ObjectId block, int& count);

}  // namespace qv::dim
