// Walls along the vertices of a heavy polyline of the drawing, joined at every vertex by the
// joint style, ended by the cap-or-close question or closed; and two small engine helpers.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::legacy {

// An open POLYLINE of two vertices or more; refused with a message and nothing drawn otherwise.
void DrawOpenPolylineWalls(host::db::ObjectId pline);
// A closed POLYLINE of three vertices or more, closed back to its first vertex.
void DrawClosedPolylineWalls(host::db::ObjectId pline);
// A copy of the point at the end of `RunPointList`.
void AppendRunPoint(const host::geom::Point3d& point);
// The angle in degrees brought into [0, 360).
double NormalizeDegrees(double angle);

}  // namespace qv::legacy
