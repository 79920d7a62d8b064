// The dimension text tools: one typed text for every selected dimension or the measured values
// back, and texts put back at their default place, level. (The text move is the host's own
// DIMTEDIT, started by the dispatcher.)
#pragma once

namespace qv::dim {

// Mode 13: "N" a new text (blanks and an empty text allowed), "R" the measured value again.
void ModifyDimensionText();
// Mode 16: each selected dimension's text at its default position, rotation 0.
void ResetDimTextHome();

}  // namespace qv::dim
