#include "plan/tests/parking_fixture.h"

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "plan/parking_row.h"
#include "runtime/layer_setup.h"

namespace plantest {

using host::geom::Point3d;

void ParkingTest::SetUp() {
  ColumnTest::SetUp();
  // The layers made as the command's settings make them.
  ASSERT_TRUE(setlayer("C23", &stallLayer));
  ASSERT_TRUE(setlayer("C17", &textLayer));
  ASSERT_TRUE(setlayer("C20", &markLayer));
  host.takeOutput();
}

ParkingSettings ParkingTest::defaults() const {
  ParkingSettings s;
  s.stallLayer = LayerColorPair(stallLayer, 256);
  s.textLayer = LayerColorPair(textLayer, 256);
  s.markLayer = LayerColorPair(markLayer, 256);
  return s;
}

std::vector<Drawn> ParkingTest::drawn() {
  std::vector<Drawn> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    const host::db::DbObject* o = host.db().peek(id);
    if (const auto* p = dynamic_cast<const host::db::LwPolyline*>(o)) {
      Drawn d{"PLINE", p->layer(), {}, p->isClosed(), p->constantWidth().value_or(0), ""};
      for (const auto& v : p->vertices())
        d.points.push_back({v.pt.x, v.pt.y, 0});
      out.push_back(d);
    } else if (const auto* l = dynamic_cast<const host::db::Line*>(o)) {
      out.push_back({"LINE", l->layer(), {l->startPoint(), l->endPoint()}, false, 0, ""});
    } else if (const auto* t = dynamic_cast<const host::db::Text*>(o)) {
      out.push_back(
          {"TEXT", t->layer(), {t->alignmentPoint()}, false, t->height(), t->textString()});
    } else if (const auto* c = dynamic_cast<const host::db::Circle*>(o)) {
      out.push_back({"CIRCLE", c->layer(), {c->center()}, false, c->radius(), ""});
    }
  }
  return out;
}

std::vector<Drawn> ParkingTest::drawn(const std::string& kind) {
  std::vector<Drawn> out;
  for (const Drawn& d : drawn())
    if (d.kind == kind) out.push_back(d);
  return out;
}

void ParkingTest::row(ParkingSettings& s, double length, double endY) {
  DrawParkingRow(s, pt(0, 0), pt(length, endY));
}

::testing::AssertionResult SameVertices(const Drawn& d, const std::vector<Point3d>& expected,
                                        double tol) {
  return qvtest::SamePoints(d.points, expected, tol);
}

}  // namespace plantest
