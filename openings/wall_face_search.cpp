#include "openings/wall_face_search.h"

#include <cmath>

#include "host/db/line.h"
#include "openings/opening_layers.h"
#include "rxDatabase.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

bool onOneOf(const std::string& layer, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!n.empty() && layer == n) return true;
  return false;
}

}  // namespace

std::vector<std::string> wallFaceLayers() {
  return {openingLayer("C12"), openingLayer("C02"), openingLayer("C05")};
}

bool forEachWallFaceAtPick(const Point3d& pick,
                           const std::function<void(const Point3d&, const Point3d&)>& take) {
  const double tol = rxSearchToleranceAt({pick});
  RxSelectionSet set;
  if (set.SelectCrossing({pick.x - tol, pick.y - tol, pick.z},
                         {pick.x + tol, pick.y + tol, pick.z}) != 0 ||
      set.Length() <= 0)
    return false;
  const std::vector<std::string> layers = wallFaceLayers();
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    const bool kept = line && onOneOf(ent->layer(), layers);
    const Point3d start = line ? line->startPoint() : Point3d(),
                  end = line ? line->endPoint() : Point3d();
    rxCloseObject(ent);
    if (kept) take(start, end);
  }
  return true;
}

void forEachWallFaceAcross(const Point3d& q1, const Point3d& q2,
                           const std::vector<std::string>& layers,
                           const std::function<bool(host::db::ObjectId, const Point3d&,
                                                    const Point3d&, const Point3d&)>& take) {
  RxSelectionSet set;
  if (set.SelectCrossing(q1, q2) != 0) return;
  bool room = true;
  for (RxSelectionSetIterator it(set); !it.Done() && room; it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    Point3d cross;
    if (line && onOneOf(ent->layer(), layers) &&
        crossOfInfiniteLines(line->startPoint(), line->endPoint(), q1, q2, cross))
      room = take(line->objectId(), line->startPoint(), line->endPoint(), cross);
    rxCloseObject(ent);
  }
}

bool crossOfInfiniteLines(const Point3d& a1, const Point3d& a2, const Point3d& b1,
                          const Point3d& b2, Point3d& out) {
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double cross = dx1 * dy2 - dy1 * dx2;
  const double length2 = std::hypot(dx2, dy2);
  if (std::hypot(dx1, dy1) <= 0 || length2 <= 0) return false;
  // Parallel when a2 strays from the parallel to b through a1 by no more than the rounding of
  // the coordinates: a wall's end cap lies along a cross line laid over it.
  if (std::abs(cross) / length2 <= rxToleranceAt({a1, a2, b1, b2})) return false;
  const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / cross;
  out = Point3d(a1.x + t * dx1, a1.y + t * dy1, a1.z);
  return true;
}

}  // namespace qv::openings
