// Conversions between the world, the current UCS, the display system and an entity's own
// system (ECS): points, vectors, matrices, planes, entities and bulged segments.
#pragma once

#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/geom/matrix.h"
#include "host/geom/point.h"
#include "rxCircArc3d.h"

// A plane through an origin spanned by two axes.
struct RxPlane {
  host::geom::Point3d origin;
  host::geom::Vector3d uAxis{1, 0, 0};
  host::geom::Vector3d vAxis{0, 1, 0};
  host::geom::Vector3d normal() const { return uAxis.cross(vAxis).normal(); }
};

// PUCSXDIR x PUCSYDIR of the database (null: the working one), normalised; world Z without a
// database.
void rxGetPaperUcsNormal(host::db::Database* db, host::geom::Vector3d& out);
host::geom::Vector3d rxPaperUcsNormal(host::db::Database* db = nullptr);
const host::geom::Vector3d& rxPaperUcsNormalRef(host::db::Database* db, host::geom::Vector3d& out);

// The host's trans between world, the current UCS and the ECS of an extrusion; RTNORM or
// RTERROR (a zero extrusion).
int rxWcsToUcs(const host::geom::Point3d& p, host::geom::Point3d& out, bool displacement);
int rxUcsToWcs(const host::geom::Point3d& p, host::geom::Point3d& out, bool displacement);
int rxWcsToEcs(const host::geom::Point3d& p, host::geom::Point3d& out,
               const host::geom::Vector3d& extrusion, bool displacement);
int rxEcsToWcs(const host::geom::Point3d& p, host::geom::Point3d& out,
               const host::geom::Vector3d& extrusion, bool displacement);
int rxUcsToEcs(const host::geom::Point3d& p, host::geom::Point3d& out,
               const host::geom::Vector3d& extrusion, bool displacement);
int rxEcsToUcs(const host::geom::Point3d& p, host::geom::Point3d& out,
               const host::geom::Vector3d& extrusion, bool displacement);
host::geom::Point3d rxDcsToUcs(const host::geom::Point3d& p);
host::geom::Point2d rxUcsToDcs(const host::geom::Point3d& p);

// UCSXDIR, UCSYDIR and their cross product of the database; the world axes for null.
void rxGetUcsXAxis(host::geom::Vector3d& out, const host::db::Database* db);
void rxGetUcsYAxis(host::geom::Vector3d& out, const host::db::Database* db);
void rxGetUcsZAxis(host::geom::Vector3d& out, const host::db::Database* db);
void rxGetUcsPlane(RxPlane& out, const host::db::Database* db);
// UCS to world (the identity for null) and its inverse.
void rxUcsToWcsMatrix(host::geom::Matrix3d& out, const host::db::Database* db);
void rxWcsToUcsMatrix(host::geom::Matrix3d& out, const host::db::Database* db);
// Carries the system at UCSORG + p with the UCS axes onto the world origin and axes.
void rxUcsToWcsMatrixAt(host::geom::Matrix3d& out, const host::geom::Point3d& p,
                        const host::db::Database* db);

// The ECS of an extrusion at the origin (the identity for the Z axis): the arbitrary axis rule.
void rxArbitraryAxisMatrix(const host::geom::Point3d& origin, const host::geom::Vector3d& extrusion,
                           host::geom::Matrix3d& out);
void rxEcsPlane(const host::geom::Vector3d& extrusion, RxPlane& out);
void rxEcsPlaneAt(const host::geom::Vector3d& extrusion, RxPlane& out, host::geom::Vector3d& xAxis);
void rxEcsXAxis(const host::geom::Vector3d& extrusion, host::geom::Vector3d& xAxis);

// By the UCS matrices of the working database.
host::geom::Point3d rxWcsToUcsPoint(const host::geom::Point3d& p);
host::geom::Vector3d rxWcsToUcsVector(const host::geom::Vector3d& v);
host::geom::Point3d rxUcsToWcsPoint(const host::geom::Point3d& p);
host::geom::Vector3d rxUcsToWcsVector(const host::geom::Vector3d& v);
void rxWcsToUcsPoints(std::vector<host::geom::Point3d>& points);
// A direction in the world XY plane as an angle measured in the UCS (as host commands take
// angles), and back, in [0, 2 pi); the angle itself under the world UCS.
double rxWcsToUcsAngle(double worldAngle);
double rxUcsToWcsAngle(double ucsAngle);
void rxUcsToWcsPoints(std::vector<host::geom::Point3d>& points);
host::geom::Point3d rxEcsToWcsPoint(const host::geom::Point3d& p,
                                    const host::geom::Vector3d& extrusion);
host::geom::Vector3d rxEcsToWcsVector(const host::geom::Vector3d& v,
                                      const host::geom::Vector3d& extrusion);
// An entity open for write, carried by the working database's UCS matrix or its inverse.
host::ErrorStatus rxTransformUcsToWcs(host::db::Entity* entity);
host::ErrorStatus rxTransformWcsToUcs(host::db::Entity* entity);

// The arc of a bulged segment whose points lie in the ECS of the extrusion, in world
// coordinates, from the segment's start point to its end point; false, arc untouched, for a
// straight segment or points of different Z.
bool rxBulgeToArc(const host::geom::Point3d& start, const host::geom::Point3d& end, double bulge,
                  const host::geom::Vector3d& extrusion, RxCircArc3d& out);
