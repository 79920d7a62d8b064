#include "openings/tests/opening_drawing.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"

namespace openingtest {

using host::geom::Point3d;

std::vector<Pline> OpeningDrawing::plines() {
  std::vector<Pline> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(test_.host.db().peek(id));
    if (!p || id.isErased()) continue;
    Pline pl{p->layer(), {}, {}, p->isClosed(), p->linetype(), p->colorIndex()};
    for (const auto& v : p->vertices()) {
      pl.points.push_back({v.pt.x, v.pt.y, 0});
      pl.bulges.push_back(v.bulge);
    }
    out.push_back(pl);
  }
  return out;
}

std::vector<Pline> OpeningDrawing::plinesOn(const std::string& layer) {
  std::vector<Pline> out;
  for (const Pline& p : plines())
    if (p.layer == layer) out.push_back(p);
  return out;
}

::testing::AssertionResult SamePoints(const std::vector<Point3d>& actual,
                                      const std::vector<Point3d>& expected, double tol) {
  std::string text;
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i)
    same = actual[i].distanceTo(expected[i]) <= tol;
  if (same) return ::testing::AssertionSuccess();
  char buf[96];
  text = "\n  actual:";
  for (const Point3d& p : actual) {
    std::snprintf(buf, sizeof buf, " (%.4f, %.4f)", p.x, p.y);
    text += buf;
  }
  text += "\n  expected:";
  for (const Point3d& p : expected) {
    std::snprintf(buf, sizeof buf, " (%.4f, %.4f)", p.x, p.y);
    text += buf;
  }
  return ::testing::AssertionFailure() << text;
}

}  // namespace openingtest
