// What the wall routines share when they draw: lines made on a slot's layer (finish lines with
// the auto-scale mark), temporary vectors for a preview, the break question, reshapes checked
// before any edit, and cut points placed on the line they cut.
#pragma once

#include <initializer_list>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "walls/wall_line_set.h"

namespace qv::walls {

// The four flags that go with a path.
struct WallPathFlags {
  int commit = 0;     // 1 entities, 0 temporary vectors, other values nothing
  int tidyEnds = 0;   // "CA": close both open ends
  int closed = 0;     // "CL": close the path onto its start
  int breakEnds = 0;  // 1 one segment, 2 longer paths: break the walls at both ends
};

// A LINE on the slot's layer with `color`; finish lines get the auto-scale mark "ASC_FINISH".
// The id, null when the line could not be made.
host::db::ObjectId makeWallLine(const host::geom::Point3d& from, const host::geom::Point3d& to,
                                const LayerColorPair& slot, short color, bool finish);
// An ARC through three points on the slot's layer with `color`, as makeWallLine; null when
// the points make no arc.
host::db::ObjectId makeWallArc(const host::geom::Point3d& from, const host::geom::Point3d& mid,
                               const host::geom::Point3d& to, const LayerColorPair& slot,
                               short color, bool finish);
// A preview line and arc (colour 7, not highlighted).
void drawWallTempLine(const host::geom::Point3d& from, const host::geom::Point3d& to);
void drawWallTempArc(const host::geom::Point3d& from, const host::geom::Point3d& mid,
                     const host::geom::Point3d& to);

// "벽체를 자동 절단할 수 없습니다." in a message box.
void showCannotBreakWall();
// Asks the break question with "Y" as the default: Enter, "Y" or "y" confirm; anything else,
// and Escape, refuse.
bool confirmWallBreak(const char* question);
// True when every given line can be opened for write now, so that a run of reshapes either
// starts with all of them or with none.
bool canReshapeLines(std::initializer_list<host::db::ObjectId> ids);
// The point of the found line (its recorded ends) with p's X and Y: a cut point in plan put on
// the line, whatever height the line has.
host::geom::Point3d pointOnFoundLine(const WallPickHalf& line, const host::geom::Point3d& p);
// Breaks the found line at two cut points (kept in plan); false, with a line on the command
// line, when the host refused.
bool breakFoundLine(const WallPickHalf& line, const host::geom::Point3d& a,
                    const host::geom::Point3d& b);
// Splits it in three at the faces of a two-leaf wall and puts the piece across the cavity on
// the cavity layer.
bool splitFoundLine(const WallPickHalf& line, const host::geom::Point3d& f1,
                    const host::geom::Point3d& f2, const host::geom::Point3d& f3,
                    const host::geom::Point3d& f4, const LayerColorPair& cavity);

}  // namespace qv::walls
