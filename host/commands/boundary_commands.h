// The commands that work on boundaries: BOUNDARY (-BOUNDARY, BPOLY), HATCH (-HATCH) and BHATCH,
// and what they share: the advanced options and the picking of internal points.
#pragma once

#include <string>

#include "host/commands/boundary_engine.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::editor {
class Session;
}

namespace host::commands {

void registerBoundaryCommands(editor::Session& session);

void boundaryCommand();
void hatchCommand();
void bhatchCommand();

// The settings of the advanced options, for one run of a command.
struct BoundaryOptionsState {
  BoundaryScope scope;
  bool islands = true;
  bool region = false;  // object type Region, else Polyline
};

// "Enter an option [Boundary set/Island detection/Object type/eXit]" until eXit or Enter.
int askAdvancedBoundaryOptions(BoundaryOptionsState& state);
// One of those options ("Boundary", "Island", "Object", "Ray") asked through.
int askAdvancedOption(const std::string& option, BoundaryOptionsState& state);

// Traces the boundary around an internal point (given in the UCS) with the host's messages. RTNORM
// with the boundary (its islands dropped when island detection is off); RTNONE when no boundary
// holds the point and a person may pick again; RTERROR when a script's point found none and
// `scriptRefused`. Without it a script's point that finds none is asked again too (BOUNDARY: a
// program tells by the last entity whether one was made).
int pickBoundary(const BoundaryOptionsState& state, const geom::Point3d& p,
                 geom::TracedBoundary& out, bool scriptRefused = true);

// A closed lightweight polyline of the loop on the current layer.
db::ObjectId addBoundaryPolyline(const geom::Polyline2d& loop);
// A region of the boundary and its islands (those that meet it) on the current layer.
db::ObjectId addBoundaryRegion(const geom::TracedBoundary& boundary);

}  // namespace host::commands
