// The four commands of the lighting module: the guard and banner, the binding of Qlm, and
// LUMARKMANAGER's mode prompt before the placement.
#include <algorithm>
#include <cctype>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "lighting/legend_table.h"
#include "lighting/lumark.h"
#include "lighting/qlm_interface.h"
#include "lighting/symbol_insertion.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"

namespace qv::lumark {

namespace {

constexpr const char* kTableError = "\n<*ERROR*> fail to open layer table.";

// A lighting command's frame: the guard and the banner, nothing kept around it.
void runLumark(const char* banner, void (*body)()) {
  runCommand({.banner = banner, .keepVars = false}, body);
}

// Every record of a table of the working drawing, erased ones left out.
template <class Visit>
bool walkTable(host::db::Database::TableIndex index, Visit visit) {
  if (!host::editor::Session::exists()) return false;
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return false;
  const auto* table = host::db::objectCast<host::db::SymbolTable>(db->peek(db->tableId(index)));
  if (!table) return false;
  for (host::db::ObjectId id : table->records()) {
    const host::db::DbObject* record = db->peek(id);
    if (!record || record->isErased()) continue;
    visit(*db, id, record);
  }
  return true;
}

void manager() {
  QlmLibrary qlm;
  if (!qlm.load()) return;
  auto* dialog = qlm.find<ManagerDialogCall>("CallQlmDialog");
  auto* addLayer = qlm.find<AddLayerCall>("CallQlmAddLayer");
  if (!dialog || !addLayer) return;
  if (!feedLayers(addLayer)) {
    qlm.free();
    print(kTableError);
    return;
  }
  char path[kPathSize] = "", layer[kNameSize] = "";
  int color = 256, rotate = 0;
  double xScale = 1, yScale = 1, angle = 0;
  const int chosen = dialog(path, layer, &color, &rotate, &xScale, &yScale, &angle);
  qlm.free();
  if (!chosen) return;

  SymbolChoice choice{path, layer, color, rotate != 0, xScale, yScale, angle};
  host::editor::initGet(0, "1 2 W A");
  std::string word;
  const int rc = host::editor::getKword("\n<한점(1)>/두점(2)/영역(W)/배열(A): ", word);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  const char mode =
      word.empty() ? '1' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  setSysInt("CMDECHO", 0);
  switch (mode) {
    case '2':
      InsertSymbolsAlongLine(choice);
      break;
    case 'W':
      InsertSymbolsInWindow(choice);
      break;
    case 'A':
      InsertSymbolsInArray(choice);
      break;
    default:
      InsertSymbolsAtPoints(choice);
      break;
  }
  setSysInt("CMDECHO", 1);
}

void legend() {
  QlmLibrary qlm;
  if (!qlm.load()) return;
  auto* dialog = qlm.find<LegendDialogCall>("CallLSLDialog");
  auto* addLayer = qlm.find<AddLayerCall>("CallQlmAddLayer");
  auto* addStyle = qlm.find<AddStyleCall>("CallQlmAddStyle");
  auto* workPath = qlm.find<WorkPathCall>("CallLSWorkPath");
  if (!dialog || !addLayer || !addStyle || !workPath) return;
  if (!feedLayers(addLayer) || !feedTextStyles(addStyle)) {
    qlm.free();
    print(kTableError);
    return;
  }
  int language = 0, remark = 1, contentColor = 256, titleColor = 256;
  char contentStyle[kNameSize] = "", contentLayer[kNameSize] = "", titleStyle[kNameSize] = "",
       titleLayer[kNameSize] = "", folder[kPathSize] = "";
  double contentHeight = 3, titleHeight = 4;
  const int chosen = dialog(&language, &remark, contentStyle, contentLayer, &contentHeight,
                            &contentColor, titleStyle, titleLayer, &titleHeight, &titleColor);
  workPath(folder);
  qlm.free();
  if (!chosen) return;
  LegendSettings settings{language,     remark != 0, contentStyle, contentLayer, contentHeight,
                          contentColor, titleStyle,  titleLayer,   titleHeight,  titleColor};
  setSysInt("CMDECHO", 0);
  DrawLegendTable(settings, folder);
  setSysInt("CMDECHO", 1);
}

}  // namespace

std::string qlmPath(const std::string& location) {
  std::string path = location;
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  return path + "Qlm.DLL";
}

bool QlmLibrary::load() {
  const std::string location = QVReg().GetLocation();
  // Without an install record the path has no folder: nothing is searched for elsewhere.
  if (location.empty()) return false;
  const std::string path = host::os::toHostPath(qlmPath(location));
  return library_.load(host::os::folderOf(path), host::os::fileNameOf(path)) ==
         host::ErrorStatus::eOk;
}

bool feedLayers(void (*add)(const char*, int, int)) {
  return walkTable(
      host::db::Database::kLayerTable,
      [&](host::db::Database& db, host::db::ObjectId id, const host::db::DbObject* record) {
        const auto* layer = host::db::objectCast<host::db::LayerTableRecord>(record);
        add(db.recordName(id).c_str(), layer ? layer->colorIndex() : 7, 0);
      });
}

bool feedTextStyles(void (*add)(const char*)) {
  return walkTable(host::db::Database::kTextStyleTable,
                   [&](host::db::Database& db, host::db::ObjectId id, const host::db::DbObject*) {
                     add(db.recordName(id).c_str());
                   });
}

void copyBounded(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  std::size_t n = std::min(text.size(), size - 1);
  // Back off to the start of a UTF-8 character.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
    --n;
  text.copy(buffer, n);
  buffer[n] = '\0';
}

}  // namespace qv::lumark

void RunLumarkManager() {
  qv::lumark::runLumark("\n>> Light Symbol Manager...", qv::lumark::manager);
}

void RunLumarkLegend() {
  qv::lumark::runLumark("\n>> Make Light Symbol Legend...", qv::lumark::legend);
}

void RunLumarkAttribute() {
  qv::lumark::runLumark("\n>> Change Property of Light Symbol...", qv::lumark::changeAttribute);
}

void RunLumarkChange() {
  qv::lumark::runLumark("\n>> Change Light Symbol...", qv::lumark::changeSymbol);
}
