#include "dimensions/tests/dimension_fixture.h"

#include <sstream>

#include "dimensions/host_version.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "rxHostCalls.h"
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
  const std::string current = rxSysString("CLAYER");
  rxMakeLayer(layer, color, "CONTINUOUS");
  rxSetCurrentLayer(current);
}

}  // namespace dimtest
