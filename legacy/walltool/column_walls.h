// The column wall method (1006): walls of the user-defined type drawn along picked spans only in
// the gaps between the columns the span crosses, ending on the column faces, their finish lines
// on the columns' finish outlines, which are opened where the wall meets them.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::legacy {

// One crossed entity: a LINE with where the fence crosses it, or a CIRCLE (an ARC read alike)
// with its centre and radius; the distance from the fence's first point to the crossing or
// the centre.
struct ColumnCrossing {
  host::db::ObjectId entityName;
  host::geom::Point3d centre;
  double radius = 0;
  host::geom::Point3d crossPoint;
  double distance = 0;
  bool circle = false;
};

// The crossings on the wall-line and on the finish layer, as the last collection left them.
struct ColumnCrossingTables {
  std::vector<ColumnCrossing> WallLineCrossings, FinishLineCrossings;
};
ColumnCrossingTables& columnCrossings();

void ColumnWallDraw();
// The walls of one span F-N.
void DrawColumnWallSegment(const host::geom::Point3d& f, const host::geom::Point3d& n);
// The LINEs, CIRCLEs and ARCs of the layer the fence selects, sorted by distance (equal
// distances in the selection's order); other entities are skipped.
void CollectWallLineCrossings(const host::geom::Point3d& from, const host::geom::Point3d& to,
                              int& count);
void CollectFinishLineCrossings(const host::geom::Point3d& from, const host::geom::Point3d& to,
                                int& count);
// From the first two wall-line crossings: 1 parallel lines, 2 other lines, 3 a circle.
short ClassifyColumnCrossing();
// 1 when p lies within 1 across segment a-b with its foot on it.
short IsPointOnSegment(const host::geom::Point3d& a, const host::geom::Point3d& b,
                       const host::geom::Point3d& p);
// Line a-b against the circle: 0 no crossing, 1 tangent (out1), 2 two crossings, out1 the one
// nearer to the circle's point towards b (towards a when b is nearer to the centre).
short IntersectLineCircle(const host::geom::Point3d& a, const host::geom::Point3d& b,
                          const host::geom::Point3d& c, double r, host::geom::Point3d& out1,
                          host::geom::Point3d& out2);
// The wall just drawn: its finish lines from e1 to e2, e1 and e2 opened between its sides.
void BreakFinishLinesAtWall(host::db::ObjectId e1, host::db::ObjectId e2);

}  // namespace qv::legacy
