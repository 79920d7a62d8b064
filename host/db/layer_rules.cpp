#include "host/db/layer_rules.h"

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/spatial_index.h"
#include "host/db/symbol_table.h"

namespace host::db {

bool isCurrentLayer(const Database& db, const LayerTableRecord& layer) {
  return sameIgnoringAsciiCase(db.header().string("CLAYER", "0"), layer.name());
}

bool layerHasEntities(const Database& db, ObjectId layer) {
  if (layer.isNull()) return false;
  // The index keeps each indexed entity's layer in one array: only the rest is opened.
  const SpatialIndex* index = db.isIndexing() ? &db.spatialIndex() : nullptr;
  if (index && index->anyOnLayer(layer.slot())) return true;
  for (std::uint32_t slot = 1, n = std::uint32_t(db.slotCount()); slot < n; ++slot) {
    if (index && index->holds(slot)) continue;
    const DbObject* o = db.peek(ObjectId(const_cast<Database*>(&db), slot));
    if (!o || o->isErased()) continue;
    const Entity* e = objectCast<Entity>(o);
    if (!e || e->layerId() != layer) continue;
    // The contents of an erased (purged) block no longer count.
    if (const DbObject* owner = db.peek(e->ownerId()); owner && owner->isErased()) continue;
    return true;
  }
  return false;
}

ErrorStatus layerErasable(const Database& db, const LayerTableRecord& layer) {
  if (sameIgnoringAsciiCase(layer.name(), "0") ||
      sameIgnoringAsciiCase(layer.name(), "DEFPOINTS") || isCurrentLayer(db, layer) ||
      layerHasEntities(db, layer.objectId()))
    return ErrorStatus::eCannotBeErasedByCaller;
  return ErrorStatus::eOk;
}

}  // namespace host::db
