// The area a curve or a region encloses (see module_services.h).
#include <cmath>
#include <numbers>

#include "host/commands/module_services.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/region.h"
#include "host/geom/polygon.h"

namespace host::commands {

namespace {

// The part of a circle of radius r (or an ellipse of axes a, b, in parameters) between an arc
// of `sweep` and its chord.
double segmentArea(double a, double b, double sweep) {
  return a * b / 2 * (sweep - std::sin(sweep));
}

}  // namespace

std::optional<double> enclosedArea(const db::Database& db, db::ObjectId id) {
  const db::DbObject* o = db.peek(id);
  if (!o || o->isErased()) return std::nullopt;
  if (auto* c = dynamic_cast<const db::Circle*>(o))
    return std::numbers::pi * c->radius() * c->radius();
  if (auto* a = dynamic_cast<const db::Arc*>(o))
    return segmentArea(a->radius(), a->radius(), a->sweep());
  if (auto* e = dynamic_cast<const db::Ellipse*>(o)) {
    const double major = e->majorAxis().length(), minor = major * e->radiusRatio();
    if (e->isFull()) return std::numbers::pi * major * minor;
    double sweep = std::fmod(e->endParam() - e->startParam(), 2 * std::numbers::pi);
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    return segmentArea(major, minor, sweep);
  }
  if (auto* p = dynamic_cast<const db::LwPolyline*>(o)) return p->area();
  if (auto* p = dynamic_cast<const db::Polyline*>(o)) {
    if (p->kind() != db::Polyline::Kind::k2d) return std::nullopt;
    std::vector<geom::Path2d> paths = boundaryPaths(db, id);
    if (paths.empty()) return std::nullopt;
    return geom::area(paths[0].toPolyline());
  }
  if (auto* r = dynamic_cast<const db::Region*>(o))
    return r->faces() ? std::optional(r->area()) : std::nullopt;
  return std::nullopt;
}

}  // namespace host::commands
