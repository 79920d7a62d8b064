// The balcony command's pieces: its dialog, the side of the wall line a point lies on, and the
// plan and elevation drawings.
#pragma once

#include <optional>

#include "detail/draw2_settings.h"
#include "host/geom/point.h"

namespace qv::detail {

// The dialog's end value (0 when cancelled or when it could not be shown).
int showBalconyDialog();

// The direction from the wall line S-E toward `position` (perpendicular to the line, 0 to
// 2π); none when the point lies beyond both ends of the line.
std::optional<double> balconyOutwardAngle(const host::geom::Point3d& s,
                                          const host::geom::Point3d& e,
                                          const host::geom::Point3d& position);

// Both drawings about the base point B; `u` is the wall line's angle, `v` the outward one.
void drawBalconyPlan(const BalconySettings& s, const host::geom::Point3d& b, double u, double v);
void drawBalconyElevation(const BalconySettings& s, const host::geom::Point3d& b);

}  // namespace qv::detail
