// A closed boundary as a list of vertices read from its entity: vertices cut off while a
// polygon is worked on are marked dead, never removed, so that indexes stay those read.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

struct PolygonVertex {
  host::geom::Point3d p;
  bool live = true;
};
using PolygonVertexList = std::vector<PolygonVertex>;

// True when both |dx| and |dy| are below 1e-6.
bool PointsEqual2d(const host::geom::Point3d& a, const host::geom::Point3d& b);

// The vertices of a lightweight or old-style polyline in world coordinates, in order, each
// live; false for any other entity.
bool ReadPolylineVertices(host::db::ObjectId entity, PolygonVertexList& out);

// Drops vertices that repeat the one before (the last ones when they repeat the first): both
// |dx| and |dy| below 1e-6 (PointsEqual2d), or with `within` the distance below it.
void DropRepeatedVertices(PolygonVertexList& v, double within = 0);
