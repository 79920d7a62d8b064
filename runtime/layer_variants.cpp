/*
 * Answers questions from the layer assignment table and applies its rows to the working drawing,
 * next to small helpers on the drawing's own layers. Look-ups read the table again on each call,
 * so no rows are kept between calls. Layers made from rows go through the "-layer" command, while
 * SetCurrentLayer adds its record through the database. Two things outlive a call here: the
 * preview colour, set by FindLahColorByLayer or setLahPreviewColor, and the flag behind
 * productLinetypesRead, which LoadLahLinetypes only reads.
 */
#include "runtime/layer_variants.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "host/base/abort.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/os/text_columns.h"
#include "runtime/host_calls.h"
#include "runtime/install_hint.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"

namespace {

using host::editor::InputToken;
using host::editor::Session;

constexpr const char* kOpenFailed = "\n<*ERROR*> default.lah 파일을 열지 못했습니다.";
constexpr const char* kNotInstalled = "<*ERROR*> 쿼벤트가 정상적으로 설치되지 않았습니다.";
constexpr const char* kNotLoaded = "\n<*ERROR*> 쿼벤트가 정상적으로 올려지지 않았습니다";

// One value for the whole process; a search that finds no row leaves the colour of an earlier one
// in place.
int& previewColor() {
  static int color = 7;
  return color;
}

bool sameName(std::string_view a, std::string_view b) {
  return host::os::compareCp949NoCase(a, b) == 0;
}

// The measuring module's readers: every field trimmed at both ends, a missing file reported
// with its path.
std::optional<std::vector<qv::LahRow>> readMeasuringTable() {
  std::filesystem::path path = qv::lahTablePath();
  auto rows = qv::readLahTable(path);
  if (!rows)
    Session::current().print(std::string("\n") + kNotInstalled + "\n\n " + path.string() +
                             " file not found.");
  return rows;
}

// Does not return, so code after a failed close can assume that the table is closed.
[[noreturn]] void closeFailed(host::ErrorStatus es) {
  host::hostAbort("더 이상 작업을 진행할 수 없습니다. 에러: " + std::to_string(int(es)));
}

}  // namespace

namespace qv {
int lahPreviewColor() {
  return previewColor();
}
void setLahPreviewColor(int color) {
  previewColor() = color;
}
}  // namespace qv

std::string LookupLahLayer(const char* code) {
  auto rows = qv::readLahTable(qv::lahTablePath());
  if (!rows) {
    Session::current().print(kOpenFailed + qv::installFilesLookedIn());
    return {};
  }
  const qv::LahRow* row = qv::findLahRow(*rows, code ? code : "");
  return row ? row->layer : std::string();
}

// The table only supplies the name; the colour comes from the drawing's record, so a colour
// changed there wins over the row's. The color argument is written only when RTNORM is returned.
int GetLahLayerColor(const char* code, int& color) {
  std::string layer = LookupLahLayer(code);
  if (layer.empty()) return host::RTERROR;
  host::db::Database* d = Session::current().workingDatabase();
  if (!d) return host::RTERROR;
  host::db::ObjectId id = d->findRecord(host::db::Database::kLayerTable, layer);
  host::db::TypedValues data;
  if (id.isNull() || host::db::entget(id, data) != host::ErrorStatus::eOk) return host::RTERROR;
  // In DXF a negative group 62 marks a layer that is off; the value is passed on as it is, sign
  // included.
  const host::db::TypedValue* group = host::db::findGroup(data, 62);
  if (!group) return host::RTERROR;
  color = int(group->integer());
  return host::RTNORM;
}

void FindLahColorByLayer(const char* layer) {
  auto rows = qv::readLahTable(qv::lahTablePath());
  if (!rows) {
    Session::current().print(kOpenFailed + qv::installFilesLookedIn());
    return;
  }
  std::string wanted = layer ? layer : "";
  // An empty name is treated as one blank on both sides. A null layer becomes " ", matches the
  // first row whose layer field is empty, and takes that row's colour.
  if (wanted.empty()) wanted = " ";
  for (const qv::LahRow& row : *rows) {
    std::string name = row.layer.empty() ? " " : row.layer;
    if (sameName(name, wanted)) {
      previewColor() = std::atoi(row.color.c_str());
      return;
    }
  }
}

