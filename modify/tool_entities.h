// What the modify tools read of the drawing: a line's data, an entity's kind and layer, and
// the middle of two points.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::modify {

using host::geom::Point3d;

Point3d middle(const Point3d& a, const Point3d& b);

// A LINE's data as the tools read its entity list.
struct LineData {
  host::db::ObjectId id;
  Point3d start, end;
  std::string layer;
  std::string linetype = "bylayer";  // "bylayer" when the list has none
  int color = 256;                   // 256 when the list has none
};
// False for anything but a LINE.
bool readLineData(host::db::ObjectId id, LineData& out);
// The entity's kind ("LINE", "ARC" ...) and layer; false when it cannot be read.
bool readKindAndLayer(host::db::ObjectId id, std::string& kind, std::string& layer);

}  // namespace qv::modify
