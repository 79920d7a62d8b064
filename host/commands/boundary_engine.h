// The boundary around an internal point, traced through the drawing's curves: the one engine
// of BOUNDARY, -BOUNDARY, C:bpoly and the picked points of HATCH and BHATCH.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/commands/module_services.h"
#include "host/db/object_id.h"
#include "host/geom/boundary_trace.h"

namespace host::db {
class Database;
}

namespace host::commands {

// The curves a boundary may follow: everything shown in model space, or a chosen set.
struct BoundaryScope {
  std::optional<std::vector<db::ObjectId>> set;  // none: everything shown
};

// Traces the boundary around `p`. For everything shown, the curves are read in the box the
// point sees along the axes, grown until the boundary found lies inside it, so a room of a
// large plan costs what the room holds.
geom::TracedBoundary traceBoundaryAround(const db::Database& db, const geom::Point2d& p,
                                         const BoundaryScope& scope);

// The host's message for a point no boundary was found for.
std::string_view boundaryFailureMessage(geom::TracedBoundary::Status status);

}  // namespace host::commands
