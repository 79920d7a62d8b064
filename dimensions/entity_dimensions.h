// Entity dimensions: each selected LINE dimensioned from its start to its end, horizontally,
// vertically or aligned with it, at a shown position or at the launcher's fixed distance.
#pragma once

#include "dimensions/point_chains.h"

namespace qv::dim {

// Mode 7: the direction asked (the last answer is the default, "A" at first), the lines, a
// position for each. 1 on an ordinary end, 0 on cancel.
int DrawEntityDimension(const ChainOptions& options);

}  // namespace qv::dim
