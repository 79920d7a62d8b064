// Joint styles 2 to 4 on one segment list: the faces and finishes mitred as in style 1, the
// inner layer lines ended before the corner and the gap between two of them closed by a cross
// line on the free-wall layer. Style 2 sets both back by a face offset; style 3 lets the first
// line of the pair run to its corner and cuts the second across; style 4 is style 3 mirrored.
#pragma once

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// A LINE made directly on the free-wall layer, in no list and no work set.
void makeCrossLine(const Point3d& a, const Point3d& b);

// End code 1 treats the lines' starts (the segment after the corner), 2 their ends.
void JoinCornerStyle2(const SegLines& list, int endCode);
void JoinCornerStyle3(const SegLines& list, int endCode);
void JoinCornerStyle4(const SegLines& list, int endCode);

}  // namespace qv::legacy
