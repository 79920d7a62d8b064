// The old wall tool's point method, which draws a run of the current wall type through picked
// points (or a polyline's vertices) segment by segment, with cap, close and undo of the last
// segment, and the polyline method that feeds it each picked polyline.
#pragma once

namespace qv::legacy {

void WallPointDraw();     // 1000
void WallPolyLineDraw();  // 1002

}  // namespace qv::legacy
