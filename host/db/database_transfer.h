// Moving drawing content between databases: writing a set of entities out as a new drawing
// (WBLOCK) and inserting a drawing into another as a block definition.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/geom/matrix.h"
#include "host/geom/point.h"

namespace host::db {

class Database;

// A new database holding copies of `ids` in its model space, moved by -basePoint, with the
// layers, linetypes, text styles, dimension styles, registered applications and block
// definitions (nested ones included) they refer to. Null when an id is not a live entity of
// `source`.
std::unique_ptr<Database> wblock(const Database& source, const std::vector<ObjectId>& ids,
                                 const geom::Point3d& basePoint);
// The same with the copies carried by `placement` (source coordinates to the new drawing's).
std::unique_ptr<Database> wblock(const Database& source, const std::vector<ObjectId>& ids,
                                 const geom::Matrix3d& placement);

// Defines block `blockName` in `dest` from `source`'s model space, with origin at the
// source's $INSBASE. Records the entities need are added when `dest` lacks their names; names
// `dest` has keep its definitions (layers, styles and nested blocks alike). A name already
// defined gives eDuplicateRecordName and changes nothing.
ErrorStatus insertAsBlock(Database& dest, const std::string& blockName, const Database& source,
                          ObjectId& blockId);

}  // namespace host::db
