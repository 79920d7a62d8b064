// The site boundary as a vertex list: found around an inside point by "-BOUNDARY", or read
// from selected lines (chained head to tail), an old-style closed polyline or a lightweight
// polyline. The last inside point and the last selection are kept, so that the boundary can
// be read again after the site was scaled.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "plan/site_triangles.h"

// True when both |dx| and |dy| are below 1e-6.
bool PointsEqual2d(const host::geom::Point3d& a, const host::geom::Point3d& b);

// Chains lines, followed from start to end only, into one closed polygon; false after
// "\n<*ERROR*> 선택된 객체가 닫혀 있지 않습니다." when they do not close.
bool CheckPolygonClosed(const std::vector<host::geom::Point3d>& starts,
                        const std::vector<host::geom::Point3d>& ends, SiteVertexList& out);

// The vertices of a lightweight or old-style polyline in world coordinates, in order; false
// for any other entity.
bool ReadPolylineVertices(host::db::ObjectId entity, SiteVertexList& out);

// With `prompt` the inside point is asked ("\n내부점: "), else the last one is used. The new
// boundary polyline's id goes to `made`.
bool GetBoundaryByPoint(SiteVertexList& out, bool prompt, host::db::ObjectId* made = nullptr);
// With `prompt` the objects are selected, else the last selection is read again.
bool GetBoundaryBySelection(SiteVertexList& out, bool prompt);

// The remembered inside point (world) and selection.
host::geom::Point3d& SiteInsidePoint();
std::vector<host::db::ObjectId>& SiteSelection();

// Drops vertices that repeat the one before (the last one when it repeats the first).
void DropRepeatedVertices(SiteVertexList& v);
