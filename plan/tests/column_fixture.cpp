#include "plan/tests/column_fixture.h"

#include <cmath>
#include <cstdio>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/editor/session.h"
#include "runtime/layer_variants.h"
#include "rxEntityMakers.h"
#include "rxHostCalls.h"
#include "rxSymbolTables.h"

namespace plantest {

using host::geom::Point3d;

namespace {

bool markedFinish(host::db::ObjectId id) {
  host::db::TypedValues data;
  if (host::db::entget(id, data, {"ASC_FINISH"}) != host::ErrorStatus::eOk) return false;
  for (const auto& v : data)
    if (v.code == 1000 && v.isString() && v.str() == "AUTOSCALE") return true;
  return false;
}

double degreesOf(double radians) {
  double d = radians * 180 / M_PI;
  while (d < 0)
    d += 360;
  while (d >= 360)
    d -= 360;
  return d;
}

}  // namespace

void ColumnTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw1"), "");
  hatch = LookupLahLayer("C13");
}

int ColumnTest::markedLines(const std::string& layer) {
  int n = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* l = dynamic_cast<const host::db::Line*>(host.db().peek(id));
    if (l && !id.isErased() && l->layer() == layer && markedFinish(id)) ++n;
  }
  return n;
}

std::vector<Circ> ColumnTest::circles() {
  std::vector<Circ> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id));
    if (c && !id.isErased())
      out.push_back({c->layer(), c->center(), c->radius(), markedFinish(id)});
  }
  return out;
}

std::vector<ArcRead> ColumnTest::arcs() {
  std::vector<ArcRead> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* a = dynamic_cast<const host::db::Arc*>(host.db().peek(id));
    if (a && !id.isErased())
      out.push_back({a->layer(), a->center(), a->radius(), degreesOf(a->startAngle()),
                     degreesOf(a->endAngle())});
  }
  return out;
}

std::vector<Pline> ColumnTest::plines() {
  std::vector<Pline> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
    if (!p || id.isErased()) continue;
    Pline pl{p->layer(), {}, p->isClosed()};
    for (const auto& v : p->vertices())
      pl.points.push_back({v.pt.x, v.pt.y, 0});
    out.push_back(pl);
  }
  return out;
}

}  // namespace plantest
