// Line dimensions: a line drawn across parallel lines gets one aligned dimension for each gap
// between neighbouring crossings, on the drawn line itself, and on request a total one step
// aside; the manual variant dimensions a chain of picked points. Extension lines are
// suppressed on these dimensions alone: DIMSE1, DIMSE2 and DIMDLI are as before when it ends.
#pragma once

namespace qv::dim {

// Mode 6: "M" the manual variant (1), else the automatic one. RTNORM once the crossings were
// collected, 1 on another ordinary end, 0 on cancel.
int DrawLineDimension();
// The dimensions over the first `count` crossings of the module's point list; 1 on an ordinary
// end, 0 on cancel or "No".
int DrawLineDimensionChain(int count);
void DrawLineDimensionManual();

}  // namespace qv::dim
