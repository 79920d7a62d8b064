// Ortho mode: picked points kept on the horizontal or vertical through the base point.
#pragma once

#include "host/geom/point.h"

namespace host::editor {

// Moves `pick` onto the line through `base` along the snap frame's X axis (turned by
// `snapAngle`, SNAPANG) or its Y axis, whichever the pick lies closer to; Z is kept.
geom::Point3d orthoPoint(const geom::Point3d& base, const geom::Point3d& pick, double snapAngle);

}  // namespace host::editor
