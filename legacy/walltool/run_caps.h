// Caps at the ends of an open run: a face cap line across the wall end on the C03 layer, the
// finish lines closed or wrapped round the end, and the inner layer lines set back from the end
// and shut by a short line of their own; the user-defined type's end shaped by its row.
#pragma once

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// Mode 1: a run of one segment, both ends in `FirstSegLines`; mode 2: the start in
// `FirstSegLines`, the end in `LastSegLines`, the faces from the saved cap points.
void CapRunEnds(int mode);
void DrawFaceCaps(int mode);
// The treated positions of each line of the list moved back from the wall end (end code 1 the
// starts, 2 the ends); finish lines lengthened 25 past the end when `extendFinish`.
void SetBackAtCap(const SegLines& list, int endCode, bool extendFinish);
void SetBackLineEnd(LineNode& node, int endCode, int position, bool extendFinish,
                    const Point3d& start, const Point3d& end);
void DrawInnerCaps(int mode);
void DrawInnerCapLines(const SegLines& list, int endCode);
// "line" p to q on the free-wall layer, and on the finish layer with the auto-scale mark.
void DrawCapLine(const Point3d& p, const Point3d& q);
void DrawFinishCapLine(const Point3d& p, const Point3d& q);
// Both end caps of a run of the user-defined type.
void CapUserWallType(int mode);

// One end of a user-defined type's run (end 1 the starts, 2 the ends): the first present pair
// of inner lines set back by the cap distance and joined; with both finishes (3) lines 1 and
// 8 lengthened by 25 and joined. Finishes 0 none, 1 outer, 2 inner.
void CapUserTypeEnd(const SegLines& list, int end, int finishes);

// A cap line between two engine points; nothing when either is unset.
void capLine(const EnginePoint& p, const EnginePoint& q);
// The C03 layer made current; the wall-line setting is not touched.
void makeCapLayerCurrent();
// Outer (column 0) and inner (column 7) finish of the user-defined row.
bool userOuterFinish();
bool userInnerFinish();
// 0 neither, 1 outer only, 2 inner only, 3 both.
int userFinishCode();

}  // namespace qv::legacy
