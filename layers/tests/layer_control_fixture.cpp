/*
 * Links the built layer module into the test's install, loads it into the host, and reads results
 * back from the drawing, the message log and the settings file. SetUp has to succeed before a
 * script can run the module's commands; play then drives them, and the lookups inspect what they
 * left.
 */
#include "layers/tests/layer_control_fixture.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/os/ini_file.h"

namespace layerstest {

namespace fs = std::filesystem;

void LayerControlTest::SetUp() {
  const fs::path modules = install.root() / "2000";
  fs::create_directories(modules);
  const fs::path built = QV_MODULE_BUILD_DIR;
  fs::create_symlink(built / "QvLayerConv.so", modules / "QvLayerConv.so");
  fs::create_directory_symlink(built / "QvLayerControl", modules / "QvLayerControl");
  host.modules().setFolder(modules);
  // An empty string means the load succeeded.
  ASSERT_EQ(host.load("QvLayerConv"), "");
}

std::string LayerControlTest::play(const std::string& script) {
  std::string error;
  // EXPECT lets the run's output still be returned after a failure.
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  return host.takeOutput();
}

int LayerControlTest::boxes(const std::string& text) {
  const auto& log = host.presenter().log();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    // The closing quote makes the whole text count: "Save" does not match a box saying "Save all".
    return line.rfind("message box \"" + text + "\"", 0) == 0;
  }));
}

const host::db::LayerTableRecord* LayerControlTest::layer(const std::string& name) {
  // Null when the cast finds no layer record, so callers check before dereferencing.
  return dynamic_cast<const host::db::LayerTableRecord*>(
      host.db().peek(host.db().findRecord(host::db::Database::kLayerTable, name)));
}

std::string LayerControlTest::linetypeOf(const std::string& name) {
  const host::db::LayerTableRecord* l = layer(name);
  return l ? host.db().recordName(l->linetypeId()) : std::string();
}

std::string LayerControlTest::kept(const std::string& list, const std::string& code) {
  // A missing key and an empty value both read as "".
  return host::os::getProfileString(list, code, "", settingsFile());
}

void LayerControlTest::writeList(const std::string& file,
                                 const std::vector<qv::layerconv::LayerListRow>& rows) {
  // Each formatted row brings its own line end.
  std::string bytes;
  for (const auto& row : rows)
    bytes += qv::layerconv::formatLayerListLine(row);
  install.writeFile(file, bytes);
}

}  // namespace layerstest
