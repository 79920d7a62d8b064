/*
 * Draws an outline from local points, has the shared polygon measure it, and reads the results
 * back from the global area list as text rows and label places. Drawing goes through the fixture's
 * turn and offset and local() undoes them, so both must keep their values from outline() until the
 * last reading.
 */
#include "area/tests/area_outline_fixture.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "area/area_config.h"
#include "area/area_polygon.h"
#include "area/area_records.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "runtime/entity_helpers.h"

namespace areatest {

using qv::area::CAreaItem;
using qv::area::CAreaPolygon;
using qv::area::g_AreaList;

void OutlineTest::SetUp() {
  AreaTest::SetUp();
  qv::area::clearAreaRecords();
  setReal("LTSCALE", 100);
  // The layer current before the load is put back, so outlines are not drawn on a layer the load
  // leaves current.
  const std::string layer = sysString("CLAYER");
  qv::area::LoadAreaConfig();
  setString("CLAYER", layer);
}

host::db::ObjectId OutlineTest::outline(const std::vector<OutlineVertex>& vertices) {
  auto pl = std::make_unique<host::db::LwPolyline>();
  // Turning and moving do not change a bulge, so it is passed on as given.
  for (const OutlineVertex& v : vertices)
    pl->addVertex(pt(v.x, v.y).to2d(), v.bulge);
  pl->setClosed(true);
  host::db::ObjectId id;
  EXPECT_EQ(AppendEntityToModelSpace(std::move(pl), id), host::ErrorStatus::eOk);
  return id;
}

int OutlineTest::measure(host::db::ObjectId boundary, int sign) {
  CAreaPolygon& polygon = qv::area::areaPolygon();
  polygon.Clear();
  return polygon.Measure(boundary, sign);
}

std::vector<std::string> OutlineTest::rows() {
  std::vector<std::string> out;
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext()) {
    char area[64];
    std::snprintf(area, sizeof area, "%.6f", item->m_dArea);
    out.push_back(std::to_string(item->m_nNumber) + "|" + item->m_strFormula + "|" + area);
  }
  return out;
}

// Takes the offset off first, then turns by -turn: with turn 90 and offset 1000, world (995, 1000)
// becomes (-5, 0) and then (0, 5).
host::geom::Point3d OutlineTest::local(const host::geom::Point3d& world) const {
  const double x = world.x - offset, y = world.y - offset;
  const double a = -turn * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  return {x * c - y * s, x * s + y * c, 0};
}

std::vector<host::geom::Point3d> OutlineTest::labels() {
  std::vector<host::geom::Point3d> out;
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext()) {
    // Rows without a number text are skipped, so this can return fewer entries than rows().
    if (item->m_idText.isNull()) continue;
    const auto* text = dynamic_cast<const host::db::Text*>(host.db().peek(item->m_idText));
    if (text) out.push_back(local(text->alignmentPoint()));
  }
  return out;
}

}  // namespace areatest