int LoadLahLinetypes() {
  Session& s = Session::current();
  auto rows = qv::readLahTable(qv::lahTablePath());
  if (!rows) {
    s.print(kOpenFailed + qv::installFilesLookedIn());
    return 0;
  }
  for (const qv::LahRow& row : *rows) {
    std::string layer = qv::firstWord(row.layer);
    std::string color = qv::firstWord(row.color);
    std::string linetype = qv::firstWord(row.linetype);
    if (layer.empty()) continue;
    // Skipped until the product's list has been read. A missing linetype then does not stop the
    // run at this point, and createLayerByCommand still tries to load it for a new layer.
    if (qv::productLinetypesRead() && !linetype.empty() && !qv::linetypeLoaded(linetype)) {
      qv::command({"-linetype", "l", linetype, qv::productLinetypeFile(), ""});
      // The command's outcome is judged by looking for the linetype in the drawing; if it is still
      // missing, the run stops and keeps what earlier rows did.
      if (!qv::linetypeLoaded(linetype)) {
        s.print(kNotLoaded);
        return 0;
      }
    }
    if (qv::layerExists(layer)) {
      // Only the linetype is brought into line with the row; the existing layer's colour is left
      // alone. An empty linetype counts as not loaded and changes nothing.
      if (qv::linetypeLoaded(linetype)) qv::command({"-layer", "l", linetype, layer, ""});
      continue;
    }
    qv::createLayerByCommand(layer, color, linetype);
    // createLayerByCommand returns nothing, so the layer table is asked whether the layer was
    // made.
    if (!qv::layerExists(layer)) {
      s.print(std::string(kNotLoaded) + ".");
      return 0;
    }
  }
  return 1;
}

bool SetLahLayer() {
  auto rows = readMeasuringTable();
  if (!rows) return false;
  for (const qv::LahRow& row : *rows) {
    if (row.layer.empty()) continue;
    // One command per row, with the parts that apply. An existing layer WALL with colour 3 and an
    // unloaded linetype gives -layer, c, 3, WALL and the closing empty word; a new one has n, WALL
    // in front of the c.
    std::vector<std::string> words = {"-layer"};
    if (!qv::layerExists(row.layer)) words.insert(words.end(), {"n", row.layer});
    words.insert(words.end(), {"c", row.color, row.layer});
    if (qv::linetypeLoaded(row.linetype)) words.insert(words.end(), {"l", row.linetype, row.layer});
    words.push_back("");
    qv::command(words);
  }
  return true;
}

std::string GetLahLayerName(const char* code) {
  auto rows = readMeasuringTable();
  if (!rows) return {};
  const qv::LahRow* row = qv::findLahRow(*rows, code ? code : "");
  return row ? row->layer : std::string();
}

bool IsLahLayer(const char* layer) {
  // Read before the null test, so a missing table is reported even for a null layer.
  auto rows = readMeasuringTable();
  if (!rows || !layer) return false;
  for (const qv::LahRow& row : *rows)
    if (sameName(row.layer, layer)) return true;
  return false;
}

int MakeLayerCurrentStr(const std::string& layer) {
  return MakeLayerCurrent(layer.c_str());
}

