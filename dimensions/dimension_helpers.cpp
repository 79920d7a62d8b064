/*
 * Plane geometry, one shared point list and small drawing services that dimension commands build
 * on. The geometry works in x and y alone; z is carried along from the point being moved. Angles
 * go in and out in radians, while the choice of a dimension line's side is made in whole degrees
 * inside. The point list is a single object for the module, so whatever one command leaves in it
 * is seen by the next until it is cleared.
 */
#include "dimensions/dimension_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/module_state.h"
#include "rxDatabase.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::dim {

namespace {

// Brings an angle in radians into [0, 2 pi] (a whole turn stays a whole turn).
double withinTurn(double a) {
  // One turn at most is added or taken away, so the input has to lie within a turn of the range:
  // -90 degrees becomes 270, but -450 would only reach -90.
  if (a < 0) a += 2 * kPi;
  if (a > 2 * kPi) a -= 2 * kPi;
  return a;
}

double degreesFrom(const Point3d& a, const Point3d& b) {
  // atan2 gives -180 to 180 degrees, and the negative half is moved up by a turn: a point straight
  // below gives -90, then 270. Coincident points give 0.
  double d = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
  if (d < 0) d += 360;
  return d;
}

ModuleState<DimPointList> points;

}  // namespace

double lineAngle(const Point3d& a, const Point3d& b) {
  const double angle = std::atan2(b.y - a.y, b.x - a.x);
  return angle < 0 ? angle + 2 * kPi : angle;
}

int DropPerpendicular(const Point3d& p, const Point3d& q, Point3d& r) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length2 = dx * dx + dy * dy;
  // Only exactly coincident points are refused; the test keeps the division below from dividing by
  // zero.
  if (length2 == 0) return host::RTERROR;
  // t is the foot's place along p-q as a fraction of its length. With p (0,0), q (10,0) and r
  // (3,4) it is 30 / 100 = 0.3, so the foot is (3,0). It is not clamped, so the foot may lie
  // beyond either end.
  const double t = ((r.x - p.x) * dx + (r.y - p.y) * dy) / length2;
  r = {p.x + dx * t, p.y + dy * t, r.z};
  return host::RTNORM;
}

int ProjectPointToAxis(const Point3d& base, Point3d& point, double angle, int mode) {
  switch (mode) {
    case 0:
      point = {point.x, base.y, point.z};
      return host::RTNORM;
    case 1:
      point = {base.x, point.y, point.z};
      return host::RTNORM;
    case 2: {
      // The second point only gives the line its direction; 1000 is no limit, because the foot may
      // fall anywhere on the infinite line.
      const Point3d far{base.x + 1000 * std::cos(angle), base.y + 1000 * std::sin(angle), base.z};
      return DropPerpendicular(base, far, point);
    }
    default:
      return host::RTERROR;
  }
}

double ChooseDimAngle(const Point3d& p, const Point3d& q, const Point3d& r, int mode) {
  const double a = degreesFrom(p, q), b = degreesFrom(p, r);
  switch (mode) {
    case 0:
      return (b >= 0 && b <= 180 ? 90 : 270) * kPi / 180;
    case 1:
      return (b >= 90 && b <= 270 ? 180 : 0) * kPi / 180;
    case 2: {
      // c is the bearing of r as seen from the direction p-q, counterclockwise. With a = 0 and b =
      // 270 it is 630 - 360 = 270, so r lies on the right; the side is -90, returned as 270
      // degrees in radians.
      double c = b + 360 - a;
      if (c > 360) c -= 360;
      const double side = c >= 0 && c <= 180 ? a + 90 : a - 90;
      return withinTurn(side * kPi / 180);
    }
    default:
      return withinTurn(a * kPi / 180);
  }
}

DimPoint* DimPointList::GetPointAt(int i) {
  // The pointer leads into the vector's storage, so it must not be kept across an Add or a Clear.
  return i < 0 || i >= Count() ? nullptr : &points_[std::size_t(i)];
}

void DimPointList::SwapPoints(int i, int j) {
  if (i == j || !GetPointAt(i) || !GetPointAt(j)) return;
  std::swap(points_[std::size_t(i)], points_[std::size_t(j)]);
}

void DimPointList::SortPointsByKey() {
  std::stable_sort(points_.begin(), points_.end(),
                   [](const DimPoint& a, const DimPoint& b) { return a.key < b.key; });
}

DimPointList& dimPointList() {
  return points.get();
}

bool selectDimensions(std::vector<host::db::ObjectId>& ids) {
  RxResbufList filter;
  filter.AddTail(rxNewResbuf(0, std::string("DIMENSION")));
  if (!filter.Head()) {
    print(" Create to filter.\n");
    return false;
  }
  setSysInt("OSMODE", 0);
  RxSelectionSet set;
  if (set.UserSelect(filter.Head()) != 0 || set.Length() == 0) return false;
  // The caller's list is emptied only once something is selected, so a cancelled pick leaves it as
  // it was. A failure in the loop below leaves it partly filled.
  ids.clear();
  for (int i = 0; i < set.Length(); ++i) {
    host::db::ObjectId id;
    if (set.GetId(i, id) != 0) return false;
    ids.push_back(id);
  }
  return true;
}

bool eraseEntity(host::db::ObjectId id) {
  host::db::DbObject* object = rxOpenObject(id, host::db::OpenMode::kForWrite);
  if (!object) return false;
  const bool erased = object->erase() == host::ErrorStatus::eOk;
  // Closed whether or not the erase succeeded, since an object left open for write blocks later
  // opens.
  rxCloseObject(object);
  return erased;
}

std::string GetInfoFolderPath() {
  std::string folder = QVReg().GetLocation();
  // The empty test has to come first, because back() needs at least one character.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + "Info\\";
}

}  // namespace qv::dim
