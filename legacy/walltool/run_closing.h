// The end of a run: the cap-or-close question, the caps of a run's first and last segments by
// wall type group, the start and end caps of centre-line runs, and the closings of a run back
// to its first point.
#pragma once

#include <functional>

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// "Cap <No>?" of a run of one segment: "Y" runs `capIt`, "N" and Escape hatch the open run.
void askCapOfOneSegment(const std::function<void()>& capIt);
// Both ends of a run of one segment from start to end capped by wall type, then the hatch of a
// capped run and a redraw.
void capOneSegmentRun(const Point3d& start, const Point3d& end);
// Kind 1: a run of one segment ("Cap <No>?"); kind 2: of two or more ("Cap/Close?").
void AskCapOrClose(int kind);
// Which 1: both ends of segment A; 2: the start of A and the end of B. `LastSegFrom`/`LastSegTo`
// hold the run's first segment, `NextSegFrom`/`NextSegTo` its last.
void CapSegmentEnds(int which);
void CapSegmentEndsUserType(int which);
// "CA" of the point method: the first segment `RunStart`-`CapSecondPoint`, the last
// `LastSegFrom`-`LastSegTo`.
void CapRunBothEnds();
void DrawRunStartCap(int which);
void DrawRunEndFinishCaps(int which);
// The closing segment from `NextSegTo` back to `LastSegFrom`, joined at both joints by the
// current style; `LastSegLines` then holds its lines.
void CloseRun();
void CloseRunByJointLines();
void CloseRunByConnectingLines();
// Each node's position layer made current in turn: the last node's stays.
void MakeListLayersCurrent(const SegLines& list);

// When the hatch setting is on, `HatchWallGaps`(mode).
void hatchIfOn(int mode);

}  // namespace qv::legacy
