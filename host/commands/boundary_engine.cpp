#include "host/commands/boundary_engine.h"

#include <algorithm>
#include <cmath>

#include "host/commands/curve_entity.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/layer_table_record.h"
#include "host/db/spatial_index.h"
#include "host/geom/angle.h"

namespace host::commands {

namespace {

using geom::Path2d;
using geom::Point2d;

// An ellipse facing up or down as a chain of chords, about 64 to the full turn.
std::optional<Path2d> ellipseChords(const db::Ellipse& e) {
  if (std::abs(e.normal().x) > 1e-12 || std::abs(e.normal().y) > 1e-12) return std::nullopt;
  double t0 = e.startParam(), t1 = e.endParam();
  if (e.isFull()) t1 = t0 + geom::kTwoPi;
  while (t1 <= t0)
    t1 += geom::kTwoPi;
  int steps = std::max(4, int(std::ceil((t1 - t0) / geom::kTwoPi * 64)));
  Path2d path;
  Point2d prev = e.pointAtParam(t0).to2d();
  for (int i = 1; i <= steps; ++i) {
    Point2d next = e.pointAtParam(t0 + (t1 - t0) * i / steps).to2d();
    path.segs.push_back({prev, next});
    prev = next;
  }
  path.closed = e.isFull();
  return path;
}

bool onShownLayer(const db::Database& db, const db::Entity& e) {
  auto* layer = db::objectCast<db::LayerTableRecord>(db.peek(e.layerId()));
  return !layer || (!layer->isOff() && !layer->isFrozen());
}

void addPaths(const db::Database& db, db::ObjectId id, std::vector<Path2d>& out) {
  for (Path2d& p : boundaryPaths(db, id))
    out.push_back(std::move(p));
}

}  // namespace

std::vector<Path2d> boundaryPaths(const db::Database& db, db::ObjectId id) {
  if (std::optional<CurveEntity> curve = readCurve(db, id)) return {curve->path};
  if (auto* e = db::objectCast<db::Ellipse>(db.peek(id)); e && !e->isErased())
    if (std::optional<Path2d> chords = ellipseChords(*e)) return {*chords};
  return {};
}

geom::TracedBoundary traceBoundaryAround(const db::Database& db, const Point2d& p,
                                         const BoundaryScope& scope) {
  if (scope.set) {
    std::vector<Path2d> curves;
    for (db::ObjectId id : *scope.set)
      addPaths(db, id, curves);
    return geom::traceBoundary(curves, p);
  }
  const db::SpatialIndex& index = db.spatialIndex();
  geom::TracedBoundary found;
  std::size_t lastCount = std::size_t(-1);
  for (double half = 64;; half *= 2) {
    Point2d lo{p.x - half, p.y - half}, hi{p.x + half, p.y + half};
    std::vector<db::ObjectId> ids = index.candidates(lo, hi);
    bool everything = ids.size() >= index.size();
    if (ids.size() != lastCount || everything) {
      lastCount = ids.size();
      std::vector<Path2d> curves;
      for (db::ObjectId id : ids) {
        auto* e = db::objectCast<db::Entity>(db.peek(id));
        if (!e || e->isErased() || e->ownerId() != db.modelSpaceId() || !onShownLayer(db, *e))
          continue;
        addPaths(db, id, curves);
      }
      found = geom::traceBoundary(curves, p);
      if (found.status == geom::TracedBoundary::Status::kOnCurve) return found;
      // Curves outside the window cannot reach a boundary that lies well inside it.
      if (found.status == geom::TracedBoundary::Status::kFound) {
        geom::Extents2d inner(lo, hi);
        inner.expand(-half / 64);
        if (!inner.isEmpty() && inner.contains(found.extents())) return found;
      }
    }
    if (everything || half > 1e12) return found;
  }
}

std::string_view boundaryFailureMessage(geom::TracedBoundary::Status status) {
  return status == geom::TracedBoundary::Status::kOnCurve ? "\nPoint is directly on an object."
                                                          : "\nValid hatch boundary not found.";
}

}  // namespace host::commands
