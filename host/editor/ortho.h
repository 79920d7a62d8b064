// The drawing aids of pointer picks: ortho keeps a pick on the horizontal or vertical through
// the base point, the snap grid moves it to the nearest grid point.
#pragma once

#include "host/geom/point.h"

namespace host::editor {

// Moves `pick` onto the line through `base` along the snap frame's X axis (turned by
// `snapAngle`, SNAPANG) or its Y axis, whichever the pick lies closer to; Z is kept.
geom::Point3d orthoPoint(const geom::Point3d& base, const geom::Point3d& pick, double snapAngle);

// Moves `pick` to the nearest point of the grid through `origin` (SNAPBASE) with the spacings
// of `unit` (SNAPUNIT) along the snap frame's axes turned by `snapAngle`; Z is kept.
geom::Point3d gridPoint(const geom::Point3d& origin, const geom::Point3d& unit,
                        const geom::Point3d& pick, double snapAngle);

}  // namespace host::editor
