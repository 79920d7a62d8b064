// The site boundary as a vertex list read from selected lines (chained head to tail), an
// old-style closed polyline or a lightweight polyline; around an inside point the runtime's
// GetBoundaryByPoint finds it. The last inside point and the last selection are kept, so that the
// boundary can be read again after the site was scaled.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "plan/site_triangles.h"
#include "runtime/module_state.h"

namespace qv::plan {

// Chains lines, followed from start to end only, into one closed polygon; false after
// "\n<*ERROR*> 선택된 객체가 닫혀 있지 않습니다." when they do not close.
bool CheckPolygonClosed(const std::vector<host::geom::Point3d>& starts,
                        const std::vector<host::geom::Point3d>& ends, SiteVertexList& out);

// With `prompt` the objects are selected, else the last selection is read again.
bool GetBoundaryBySelection(SiteVertexList& out, bool prompt);

// What the site command remembers of its last boundary, for every drawing until the module
// unloads: the inside point (world) and the selected objects.
struct SiteBoundaryPicks {
  host::geom::Point3d insidePoint;
  std::vector<host::db::ObjectId> selection;
};
extern ModuleState<SiteBoundaryPicks> siteBoundaryPicks;

}  // namespace qv::plan
