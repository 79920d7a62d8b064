// The wall faces met across the wall at a door's pick, nearest the pick first.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::openings {

struct WallLineRecord {
  host::geom::Point3d Start, End;
  host::geom::Point3d Cross;  // where the cross line meets the line
  double Distance = 0;        // from the cross line's first end, whole millimetres
  host::db::ObjectId Name;
};

inline constexpr int kWallLineTableSize = 20;

struct WallLineTable {
  WallLineRecord entries[kWallLineTableSize];
  int count = 0;
};

WallLineTable& WallLines();

}  // namespace qv::openings
