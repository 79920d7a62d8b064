// The old wall tool's centre-line select, box, two-point and centre-line offset methods, which
// draw the current wall type along picked centre lines or from two opposite corners, and two
// entries that nothing registers: the hint to run the tool and the wall hatch dialog without
// its guard.
#pragma once

namespace qv::legacy {

void WallCenterLineSelectDraw();  // 1001: a run along picked centre lines
void WallBoxDraw();               // 1003: a closed rectangular wall
void WallTwoPointDraw();          // 1004: an L-shaped wall of two segments
void WallCenterLineOffsetDraw();  // 1005: one straight wall on each picked centre line
void ShowRunWfdHint();
int RunWallHatchDialogDirect();

}  // namespace qv::legacy
