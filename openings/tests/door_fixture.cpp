#include "openings/tests/door_fixture.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/editor/session.h"

namespace openingtest {

using host::geom::Point3d;

void DoorTest::SetUp() {
  ASSERT_EQ(host.load("QvDoor"), "");
}

std::vector<Pline> DoorTest::plines() {
  std::vector<Pline> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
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

void DoorTest::plainWall() {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, 200, 4000, 200);
}

std::string DoorTest::DoorDialog(int method, bool simple, const std::string& extra) {
  const bool toggle = simple != simpleNow;
  simpleNow = simple;
  return "#dialog 164\n" + std::string(toggle ? "#click 1076\n" : "") + "#select 1081 " +
         std::to_string(method) + "\n" + extra + "#close 1\n";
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
