// The site boundary cut into triangles by ear clipping, each measured by its longest side and
// the height onto it, and labelled in the drawing: the cutting diagonal, the height with a
// right-angle mark, and the triangle's number in a circle.
#pragma once

#include <vector>

#include "host/geom/point.h"
#include "runtime/module_state.h"
#include "runtime/polygon_checks.h"
#include "runtime/polygon_vertices.h"
#include "runtime/turn_direction.h"

namespace qv::plan {

struct SiteSettings;

// A boundary vertex; clipped ones are marked dead, never removed.
using SiteVertex = PolygonVertex;
using SiteVertexList = PolygonVertexList;

// Base and height in millimetres, area in square millimetres; record i is triangle i + 1.
struct SiteTriangleRecord {
  double base = 0, height = 0, area = 0;
};
// The records of the last triangulation, kept until the module unloads.
extern ModuleState<std::vector<SiteTriangleRecord>> siteTriangles;

// The angle at q between the directions to p and r (0 when a side has no length).
double TriangleAngleAt(const host::geom::Point3d& p, const host::geom::Point3d& q,
                       const host::geom::Point3d& r);

// Clips ears into siteTriangles, drawing each triangle with the settings' layers when
// `draw` is given. True when the polygon was used up, false when no ear was left to clip
// (what was clipped stays recorded).
bool TriangulateSitePolygon(SiteVertexList& v, const SiteSettings* draw);

}  // namespace qv::plan
