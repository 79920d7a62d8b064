// Carrying entity coordinates (OCS points, angles and normals) through a world transform.
#pragma once

#include "host/geom/matrix.h"
#include "host/geom/point.h"

namespace host::db {

// The normal of the transformed entity plane, on the side the transformed normal points to.
geom::Vector3d transformedNormal(const geom::Matrix3d& m, const geom::Vector3d& normal);
// True when the transform turns the plane's counter-clockwise sense (about the new normal)
// into clockwise: a mirror.
bool reversesOrientation(const geom::Matrix3d& m, const geom::Vector3d& normal);
// An OCS point of the plane `normal` moved by `m` and expressed in the OCS of `newNormal`.
geom::Point3d transformOcsPoint(const geom::Matrix3d& m, const geom::Point3d& p,
                                const geom::Vector3d& normal, const geom::Vector3d& newNormal);
// The world direction of an OCS angle.
geom::Vector3d ocsDirection(double angle, const geom::Vector3d& normal);
// The OCS angle of a world direction projected onto the plane `normal`, in [0, 2pi).
double ocsAngleOf(const geom::Vector3d& worldDir, const geom::Vector3d& normal);
// The angle, in the OCS of `newNormal`, of the image of the direction at OCS angle `angle`.
double transformOcsAngle(const geom::Matrix3d& m, double angle, const geom::Vector3d& normal,
                         const geom::Vector3d& newNormal);

}  // namespace host::db
