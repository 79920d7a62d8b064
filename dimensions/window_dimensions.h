// Window dimensions: the lines of one direction caught by a window (or crossed by a fence for
// aligned dimensions), narrowed by layer, dimensioned as one chain between their near ends in
// the order of their distance from the first picked point, then the overall dimension.
#pragma once

#include <string>

#include "dimensions/point_chains.h"

namespace qv::dim {

// Mode 4: the kind asked (the tool's own last answer is the default), the window or fence,
// the chain.
void DrawWindowDimension(const ChainOptions& options);
// The chain over the `count` points of the module's point list, square to the direction `a`
// (radians, in the UCS); `kindText` names the kind in warnings.
void DrawWindowDimChain(int count, const std::string& kindText, double a,
                        const ChainOptions& options);

}  // namespace qv::dim
