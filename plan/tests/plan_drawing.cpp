/*
 * Turns the model space of the test drawing into plain structs that a test can compare. The
 * readers walk the entity ids in order, peek at the object behind each id, pass over erased ones
 * and pick the kind they want by dynamic_cast. Nothing is kept between calls, so a result shows
 * the drawing at the time of the call and has to be read again after another command.
 */
#include "plan/tests/plan_drawing.h"

#include <cmath>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"

namespace plantest {

using host::geom::Point3d;

namespace {

// Asks entget for the extended data of the one application and looks for its string item, group
// 1000. A failed entget counts as unmarked and does not fail the test.
bool markedFinish(host::db::ObjectId id) {
  host::db::TypedValues data;
  if (host::db::entget(id, data, {"ASC_FINISH"}) != host::ErrorStatus::eOk) return false;
  for (const auto& v : data)
    if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") return true;
  return false;
}

// Brings an angle into 0 up to but not including 360: -π/2 becomes 270, and 2π becomes 0.
double degreesOf(double radians) {
  double d = radians * 180 / M_PI;
  while (d < 0)
    d += 360;
  while (d >= 360)
    d -= 360;
  return d;
}

}  // namespace

int PlanDrawing::markedLines(const std::string& layer) {
  int n = 0;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    // The cast gives null for another kind of entity as well as for a null object, so testing l
    // covers both.
    const auto* l = dynamic_cast<const host::db::Line*>(test_.host.db().peek(id));
    if (l && !id.isErased() && l->layer() == layer && markedFinish(id)) ++n;
  }
  return n;
}

std::vector<Circ> PlanDrawing::circles() {
  std::vector<Circ> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    const auto* c = dynamic_cast<const host::db::Circle*>(test_.host.db().peek(id));
    if (c && !id.isErased())
      out.push_back({c->layer(), c->center(), c->radius(), markedFinish(id)});
  }
  return out;
}

std::vector<ArcRead> PlanDrawing::arcs() {
  std::vector<ArcRead> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    const auto* a = dynamic_cast<const host::db::Arc*>(test_.host.db().peek(id));
    if (a && !id.isErased())
      out.push_back({a->layer(), a->center(), a->radius(), degreesOf(a->startAngle()),
                     degreesOf(a->endAngle())});
  }
  return out;
}

std::vector<Pline> PlanDrawing::plines() {
  std::vector<Pline> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(test_.host.db().peek(id));
    if (!p || id.isErased()) continue;
    Pline pl{p->layer(), {}, p->isClosed()};
    for (const auto& v : p->vertices())
      pl.points.push_back({v.pt.x, v.pt.y, 0});
    out.push_back(pl);
  }
  return out;
}

// An entity outside the four kinds adds no item, so the size of the result does not count arcs.
std::vector<Drawn> PlanDrawing::drawn() {
  std::vector<Drawn> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    const host::db::DbObject* o = test_.host.db().peek(id);
    if (const auto* p = dynamic_cast<const host::db::LwPolyline*>(o)) {
      // A polyline without a constant width reads as width 0.
      Drawn d{"PLINE", p->layer(), {}, p->isClosed(), p->constantWidth().value_or(0), ""};
      for (const auto& v : p->vertices())
        d.points.push_back({v.pt.x, v.pt.y, 0});
      out.push_back(d);
    } else if (const auto* l = dynamic_cast<const host::db::Line*>(o)) {
      out.push_back({"LINE", l->layer(), {l->startPoint(), l->endPoint()}, false, 0, ""});
    } else if (const auto* t = dynamic_cast<const host::db::Text*>(o)) {
      // The point is the text's alignment point, so that is what SameVertices compares for a TEXT.
      out.push_back(
          {"TEXT", t->layer(), {t->alignmentPoint()}, false, t->height(), t->textString()});
    } else if (const auto* c = dynamic_cast<const host::db::Circle*>(o)) {
      out.push_back({"CIRCLE", c->layer(), {c->center()}, false, c->radius(), ""});
    }
  }
  return out;
}

std::vector<Drawn> PlanDrawing::drawn(const std::string& kind) {
  std::vector<Drawn> out;
  for (const Drawn& d : drawn())
    if (d.kind == kind) out.push_back(d);
  return out;
}

::testing::AssertionResult SameVertices(const Drawn& d, const std::vector<Point3d>& expected,
                                        double tol) {
  return qvtest::SamePoints(d.points, expected, tol);
}

}  // namespace plantest
