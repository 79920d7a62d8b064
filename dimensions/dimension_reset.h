// The reset tool (mode 15): selected dimensions rebuilt with the module's current settings, on
// request with the ends they showed, and stacked linear dimensions put back at the spacing
// DIMDLI x DIMSCALE, found by the tool (automatic) or away from a picked base (manual).
#pragma once

#include <string>
#include <vector>

#include "dimensions/linear_dimension.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

using host::db::ObjectId;
using host::geom::Point3d;

// A dimension of a stack and its dimension line's distance from the stack's base.
struct SpacingRecord {
  ObjectId id;
  double distance = 0;
};

// Mode 15.
void ResetDimensions();

// Each dimension made again by its kind's maker with the current settings, keeping its
// placement, text and (with `keepArrows`) its two end blocks; the old one erased once its
// replacement stands. `ids` then holds the new ones. True when every one was handled.
bool RebuildDimensions(std::vector<ObjectId>& ids, bool keepArrows);

// The block names of the first and second insert of the dimension's picture, read or (with
// `write`) written, also as the dimension's own DIMBLK1 and DIMBLK2; an empty or unknown name
// leaves its end. False when the picture is not found.
bool ArrowBlockNames(ObjectId dimension, std::string& name1, std::string& name2, bool write);

// The dimensions of `ids` whose dimension lines run off in the direction from `reference` to
// `toward`, each with the distance of its line from `reference` along it, nearest first. Those
// of another direction leave `ids`; so do those whose line lies on their measured points,
// which still get a record. False when a dimension cannot be opened.
bool CollectStack(const Point3d& reference, const Point3d& toward, std::vector<ObjectId>& ids,
                  std::vector<SpacingRecord>& records);
// The recorded dimensions put on lines one spacing apart beyond `base`'s line, equal distances
// on one line.
void SpaceStack(const LinearDimension& base, const std::vector<SpacingRecord>& records);

// Drops every entity that is no rotated or aligned dimension; false when one cannot be opened.
bool KeepLinearDimensions(std::vector<ObjectId>& ids);

}  // namespace qv::dim
