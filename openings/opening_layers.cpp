// The layer set-up by the table the module's build reads.
#include "openings/opening_layers.h"

#include <filesystem>
#include <utility>

#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"

namespace qv::openings {

namespace {

struct LayerTableChoice {
  OpeningLayerTable table = OpeningLayerTable::kInfoFolder;
  std::string openFailed;
};

// Chosen at the module's load, dropped at its unload.
ModuleState<LayerTableChoice> layerTable;

LayerTableChoice& choice() {
  return layerTable.get();
}

}  // namespace

void setOpeningLayerTable(OpeningLayerTable table, std::string openFailedMessage) {
  choice() = {table, std::move(openFailedMessage)};
}

OpeningLayerTable currentOpeningLayerTable() {
  return choice().table;
}

bool openingSetLayer(const char* code, std::string* layerName) {
  if (choice().table == OpeningLayerTable::kInfoFolder) return setlayer(code, layerName);
  // Without an install record the folder is empty and the path would name the drive's root.
  const std::string install = GetInstallFolder();
  if (install.empty()) {
    qv::print("\n<*ERROR*> 쿼벤트가 정상적으로 설치되지 않았습니다.");
    return false;
  }
  const auto rows =
      qv::readLahTable(std::filesystem::path(host::os::toHostPath(install)) / "Default.lah");
  if (!rows) {
    qv::print(choice().openFailed);
    return false;
  }
  const qv::LahRow* row = qv::findLahRow(*rows, code ? code : "");
  if (!row) {
    if (layerName) layerName->clear();
    return true;
  }
  qv::useLahRow(*row, layerName);
  return true;
}

std::string openingLayer(const char* code) {
  std::string name;
  openingSetLayer(code, &name);
  return name;
}

}  // namespace qv::openings
