// Dragging a selection set with a live move, scale or rotation about the drag base point.
#pragma once

#include <string>

#include "host/geom/matrix.h"
#include "host/geom/point.h"

// Drags the set with `prompt` from the base point (world); the point answered is in the UCS,
// as every prompt's. Mode 1 move, 2 scale, 3/4/5 rotation about X/Y/Z through the
// base point. When the drag ends with a point the set and the base point are transformed by
// the last step's matrix. The drag status; 0 for an empty set ("\n ssname empty").
int DragSelectionSet(const std::string& set, int cursor, int mode,
                     const std::string& prompt = "\n위치: ");

namespace qv {
// The base point of the drags; it follows the transformed set.
host::geom::Point3d& dragBasePoint();
// The matrix of the last drag step (identity between drags).
host::geom::Matrix3d& dragMatrix();
// The matrix of one drag step of `mode` for the cursor; false for an unknown mode.
bool dragStepMatrix(int mode, const host::geom::Point3d& base, const host::geom::Point3d& cursor,
                    host::geom::Matrix3d& out);
}  // namespace qv
