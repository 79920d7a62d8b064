// Sub dimensions: a chain of dimensions one dimension-line step above or below an existing
// dimension, parallel to it.
#pragma once

namespace qv::dim {

// Mode 5: the side, the first two points, the reference dimension, then one more dimension for
// each further point. DIMDLI is as before the tool when it ends.
void DrawSubDimension();

}  // namespace qv::dim
