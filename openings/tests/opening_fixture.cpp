#include "openings/tests/opening_fixture.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "rxEntityMakers.h"
#include "rxHostCalls.h"
#include "rxSymbolTables.h"

namespace openingtest {

using host::geom::Point3d;

std::vector<Seg> OpeningTest::lines() {
  std::vector<Seg> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(id));
    if (line && !id.isErased())
      out.push_back({line->layer(), line->startPoint(), line->endPoint()});
  }
  return out;
}

int OpeningTest::count(const std::string& kind) {
  int n = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const host::db::DbObject* o = host.db().peek(id);
    if (o && !id.isErased() && kind == o->dxfName()) ++n;
  }
  return n;
}

host::db::ObjectId OpeningTest::wall(const std::string& layer, double x1, double y1, double x2,
                                     double y2) {
  if (!rxHasLayer(layer)) {
    std::string current = rxSysString("CLAYER");
    rxMakeLayer(layer, 2, "CONTINUOUS");
    rxSetCurrentLayer(current);
  }
  Seg s = seg(layer, x1, y1, x2, y2);
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeLineId(id, s.a, s.b, layer, 256), host::ErrorStatus::eOk);
  return id;
}

std::string OpeningTest::at(double x, double y) const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.4f,%.4f", x + offset, y + offset);
  return buf;
}

Seg OpeningTest::seg(const std::string& layer, double x1, double y1, double x2, double y2) const {
  return {layer, pt(x1, y1), pt(x2, y2)};
}

std::string OpeningTest::run(const std::string& script) {
  std::string error;
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  return host.takeOutput();
}

}  // namespace openingtest
