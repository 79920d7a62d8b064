// A headless host in a laid-out install with the layer controller loaded from the install's
// module folder (so that its settings file lies there), scripts played, layers read back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "layers/layer_list_file.h"
#include "testing/drawing_test.h"

namespace host::db {
class LayerTableRecord;
}

namespace layerstest {

class LayerControlTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  // The script's run (directives before the command); a failure of it or of the presenter is
  // a test failure.
  std::string play(const std::string& script);
  // How many message boxes said `text`.
  int boxes(const std::string& text);
  const host::db::LayerTableRecord* layer(const std::string& name);
  std::string linetypeOf(const std::string& layer);
  std::filesystem::path settingsFile() const { return install.root() / "2000" / "QVLayerInfo.INI"; }
  // The source layers kept for a list's code.
  std::string kept(const std::string& list, const std::string& code);
  // Writes a list file of rows into the install folder.
  void writeList(const std::string& file, const std::vector<qv::layerconv::LayerListRow>& rows);
};

}  // namespace layerstest
