// The one-object prompts of the geometry-editing commands ("Select object to trim", "Select
// first object", ...): an entity, (entity point), a point on an entity, or a keyword.
#pragma once

#include <string>
#include <string_view>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::commands {

struct PickedObject {
  db::ObjectId entity;
  // Where it was picked (given in the UCS, kept here in the world); for an entity name alone,
  // a point on it.
  geom::Point3d point;
  bool picked = false;  // the answer gave the point (a pick, (entity point), or a snap)
};

// Asks `prompt` until an answer names an object: an entity token (with or without its pick
// point), or a point that finds the entity under the pick box (a point on nothing is asked
// again). A one-time snap name typed first ("mid", "end", "nea", ...) moves the pick point to
// that snap of the entity. RTNORM with the object, RTKWORD with one of `keywords` (in the
// initGet form, "Polyline Radius Trim") in `keyword`, RTNONE for Enter, RTCAN, RTERROR for a
// script's answer the prompt cannot read.
int pickObject(std::string_view prompt, std::string_view keywords, PickedObject& out,
               std::string& keyword);

}  // namespace host::commands
