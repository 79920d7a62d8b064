// The divide tool (mode 11): one linear dimension replaced by a chain of the lengths typed as a
// spacing string ("500*4,200,300"), the rest of the old length as one more piece.
#pragma once

#include "runtime/spacing_strings.h"

namespace qv::dim {

// The divide's reading of a spacing string: "." belongs to a number, a repeat count is a whole
// number of at least 1.
inline constexpr SpacingGrammar kDivideGrammar{
    .pointInNumber = true, .mostDigits = 0, .wholeCounts = true};

// Mode 11.
void DivideDimension();

}  // namespace qv::dim
