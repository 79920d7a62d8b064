// What the host refuses to do to a layer: freeze the current layer, erase layer "0",
// "DEFPOINTS", the current layer or a layer entities or block definitions use.
#pragma once

#include "host/base/status.h"
#include "host/db/object_id.h"

namespace host::db {

class Database;
class LayerTableRecord;

// Whether the layer is the drawing's current layer (CLAYER).
bool isCurrentLayer(const Database& db, const LayerTableRecord& layer);
// Whether a live entity of any block (model and paper space included) lies on the layer; the
// walk stops at the first one.
bool layerHasEntities(const Database& db, ObjectId layer);
// eOk, or eCannotBeErasedByCaller for "0", "DEFPOINTS", the current layer and a layer in use.
ErrorStatus layerErasable(const Database& db, const LayerTableRecord& layer);

}  // namespace host::db
