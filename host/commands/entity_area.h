// The area a curve or a region encloses, as the host's area query gives it to programs.
#pragma once

#include <optional>

#include "host/db/object_id.h"

namespace host::db {
class Database;
}

namespace host::commands {

// Circles; ellipses and arcs, a partial one closed by its chord; lightweight and 2-D
// polylines closed by a straight segment from the last vertex to the first, bulges included;
// regions whose body the host reads (their faces less the holes). Nothing for other kinds,
// erased entities, 3-D polylines and meshes.
std::optional<double> enclosedArea(const db::Database& db, db::ObjectId id);

}  // namespace host::commands
