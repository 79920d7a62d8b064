/*
 * Turns rows of the layer assignment table into layers of the working drawing and switches the
 * current layer. The path from a code runs from setlayer through useLahRow, which creates a
 * missing layer with the "-layer" command, to MakeLayerCurrent. CreateLahLayers and
 * makeLayerFromTable instead write the record straight into the database through addLayerRecord.
 * On both paths the linetype has to be loaded before the layer that refers to it. The flag behind
 * productLinetypesRead decides whether CreateLahLayers stops at a linetype it cannot load.
 */
#include "runtime/layer_setup.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/dxf/linetype_file.h"
#include "host/editor/session.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/host_calls.h"
#include "runtime/install_hint.h"
#include "runtime/lah_table.h"
#include "runtime/quarvent_location.h"

namespace {

using host::editor::InputToken;
using host::editor::Session;

// One flag for the whole process, not one for each drawing; it starts false and changes only
// through setProductLinetypesRead.
bool& linetypesRead() {
  static bool read = false;
  return read;
}

host::db::Database* db() {
  return Session::current().workingDatabase();
}

std::string currentLayer() {
  Session& s = Session::current();
  return s.sysvars().getString(s.currentDocument(), "CLAYER");
}

// Adds a layer record with the colour and linetype through the database; the message of the
// step that failed, or "" when done.
const char* addLayerRecord(host::db::Database& d, const std::string& name, int color,
                           const std::string& linetype) {
  host::db::SymbolTable* linetypes = nullptr;
  if (d.open(linetypes, d.linetypeTableId(), host::db::OpenMode::kForRead) !=
      host::ErrorStatus::eOk)
    return "\nError";
  host::db::ObjectId linetypeId;
  // The status is not needed: a name that is not found leaves linetypeId null, and the record then
  // gets the continuous linetype below.
  if (!linetype.empty()) linetypes->getAt(linetype, linetypeId);
  linetypes->close();

  // The record is prepared before the layer table is opened for writing, so a refused name can
  // return without leaving the table open.
  auto record = std::make_unique<host::db::LayerTableRecord>();
  if (record->setName(name) != host::ErrorStatus::eOk) return "\nError2";
  if (record->setColorIndex(color) != host::ErrorStatus::eOk) record->setColorIndex(7);
  record->setLinetypeId(linetypeId.isNull() ? d.continuousLinetype() : linetypeId);
  host::db::SymbolTable* layers = nullptr;
  if (d.open(layers, d.layerTableId(), host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
    return "\nError1";
  host::db::ObjectId id;
  host::ErrorStatus es = layers->add(std::move(record), id);
  // Closed before the result of add is looked at, so the table does not stay open when add fails.
  layers->close();
  if (es != host::ErrorStatus::eOk) return "\nError2";
  return "";
}

}  // namespace

namespace qv {

void setProductLinetypesRead(bool read) {
  linetypesRead() = read;
}
bool productLinetypesRead() {
  return linetypesRead();
}

bool layerExists(const std::string& name) {
  host::db::Database* d = db();
  return d && !name.empty() && !d->findRecord(host::db::Database::kLayerTable, name).isNull();
}

bool linetypeLoaded(const std::string& name) {
  host::db::Database* d = db();
  return d && !name.empty() && !d->findRecord(host::db::Database::kLinetypeTable, name).isNull();
}

// With a drawing open, an empty or already loaded name counts as success. Without a drawing the
// answer is false and no message appears.
bool loadTableLinetype(const std::string& linetype) {
  host::db::Database* d = db();
  if (!d || linetype.empty() || linetypeLoaded(linetype)) return d != nullptr;
  const std::string file = productLinetypeFile();
  // An unreadable file and a file lacking the definition end in the same message below. A
  // definition that is found but fails to load returns false without it.
  if (auto defs = host::dxf::readLinetypeFile(file))
    for (const auto& def : *defs)
      if (host::os::compareCp949NoCase(def.name, linetype) == 0)
        return host::dxf::loadLinetype(*d, def) == host::ErrorStatus::eOk;
  Session::current().print("\n<*ERROR*> Linetype을 올리지 못했습니다.(" + file + ")");
  return false;
}

void createLayerByCommand(const std::string& layer, const std::string& color,
                          const std::string& linetype) {
  loadTableLinetype(firstWord(linetype));
  // The words answer the command's prompts in order. Layer WALL, colour 3 and a loaded linetype
  // HIDDEN give: -layer, n, WALL, c, 3, WALL, l, HIDDEN, WALL, and a last empty word that ends the
  // command.
  std::vector<std::string> words = {"-layer", "n", layer, "c", color, layer};
  if (linetypeLoaded(linetype)) words.insert(words.end(), {"l", linetype, layer});
  words.push_back("");
  qv::command(words);
}

bool makeLayerFromTable(std::string_view layer) {
  host::db::Database* d = db();
  if (!d) return false;
  int color = 7;
  std::string linetype;
  if (auto rows = readLahTable(infoLahPath()))
    for (const LahRow& row : *rows)
      if (host::os::compareCp949NoCase(firstWord(row.layer), std::string(layer)) == 0) {
        // Text that does not start with a number gives 0 here; addLayerRecord falls back to 7 if
        // the record refuses the index.
        color = std::atoi(firstWord(row.color).c_str());
        linetype = firstWord(row.linetype);
        break;
      }
  if (!linetype.empty()) loadTableLinetype(linetype);
  // addLayerRecord reports success as an empty message, so a zero first character means the layer
  // was added. The message itself is not printed here.
  return !*addLayerRecord(*d, std::string(layer), color, linetype);
}

std::string productLinetypeFile() {
  std::string install = host::os::toHostPath(GetQuarventLocation(kRoleInstall));
  std::string named = host::os::joinPath(install, "ACAD.LIN");
  // When the search finds nothing, the plain install path is returned, so callers still have a
  // file name to put in a message or command.
  std::filesystem::path found = host::os::findSupportFile(named);
  return found.empty() ? named : found.string();
}

// The name is handed back whatever MakeLayerCurrent returns, so layerName tells which layer the
// row names, not that it became current.
void useLahRow(const LahRow& row, std::string* layerName) {
  if (!layerExists(row.layer)) createLayerByCommand(row.layer, row.color, row.linetype);
  MakeLayerCurrent(row.layer.c_str());
  if (layerName) *layerName = row.layer;
}

}  // namespace qv

bool setlayer(const char* code, std::string* layerName) {
  auto rows = qv::readLahTable(qv::infoLahPath());
  if (!rows) {
    Session::current().print("\n<*ERROR*> default.lah 파일을 열지 못했습니다" +
                             qv::installFilesLookedIn());
    return false;
  }
  // A null code is looked up as an empty one. A code without a row still returns true, since false
  // is kept for a table that could not be read.
  const qv::LahRow* row = qv::findLahRow(*rows, code ? code : "");
  if (!row) {
    Session::current().print(std::string("\n<*ERROR*> default.lah 파일에 레이어 코드 [") +
                             (code ? code : "") + "]가 없습니다.");
    if (layerName) layerName->clear();
    return true;
  }
  qv::useLahRow(*row, layerName);
  return true;
}

int MakeLayerCurrent(const char* name) {
  std::string layer = name ? name : "";
  host::db::Database* d = db();
  if (!d) return host::RTNONE;
  if (!qv::layerExists(layer)) {
    // The result is deliberately not consulted: the run may have created this layer before
    // stopping at a later row, so the drawing is asked again instead.
    CreateLahLayers();
    if (!qv::layerExists(layer)) return host::RTNONE;
  }
  const auto* record = host::db::objectCast<host::db::LayerTableRecord>(
      d->peek(d->findRecord(host::db::Database::kLayerTable, layer)));
  if (record && record->isFrozen()) {
    // Frozen, whatever its other flags (a locked layer included): thaw and set in one go.
    qv::command({"-layer", "t", layer, "S", layer, ""});
  } else {
    Session& s = Session::current();
    s.sysvars().set(s.currentDocument(), "CLAYER",
                    host::db::TypedValue(host::editor::RTSTR, layer));
  }
  // Reads CLAYER back rather than relying on the command or the assignment. Case is ignored
  // because layer names match in any case.
  return host::os::compareCp949NoCase(currentLayer(), layer) == 0 ? host::RTNORM : host::RTERROR;
}

// Rows are handled in table order, and layers added before a failing row stay in the drawing. A
// repeated run skips them and goes on.
int CreateLahLayers() {
  Session& s = Session::current();
  std::filesystem::path path = qv::infoLahPath();
  auto rows = qv::readLahTable(path);
  if (!rows) {
    s.print("\n<*ERROR*> defalut.lah 파일을 열지 못했습니다." + qv::installFilesLookedIn());
    return 0;
  }
  host::db::Database* d = db();
  if (!d) return 0;
  for (const qv::LahRow& row : *rows) {
    std::string layer = qv::firstWord(row.layer);
    std::string color = qv::firstWord(row.color);
    std::string linetype = qv::firstWord(row.linetype);
    if (layer.empty()) continue;  // an empty row names no layer
    // A linetype found nowhere is reported; once the product's list was read it ends the set-up.
    if (!qv::loadTableLinetype(linetype) && qv::productLinetypesRead()) return 0;
    // Tested after the linetype step, so the linetype of an existing layer is loaded too. The
    // layer itself keeps its colour and linetype.
    if (qv::layerExists(layer)) continue;
    if (const char* failure = addLayerRecord(*d, layer, std::atoi(color.c_str()), linetype);
        *failure) {
      s.print(failure);
      return 0;
    }
  }
  return 1;
}
