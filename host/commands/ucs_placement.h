// The current UCS in the host's commands: points are asked in it and kept in the world, and what
// a command draws in its numbers is placed in the world by one transformation.
#pragma once

#include "host/db/entity.h"
#include "host/geom/matrix.h"
#include "host/geom/ucs.h"

namespace host::commands {

// The current UCS (the world without a drawing).
geom::CoordSystem userSystem();
geom::Point3d ucsToWorld(const geom::Point3d& p);
geom::Point3d worldToUcs(const geom::Point3d& p);
geom::Vector3d ucsVectorToWorld(const geom::Vector3d& v);
// A direction in the UCS XY plane as a direction in the world XY plane, and back (the angles of
// texts and block references kept in the world).
double ucsAngleToWorld(double angle);
double worldAngleToUcs(double angle);
// A transformation given in the numbers of the UCS (a rotation about a picked base point, a
// mirror line) as the same transformation of world coordinates.
geom::Matrix3d worldTransformOf(const geom::Matrix3d& inUcs);
// Moves an entity drawn in the numbers of the UCS to where they are in the world: its points
// turn and move with the UCS, and a 2-D entity takes the UCS plane as its own (TEXT and INSERT
// rotation measured from the UCS X axis, the UCS Z axis as extrusion when it is not the
// world's). Nothing changes under the world UCS.
void placeFromUcs(db::Entity& e);
// placeFromUcs, then appended as addToCurrentSpace does.
db::ObjectId addFromUcs(std::unique_ptr<db::Entity> entity);

}  // namespace host::commands
