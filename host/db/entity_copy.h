// Entities made outside any database through their own filing: copies of database entities
// (explode pieces, transformed block contents) and kinds made from group codes by DXF name.
#pragma once

#include <memory>
#include <vector>

#include "host/db/entity.h"
#include "host/geom/matrix.h"

namespace host::db {

// A copy of `source` with no id, made by filing it into a fresh object of its kind; its
// names resolve against `source`'s database. Extended data comes along. Null when the kind
// is not registered.
std::unique_ptr<Entity> detachedCopy(const Entity& source);

// A new entity of a registered kind ("ARC", "TEXT", "SOLID") from its kind groups; null when
// no such kind is registered.
std::unique_ptr<Entity> makeEntity(std::string_view dxfName, const TypedValues& groups,
                                   Database* db);

// Detached copies of `source` moved by `m`, appended to `out`. A kind whose parts live in
// other objects (POLYLINE vertices, INSERT blocks) gives its exploded pieces instead; a circle
// or an arc under an uneven scale gives an ellipse (its thickness dropped); another piece that
// cannot take the transform is left out.
void appendTransformedCopies(const Entity& source, const geom::Matrix3d& m,
                             std::vector<std::unique_ptr<Entity>>& out);

}  // namespace host::db
