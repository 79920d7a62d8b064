// The layer a settings default takes from the layer assignment table.
#pragma once

#include "runtime/layer_color_pair.h"

namespace qv::plan {

// The layer of `code` set up by setlayer (created when the drawing lacks it, then made current),
// with colour BYLAYER; an empty layer when the code has no row or the table cannot be read.
LayerColorPair codeLayer(const char* code);

}  // namespace qv::plan