// An existing layer is made current as it is, with color and linetype ignored. The result of
// setting CLAYER is not checked, so 0 means that the table steps raised no error.
int SetCurrentLayer(const char* name, short color, const char* linetype) {
  using host::ErrorStatus;
  Session& s = Session::current();
  host::db::Database* d = s.workingDatabase();
  if (!d || !name) return int(ErrorStatus::eInvalidInput);
  host::db::SymbolTable* table = nullptr;
  ErrorStatus es = d->open(table, d->layerTableId(), host::db::OpenMode::kForRead);
  if (es != ErrorStatus::eOk) return int(es);
  bool has = table->has(name);
  // The read access ends here, before CLAYER is set or the same table is opened again for writing.
  if ((es = table->close()) != ErrorStatus::eOk) closeFailed(es);
  auto setCurrent = [&] {
    s.sysvars().set(s.currentDocument(), "CLAYER", host::db::TypedValue(host::editor::RTSTR, name));
  };
  if (has) {
    setCurrent();
    return 0;
  }
  auto record = std::make_unique<host::db::LayerTableRecord>();
  // Named before the table is opened for writing, so a refused name returns with nothing left
  // open.
  if ((es = record->setName(name)) != ErrorStatus::eOk) return int(es);
  if ((es = d->open(table, d->layerTableId(), host::db::OpenMode::kForWrite)) != ErrorStatus::eOk)
    return int(es);
  // 256 means BYLAYER, which says nothing for a layer's own colour.
  record->setColorIndex(color == 256 ? 7 : color);
  host::db::ObjectId linetypeId =
      d->findRecord(host::db::Database::kLinetypeTable, linetype ? linetype : "");
  // The return value is 0 here as well, with the current layer unchanged. The table must be closed
  // first; the unused record is freed by its unique_ptr.
  if (linetypeId.isNull()) {
    if ((es = table->close()) != ErrorStatus::eOk) closeFailed(es);
    return 0;
  }
  record->setLinetypeId(linetypeId);
  host::db::ObjectId id;
  es = table->add(std::move(record), id);
  // Closed before es is examined, so a failed add does not leave the table open; a failed close
  // takes precedence and aborts.
  if (ErrorStatus closed = table->close(); closed != ErrorStatus::eOk) closeFailed(closed);
  if (es != ErrorStatus::eOk) return int(es);
  setCurrent();
  return 0;
}

int LayerExists(const char* name) {
  return name && qv::layerExists(name) ? host::RTNORM : host::RTERROR;
}

// The existence test keeps the command from being started with a name the drawing lacks; a null
// name does nothing.
void TurnLayerOff(const char* name) {
  if (LayerExists(name) == host::RTNORM) qv::command({"-layer", "off", name, ""});
}

void TurnLayerOn(const char* name) {
  if (LayerExists(name) == host::RTNORM) qv::command({"-layer", "on", name, ""});
}

std::string GetCurrentLayer() {
  Session& s = Session::current();
  return s.sysvars().getString(s.currentDocument(), "CLAYER");
}

host::db::ObjectId GetCurrentLayerId() {
  host::db::Database* d = Session::current().workingDatabase();
  return d ? d->findRecord(host::db::Database::kLayerTable, GetCurrentLayer())
           : host::db::ObjectId();
}

bool SetCurrentLayerId(host::db::ObjectId id) {
  Session& s = Session::current();
  host::db::Database* d = s.workingDatabase();
  // The cast gives null for a record of another kind, so the id of a linetype, for example, is
  // refused like an unknown one.
  const auto* layer = d ? dynamic_cast<const host::db::LayerTableRecord*>(d->peek(id)) : nullptr;
  if (!layer || id.isErased()) return false;
  return s.sysvars().set(s.currentDocument(), "CLAYER",
                         host::db::TypedValue(host::editor::RTSTR, layer->name())) ==
         host::ErrorStatus::eOk;
}

// Also gives -1 without a drawing or for an empty name, so callers must test for it before using
// the index as a colour.
int GetLayerColorIndex(const std::string& layer) {
  host::db::Database* d = Session::current().workingDatabase();
  if (!d || layer.empty()) return -1;
  const auto* record = dynamic_cast<const host::db::LayerTableRecord*>(
      d->peek(d->findRecord(host::db::Database::kLayerTable, layer)));
  return record ? record->colorIndex() : -1;
}
