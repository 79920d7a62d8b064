/*
 * Lists the text styles and layers of the working drawing by walking a symbol table and handing
 * each usable record to a callback.
 */
#include "area/drawing_tables.h"

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"

namespace qv::calc {
namespace {

// Calls f for each record that exists, is not erased and has a name. A missing session, drawing or
// table ends it quietly, so the public functions then return empty lists.
template <class F>
void forEachRecord(host::db::Database::TableIndex index, F&& f) {
  if (!host::editor::Session::exists()) return;
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  const auto* table = host::db::objectCast<host::db::SymbolTable>(db->peek(db->tableId(index)));
  if (!table) return;
  for (host::db::ObjectId id : table->records()) {
    const host::db::DbObject* record = db->peek(id);
    if (!record || record->isErased()) continue;
    std::string name = db->recordName(id);
    if (!name.empty()) f(name, *record);
  }
}

}  // namespace

std::vector<std::string> drawingTextStyles() {
  std::vector<std::string> names;
  forEachRecord(host::db::Database::kTextStyleTable,
                [&](const std::string& name, const host::db::DbObject&) { names.push_back(name); });
  return names;
}

std::vector<LayerEntry> drawingLayers() {
  std::vector<LayerEntry> layers;
  forEachRecord(host::db::Database::kLayerTable,
                [&](const std::string& name, const host::db::DbObject& record) {
                  const auto* layer = dynamic_cast<const host::db::LayerTableRecord*>(&record);
                  // Colour 7, the default of LayerEntry too, stands in when the record is not a
                  // layer record.
                  layers.push_back({name, layer ? layer->colorIndex() : 7});
                });
  return layers;
}

}  // namespace qv::calc
