// The window command's routines: the command and its placement loop, the placement at the wall
// with its cut, and the drawing of the ten window types.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"

extern "C" void WindowPlanDraw();

namespace qv::openings {

void RunWindowPlanDraw();
// 5100 when the loop ends by its go-on flag, 0 by Enter or Escape at a first prompt.
int WindowPlacementLoop();

// Methods 1 and 2: the wall found at the pick, the frame set up, the window cut and drawn.
// 5100, or -5001 with the message when no wall was found.
int PlaceWindowAtPoint(const host::geom::Point3d& pick);
// 1 when something passes through the pick (which moves to the window's start), else 0.
int LocateWindowOnWallLine();
// True when at least two wall faces lie across the pick: the face records, pick, far point,
// along and across angles set.
bool MeasureWallAcrossPoint();
// The cut of methods 1 and 2 from the face records.
void DrawWindowAtWall();
// Method 3: a finish line cut by the opening returned to the frame band at the jamb.
void ReturnFinishLineAtJamb(const host::geom::Point3d& p0, const host::geom::Point3d& p1,
                            const host::geom::Point3d& p2, const host::geom::Point3d& p3,
                            host::db::ObjectId finishLine);
// Method 3: the placement frame from the opening's corners.
void setFrameFromOpening(const host::geom::Point3d& p0, const host::geom::Point3d& p1,
                         const host::geom::Point3d& p2);

// The window of the drawing state's type and style from the placement frame; 5100.
int DrawWindowByType();
void drawWindowDetail(int type);
void drawWindowSimple(int type);

}  // namespace qv::openings
