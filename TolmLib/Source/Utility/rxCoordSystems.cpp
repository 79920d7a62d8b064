// World, UCS, display and entity coordinate conversions.
#include "rxCoordSystems.h"

#include <cmath>
#include <numbers>

#include <cmath>

#include "host/base/status.h"
#include "host/editor/coord_trans.h"
#include "host/geom/bulge.h"
#include "host/geom/ucs.h"
#include "rxDatabase.h"

using host::editor::CoordRef;
using host::geom::CoordSystem;
using host::geom::Matrix3d;
using host::geom::Point2d;
using host::geom::Point3d;
using host::geom::Vector3d;

namespace {

// Conversions take one of two routes. Some pass through this wrapper to the host's trans, which
// works with the current UCS; the point, vector, angle, list and entity helpers further down apply
// a matrix built from the working database's UCS. The ECS functions turn an extrusion into axes,
// and rxBulgeToArc uses them to carry an arc built in the ECS into world coordinates. Nothing is
// cached, so a conversion follows the UCS in force at the call.
int convert(const Point3d& p, Point3d& out, const CoordRef& from, const CoordRef& to,
            bool displacement) {
  return host::editor::trans(p, from, to, displacement, out);
}

CoordSystem ucsOf(const host::db::Database* db) {
  return host::editor::databaseUcs(db);
}

// Gives the identity when there is no working database, so the helpers built on it then leave
// coordinates unchanged.
Matrix3d workingUcsToWcs() {
  Matrix3d m;
  rxUcsToWcsMatrix(m, rxWorkingDatabase());
  return m;
}

}  // namespace

void rxGetPaperUcsNormal(host::db::Database* db, Vector3d& out) {
  db = rxDatabaseOr(db);
  if (!db) {
    out = Vector3d::zAxis();
    return;
  }
  // The defaults are the world X and Y axes, whose cross product is (0, 0, 1). X must come first,
  // as swapping the two reverses the normal.
  Vector3d x = db->header().point("PUCSXDIR", {1, 0, 0}).asVector();
  Vector3d y = db->header().point("PUCSYDIR", {0, 1, 0}).asVector();
  out = x.cross(y).normal();
}

Vector3d rxPaperUcsNormal(host::db::Database* db) {
  Vector3d n;
  rxGetPaperUcsNormal(db, n);
  return n;
}

const Vector3d& rxPaperUcsNormalRef(host::db::Database* db, Vector3d& out) {
  rxGetPaperUcsNormal(db, out);
  return out;
}

int rxWcsToUcs(const Point3d& p, Point3d& out, bool displacement) {
  return convert(p, out, CoordRef::world(), CoordRef::ucs(), displacement);
}

int rxUcsToWcs(const Point3d& p, Point3d& out, bool displacement) {
  return convert(p, out, CoordRef::ucs(), CoordRef::world(), displacement);
}

int rxWcsToEcs(const Point3d& p, Point3d& out, const Vector3d& extrusion, bool displacement) {
  return convert(p, out, CoordRef::world(), CoordRef::entity(extrusion), displacement);
}

int rxEcsToWcs(const Point3d& p, Point3d& out, const Vector3d& extrusion, bool displacement) {
  return convert(p, out, CoordRef::entity(extrusion), CoordRef::world(), displacement);
}

int rxUcsToEcs(const Point3d& p, Point3d& out, const Vector3d& extrusion, bool displacement) {
  return convert(p, out, CoordRef::ucs(), CoordRef::entity(extrusion), displacement);
}

int rxEcsToUcs(const Point3d& p, Point3d& out, const Vector3d& extrusion, bool displacement) {
  return convert(p, out, CoordRef::entity(extrusion), CoordRef::ucs(), displacement);
}

Point3d rxDcsToUcs(const Point3d& p) {
  // Starts as p because the result code is dropped: if the host leaves the output alone, the
  // caller gets the input point back.
  Point3d out = p;
  convert(p, out, CoordRef::display(), CoordRef::ucs(), false);
  return out;
}

Point2d rxUcsToDcs(const Point3d& p) {
  Point3d out = p;
  convert(p, out, CoordRef::ucs(), CoordRef::display(), false);
  return out.to2d();
}

void rxGetUcsXAxis(Vector3d& out, const host::db::Database* db) {
  out = ucsOf(db).xAxis;
}

void rxGetUcsYAxis(Vector3d& out, const host::db::Database* db) {
  out = ucsOf(db).yAxis;
}

void rxGetUcsZAxis(Vector3d& out, const host::db::Database* db) {
  out = ucsOf(db).zAxis();
}

void rxGetUcsPlane(RxPlane& out, const host::db::Database* db) {
  CoordSystem ucs = ucsOf(db);
  out = {ucs.origin, ucs.xAxis, ucs.yAxis};
}

void rxUcsToWcsMatrix(Matrix3d& out, const host::db::Database* db) {
  // A null database means the identity here; it is not replaced by the working one, as
  // rxGetPaperUcsNormal does.
  out = db ? ucsOf(db).toWorldMatrix() : Matrix3d::identity();
}

void rxWcsToUcsMatrix(Matrix3d& out, const host::db::Database* db) {
  Matrix3d m;
  rxUcsToWcsMatrix(m, db);
  out = m.inverse();
}

void rxUcsToWcsMatrixAt(Matrix3d& out, const Point3d& p, const host::db::Database* db) {
  CoordSystem ucs = ucsOf(db);
  // p is added along the world axes, not the UCS axes. With UCSORG (10, 0, 0) and p (5, 0, 0), the
  // result takes world (15, 0, 0) to (0, 0, 0).
  ucs.origin = ucs.origin + p.asVector();
  out = ucs.fromWorldMatrix();
}

