// The footing command's pieces: the dialog with its preview, the placement loop and one
// footing drawn at a placement point.
#pragma once

#include <vector>

#include "detail/draw2_settings.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/ui/dcl_functions.h"

namespace qv::detail {

// The corners and piles of one footing at the placement point O.
struct FootingGeometry {
  host::geom::Point3d f2, f3, f4, f5;  // outline: bottom right, top right, top left, bottom left
  host::geom::Point3d center;
  host::geom::Point3d k2, k3, k4, k5;  // column, in the same order
  std::vector<host::geom::Point3d> piles;
  double pileRadius = 0;
};
FootingGeometry footingAt(const FootingSettings& s, const host::geom::Point3d& o);

// The dialog's end value (0 when cancelled or when it could not be shown).
int showFootingDialog();
void DrawFootingPreview(host::ui::DclHandle dialog, const char* key);

void PlaceFootings();
// One footing at O; the outlines and piles of the footings placed so far in this placement
// loop (`placed`, which gets this footing's) are left whole.
void DrawFooting(const host::geom::Point3d& o, std::vector<host::db::ObjectId>& placed);

struct LineEnds {
  host::geom::Point3d a, b;
};
// Where each pair of the lines (i < j, in their order) crosses within both, by the host's one
// segment crossing test.
std::vector<host::geom::Point3d> SegmentCrossings(const std::vector<LineEnds>& lines);

// Where two segments meet (the point on both); false for parallel ones or none.
bool segmentsMeet(const host::geom::Point3d& a, const host::geom::Point3d& b,
                  const host::geom::Point3d& c, const host::geom::Point3d& d,
                  host::geom::Point3d& out);

}  // namespace qv::detail
