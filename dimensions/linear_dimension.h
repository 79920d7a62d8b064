// What the editing tools read of a dimension: a rotated or aligned one's two extension-line
// points, its dimension-line point (on the line, at the second extension line) and its
// rotation; and the value its picture shows.
#pragma once

#include "host/db/dimension.h"
#include "host/geom/point.h"

namespace qv::dim {

struct LinearDimension {
  bool rotated = false;  // else aligned
  host::geom::Point3d p1, p2, p3;
  double rotation = 0;  // rotated ones, radians
};

bool isLinearDimension(const host::db::Dimension& d);
// False, `out` unchanged, for a dimension of another kind. Each is read through its own kind.
bool readLinearDimension(const host::db::Dimension& d, LinearDimension& out);

// The value the dimension's picture shows (its first MTEXT), digit grouping dropped; false when
// the picture has no MTEXT or it shows no number.
bool readShownValue(const host::db::Dimension& d, double& value);

}  // namespace qv::dim
