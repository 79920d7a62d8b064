// A wall run along the centre lines the centre-line method picked: one segment per line from
// corner to corner, joined by the current style, then closed at the corner of the last line
// with the first, or capped or closed as the drafter answers.
#pragma once

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// From `CentreLineList` and `CornerList` (at least one corner): one corner draws the first line
// alone and asks for caps, two draw the two-line path, more the path of three or more.
void DrawCentreLineRun();
// Mode 1: two lines, mode 2: three or more.
void DrawCentreLinePath(int mode);

// True when `corner` lies toward `towards` (an end of the line) seen from the pick's foot: the
// two directions from the foot less than 90 degrees apart.
bool cornerLiesToward(const CentreLineNode& line, const Point3d& corner, const Point3d& towards);

}  // namespace qv::legacy
