// The layer table of the working drawing as the layer tools read and write it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/object_id.h"

namespace host::db {
class Database;
class LayerTableRecord;
}  // namespace host::db

namespace qv::layers {

// The working drawing; null when none is open.
host::db::Database* drawing();
// The live layers in table order.
std::vector<host::db::ObjectId> layerIds();
// A live layer by name (any case); null when missing.
host::db::ObjectId findLayer(const std::string& name);
// The layer record to read (null for an id that is no live layer).
const host::db::LayerTableRecord* peekLayer(host::db::ObjectId id);
// The current layer (CLAYER) of the working drawing.
host::db::ObjectId currentLayer();
// Opens the layer for write, lets `change` set it and closes it (the reactors hear of it at the
// close); the open status, else what `change` answered.
host::ErrorStatus writeLayer(
    host::db::ObjectId id,
    const std::function<host::ErrorStatus(host::db::LayerTableRecord&)>& change);

}  // namespace qv::layers
