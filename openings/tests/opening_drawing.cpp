#include "openings/tests/opening_drawing.h"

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

}  // namespace openingtest
