// The boundary of a room's floor around an inside point, for the areas that go into permit
// tables: traced through the wall faces with the doors and windows left out of the boundary
// set and each opening closed along its wall's line, so that a door's swing or a window's sill
// never cuts the floor.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/polygon_vertices.h"

namespace qv {

// The entities shown around `inside` (world) that bound its room: everything near it except
// the doors and windows (the layers of codes C07 and C08), and a line made along the wall's
// line across each opening (a gap between two collinear pieces of a wall face or finish line
// that a door or window stands in). The lines made go to `closings` too.
std::vector<host::db::ObjectId> roomBoundarySet(const host::geom::Point3d& inside,
                                                std::vector<host::db::ObjectId>& closings);

// "-BOUNDARY" at the inside point (in the current UCS, as the command takes it) with the room's
// boundary set; the closing lines are erased again. Whether a boundary was made is told by the
// last entity, as for the plain command.
void roomBoundaryCommand(const host::geom::Point3d& insideUcs);

}  // namespace qv

// The polygon of the room boundary around an inside point: with `prompt` the point is asked
// ("\n내부점: ", OSMODE 0) into `inside` (world), else `inside` is used. False, after
// "\n<*ERROR*> 경계를 찾을 수가 없습니다.", when no boundary was made; the boundary's id goes to
// `made`.
bool GetBoundaryByPoint(PolygonVertexList& out, bool prompt, host::geom::Point3d& inside,
                        host::db::ObjectId* made = nullptr);
