// The inner layer lines at the corner where a centre-line run closes: each inner line of the
// first and of the last segment brought to the other segment's face as the joint style allows,
// and a cross line closing the inner layer of each segment.
#pragma once

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// Wall types 0 to 35 (inner pair 5-6 or 4-5 by kind) and the user-defined type 36 (the first
// pair of inner positions present in its row).
void JoinInnerLayersAtClose(const SegLines& first, const SegLines& last);
void JoinInnerLayersAtCloseUserType(const SegLines& first, const SegLines& last);

}  // namespace qv::legacy
