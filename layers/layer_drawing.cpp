/*
 * Gives the layer tools ids, read-only records and write access for the layers of the working
 * drawing. Nothing is cached: each call asks for the drawing again and answers empty, null or
 * eNoDatabase when there is none. Lookups by name and by table yield ids, and peekLayer turns an
 * id into a record.
 */
#include "layers/layer_drawing.h"

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "rxDatabase.h"

namespace qv::layers {

using host::db::Database;
using host::db::ObjectId;

Database* drawing() {
  return rxWorkingDatabase();
}

std::vector<ObjectId> layerIds() {
  std::vector<ObjectId> out;
  Database* db = drawing();
  if (!db) return out;
  const auto* table = host::db::objectCast<host::db::SymbolTable>(db->peek(db->layerTableId()));
  if (!table) return out;
  for (ObjectId id : table->records())
    if (peekLayer(id)) out.push_back(id);
  return out;
}

ObjectId findLayer(const std::string& name) {
  Database* db = drawing();
  return db ? db->findRecord(Database::kLayerTable, name) : ObjectId();
}

const host::db::LayerTableRecord* peekLayer(ObjectId id) {
  Database* db = drawing();
  // An id kept from another drawing reads as null here, so it can't reach a record of the wrong
  // database.
  if (!db || id.isNull() || id.database() != db) return nullptr;
  const auto* layer = dynamic_cast<const host::db::LayerTableRecord*>(db->peek(id));
  return layer && !layer->isErased() ? layer : nullptr;
}

ObjectId currentLayer() {
  Database* db = drawing();
  return db ? findLayer(db->header().string("CLAYER", "0")) : ObjectId();
}

host::ErrorStatus writeLayer(
    ObjectId id, const std::function<host::ErrorStatus(host::db::LayerTableRecord&)>& change) {
  Database* db = drawing();
  if (!db) return host::ErrorStatus::eNoDatabase;
  host::db::LayerTableRecord* layer = nullptr;
  host::ErrorStatus es = db->open(layer, id, host::db::OpenMode::kForWrite);
  if (es != host::ErrorStatus::eOk) return es;
  es = change(*layer);
  // Closed whatever `change` answered, so a refusal doesn't leave the record open.
  rxCloseObject(layer);
  return es;
}

}  // namespace qv::layers