void rxArbitraryAxisMatrix(const Point3d& origin, const Vector3d& extrusion, Matrix3d& out) {
  if (extrusion == Vector3d::zAxis()) {
    out = Matrix3d::identity();
    return;
  }
  host::geom::OcsAxes axes = host::geom::ocsAxes(extrusion);
  out = Matrix3d::alignCoordSys(origin, axes.xAxis, axes.yAxis, axes.zAxis);
}

void rxEcsXAxis(const Vector3d& extrusion, Vector3d& xAxis) {
  xAxis = host::geom::ocsAxes(extrusion).xAxis;
}

void rxEcsPlane(const Vector3d& extrusion, RxPlane& out) {
  host::geom::OcsAxes axes = host::geom::ocsAxes(extrusion);
  out = {Point3d::origin(), axes.xAxis, axes.yAxis};
}

void rxEcsPlaneAt(const Vector3d& extrusion, RxPlane& out, Vector3d& xAxis) {
  rxEcsPlane(extrusion, out);
  xAxis = out.uAxis;
}

Point3d rxWcsToUcsPoint(const Point3d& p) {
  return workingUcsToWcs().inverse().apply(p);
}

// applyVector leaves out the UCS origin, so a direction turns with the axes but does not shift.
Vector3d rxWcsToUcsVector(const Vector3d& v) {
  return workingUcsToWcs().inverse().applyVector(v);
}

Point3d rxUcsToWcsPoint(const Point3d& p) {
  return workingUcsToWcs().apply(p);
}

Vector3d rxUcsToWcsVector(const Vector3d& v) {
  return workingUcsToWcs().applyVector(v);
}

namespace {
double directionAngle(const Vector3d& d) {
  // atan2 can answer below zero, so a negative angle gains a full turn. Z is ignored: a tilted
  // direction is measured by its projection on the XY plane.
  const double a = std::atan2(d.y, d.x);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}
}  // namespace

double rxWcsToUcsAngle(double worldAngle) {
  // Under the world UCS the angle comes back exactly as given, not wrapped into one turn. With the
  // UCS turned 90 degrees about Z, world angle 0 becomes (0, -1) and so 3 pi / 2.
  if (workingUcsToWcs().isIdentity(0)) return worldAngle;
  return directionAngle(rxWcsToUcsVector({std::cos(worldAngle), std::sin(worldAngle), 0}));
}

double rxUcsToWcsAngle(double ucsAngle) {
  if (workingUcsToWcs().isIdentity(0)) return ucsAngle;
  return directionAngle(rxUcsToWcsVector({std::cos(ucsAngle), std::sin(ucsAngle), 0}));
}

void rxWcsToUcsPoints(std::vector<Point3d>& points) {
  // Built and inverted once for the whole list.
  Matrix3d m = workingUcsToWcs().inverse();
  for (Point3d& p : points)
    p = m.apply(p);
}

void rxUcsToWcsPoints(std::vector<Point3d>& points) {
  Matrix3d m = workingUcsToWcs();
  for (Point3d& p : points)
    p = m.apply(p);
}

// For extrusion (0, 0, -1) the ECS axes are X (-1, 0, 0) and Y (0, 1, 0), so ECS point (1, 2, 0)
// is world (-1, 2, 0).
Point3d rxEcsToWcsPoint(const Point3d& p, const Vector3d& extrusion) {
  Matrix3d m;
  rxArbitraryAxisMatrix(Point3d::origin(), extrusion, m);
  return m.apply(p);
}

Vector3d rxEcsToWcsVector(const Vector3d& v, const Vector3d& extrusion) {
  Matrix3d m;
  rxArbitraryAxisMatrix(Point3d::origin(), extrusion, m);
  return m.applyVector(v);
}

host::ErrorStatus rxTransformUcsToWcs(host::db::Entity* entity) {
  if (!entity) return host::ErrorStatus::eInvalidInput;
  return entity->transformBy(workingUcsToWcs());
}

host::ErrorStatus rxTransformWcsToUcs(host::db::Entity* entity) {
  if (!entity) return host::ErrorStatus::eInvalidInput;
  return entity->transformBy(workingUcsToWcs().inverse());
}

bool rxBulgeToArc(const Point3d& start, const Point3d& end, double bulge, const Vector3d& extrusion,
                  RxCircArc3d& out) {
  // A bulge describes an arc in a plane of constant ECS Z, so both ends must share that Z.
  if (std::abs(start.z - end.z) > 1.0e-10) return false;
  auto arc = host::geom::bulgeToArc(start.to2d(), end.to2d(), bulge);
  if (!arc) return false;
  // The arc starts at the segment's start point and turns about +Z or -Z of the ECS so that it
  // runs counter-clockwise about its normal to the end point.
  Point3d center(arc->center, start.z);
  // The normal carries the turning sense, which is why the sweep below takes the bulge without its
  // sign. From (0, 0) to (2, 0) with bulge 1, the centre is (1, 0), the radius 1, the normal +Z
  // and the sweep pi.
  Vector3d normal(0, 0, arc->clockwise ? -1 : 1);
  Vector3d ref = start - center;
  double radius = ref.length();
  // From the bulge itself: the angles seen from a far centre of a shallow bow lose the end.
  double sweep = host::geom::bulgeToSweep(std::abs(bulge));
  // Angles count from ref, the direction to the start point, so the arc runs from 0 to the sweep.
  out = RxCircArc3d(rxEcsToWcsPoint(center, extrusion), rxEcsToWcsVector(normal, extrusion),
                    rxEcsToWcsVector(ref, extrusion), radius, 0, sweep);
  return true;
}
