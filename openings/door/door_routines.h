// The door command's routines: the command and its placement loop, the placement at the wall,
// the leaves by type and the frames with their thresholds.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "openings/opening_helpers.h"

extern "C" void DoorPlanDraw();

namespace qv::openings {

void RunDoorCommand();
void RunDoorPlacement();
void DoorPlacementLoop();
// Dialog 164 with the module's resources current; true on OK.
bool showDoorDialog();

// One door from the placement frame: the wall found and cut (methods 0 and 1), the frame moved
// by the gap and the frame position, the door layer current, the door drawn.
void DrawDoor();
int FindWallLineAtPick();
int FindWallLinesAcrossPoint();
void ApplyDoorGap();
void PositionDoorFrame();
void CutWallAtDoor();
// Method 2 with a defined frame width: the finish line returned to the frame's corner.
void ReturnFinishLineToFrame(const host::geom::Point3d& p0, const host::geom::Point3d& p1,
                             const host::geom::Point3d& p2, const host::geom::Point3d& p3,
                             host::db::ObjectId finishLine);

void DrawDoorSimple(int type);
void DrawDoorDetail(int type);

void DrawDoorFrame();
void NarrowForFrame();
void WidenForFrame();

}  // namespace qv::openings
