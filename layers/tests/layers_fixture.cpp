/*
 * Loads the layer module, draws the three lines and gives tests a short way to run scripts and to
 * read or set layer states. The readers look a layer up by name on each call, so they see what the
 * last command left. play() runs a script, fails the test on any error and hands back the output.
 */
#include "layers/tests/layers_fixture.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"

namespace layerstest {

namespace {

// Null when no layer has this name.
const host::db::LayerTableRecord* layerOf(host::db::Database& db, const std::string& name) {
  return dynamic_cast<const host::db::LayerTableRecord*>(
      db.peek(db.findRecord(host::db::Database::kLayerTable, name)));
}

}  // namespace

void LayersTest::SetUp() {
  ASSERT_EQ(host.load("QvLayerMgr"), "");
}

void LayersTest::fixture() {
  fixtureLine("A", 0, 0, 1000, 0);
  fixtureLine("B", 0, 500, 1000, 500);
  fixtureLine("C", 0, 1000, 1000, 1000);
}

std::string LayersTest::on(char layer) const {
  // The lines lie 500 apart: 'C' gives (500, 1000).
  return at(500, (layer - 'A') * 500.0);
}

bool LayersTest::isOff(const std::string& layer) {
  const auto* l = layerOf(host.db(), layer);
  // A missing layer reads as false, so a false result alone does not prove that it exists.
  return l && l->isOff();
}
bool LayersTest::isFrozen(const std::string& layer) {
  const auto* l = layerOf(host.db(), layer);
  return l && l->isFrozen();
}
bool LayersTest::isLocked(const std::string& layer) {
  const auto* l = layerOf(host.db(), layer);
  return l && l->isLocked();
}

void LayersTest::setState(const std::string& layer, bool off, bool frozen, bool locked) {
  host::db::LayerTableRecord* l = nullptr;
  // A failure here leaves only setState; the calling test goes on.
  ASSERT_EQ(host.db().open(l, host.db().findRecord(host::db::Database::kLayerTable, layer),
                           host::db::OpenMode::kForWrite),
            host::ErrorStatus::eOk);
  l->setOff(off);
  EXPECT_EQ(l->setFrozen(frozen), host::ErrorStatus::eOk);
  l->setLocked(locked);
  l->close();
}

std::string LayersTest::play(const std::string& script) {
  std::string error;
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  return host.takeOutput();
}

int LayersTest::boxes(const std::string& text) {
  const auto& log = host.presenter().log();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    // Matches the start only, since the log line goes on after the text.
    return line.rfind("message box \"" + text + "\"", 0) == 0;
  }));
}

}  // namespace layerstest
