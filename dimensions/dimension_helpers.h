// What the dimension and grid commands share: point projections onto an axis, the choice of a
// dimension line's direction, the module's list of points sorted by a key, and the Info folder.
#pragma once

#include <numbers>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

using host::geom::Point3d;

inline constexpr double kPi = std::numbers::pi;

// The direction from a to b, radians in [0, 2 pi).
double lineAngle(const Point3d& a, const Point3d& b);

// Moves `point` onto an axis through `base`: mode 0 the horizontal line (point.x, base.y),
// mode 1 the vertical line (base.x, point.y), mode 2 the foot of its perpendicular on the line
// at `angle` (radians). RTNORM when a point was found; another mode leaves the point and gives
// RTERROR.
int ProjectPointToAxis(const Point3d& base, Point3d& point, double angle, int mode);
// `r` becomes the foot of its perpendicular on the infinite line p-q; RTERROR (r unchanged)
// when p and q coincide.
int DropPerpendicular(const Point3d& p, const Point3d& q, Point3d& r);
// The direction from the measured points toward the dimension line, radians in [0, 2 pi]:
// mode 0 up (90) or down (270) as r lies from p, mode 1 left (180) or right (0), mode 2 the
// perpendicular of p-q on r's side, any other mode the angle of p-q.
double ChooseDimAngle(const Point3d& p, const Point3d& q, const Point3d& r, int mode);

// A point of the module's point list with the distance it is sorted by.
struct DimPoint {
  Point3d point;
  double key = 0;
};

// The module's list of points, emptied by each command that uses it and at unload.
class DimPointList {
 public:
  void Clear() { points_.clear(); }
  void Add(const DimPoint& p) { points_.push_back(p); }
  int Count() const { return int(points_.size()); }
  // Null for a position before the first or past the last.
  DimPoint* GetPointAt(int i);
  // Exchanges two positions; nothing when they are equal or either is missing.
  void SwapPoints(int i, int j);
  // Smallest key first; equal keys keep their order.
  void SortPointsByKey();

 private:
  std::vector<DimPoint> points_;
};

// The module's one list.
DimPointList& dimPointList();

// The DIMENSIONs the drafter selects (OSMODE 0 first), in selection order; false when the
// selection is cancelled, empty or cannot be read.
bool selectDimensions(std::vector<host::db::ObjectId>& ids);

// Erases an entity of the working drawing; false when it cannot be opened or erased.
bool eraseEntity(host::db::ObjectId id);

// The install folder of the install record with "Info\" after it (ending in a backslash).
std::string GetInfoFolderPath();

}  // namespace qv::dim
