#include "dimensions/tests/dimension_fixture.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "dimensions/host_version.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "runtime/host_calls.h"
#include "rxSymbolTables.h"

namespace dimtest {

void DimensionTest::SetUp() {
  ASSERT_EQ(host.load("Mensor"), "");
}

void DimensionTest::TearDown() {
  qv::dim::setAcadVersionForTest(std::nullopt);
}

std::string DimensionTest::settingsFile() const {
  return install.readFile("Info/QVCFG.INI");
}

void DimensionTest::writeSettings(const std::string& text) {
  install.writeFile("Info/QVCFG.INI", text);
}

std::vector<std::string> DimensionTest::section(const std::string& name) const {
  std::istringstream in(settingsFile());
  std::vector<std::string> out;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inside = line == "[" + name + "]";
      continue;
    }
    if (inside && !line.empty()) out.push_back(line);
  }
  return out;
}

int DimensionTest::layerColor(const std::string& layer) {
  const auto* record = dynamic_cast<const host::db::LayerTableRecord*>(
      host.db().peek(host.db().findRecord(host::db::Database::kLayerTable, layer)));
  return record ? record->colorIndex() : -1;
}

std::string DimensionTest::layerLinetype(const std::string& layer) {
  const auto* record = dynamic_cast<const host::db::LayerTableRecord*>(
      host.db().peek(host.db().findRecord(host::db::Database::kLayerTable, layer)));
  if (!record) return "";
  const auto* linetype =
      dynamic_cast<const host::db::LinetypeTableRecord*>(host.db().peek(record->linetypeId()));
  return linetype ? linetype->name() : "";
}

void DimensionTest::makeLayer(const std::string& layer, int color) {
  const std::string current = qv::sysString("CLAYER");
  rxMakeLayer(layer, color, "CONTINUOUS");
  rxSetCurrentLayer(current);
}

std::vector<Drawn> DimensionTest::dimensions() {
  std::vector<Drawn> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    auto* d = dynamic_cast<const host::db::Dimension*>(host.db().peek(id));
    if (!d || d->isErased()) continue;
    out.push_back({d->type(), d->point(13), d->point(14), d->point(10),
                   d->rotation() * 180 / std::numbers::pi, d->layer(), d->measurement(), id});
  }
  return out;
}

namespace {

bool same(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) < 1e-6 * (1 + std::abs(a.x) + std::abs(a.y));
}

bool sameAngle(double a, double b) {
  return std::abs(std::remainder(a - b, 360)) < 1e-4;
}

}  // namespace

::testing::AssertionResult has(const std::vector<Drawn>& drawn, Point3d a, Point3d b, Point3d on,
                               double rotation) {
  const double r = rotation * std::numbers::pi / 180;
  for (const Drawn& d : drawn) {
    if (!same(d.first, a) || !same(d.second, b)) continue;
    if (d.type == host::db::Dimension::Type::kRotated && !sameAngle(d.rotationDegrees, rotation))
      continue;
    // The offset of `on` from the drawn line, across the line's direction.
    const double across = -(on.x - d.line.x) * std::sin(r) + (on.y - d.line.y) * std::cos(r);
    if (std::abs(across) < 1e-6 * (1 + std::abs(on.x) + std::abs(on.y)))
      return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "no dimension (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") through ("
          << on.x << "," << on.y << ") at " << rotation << " of " << drawn.size() << ":";
  for (const Drawn& d : drawn)
    failure << "\n  (" << d.first.x << "," << d.first.y << ")-(" << d.second.x << "," << d.second.y
            << ") line (" << d.line.x << "," << d.line.y << ") at " << d.rotationDegrees;
  return failure;
}

}  // namespace dimtest
