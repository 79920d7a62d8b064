// Command-level 4-by-4 matrices (rows of four, the fourth column the translation) and dragging
// a selection set under the cursor by moving, scaling or rotating it.
#pragma once

#include <array>
#include <string_view>

#include "host/geom/matrix.h"
#include "host/geom/point.h"

using RxMatrix = std::array<std::array<double, 4>, 4>;

enum RxDragMode : int {
  kRxDragMove = 0,
  kRxDragScale = 1,
  kRxDragRotateX = 2,
  kRxDragRotateY = 3,
  kRxDragRotateZ = 4,
};

// Drags the set from the base point with the prompt "\n>> Next point : "; on RTNORM the set is
// transformed to the picked point, which goes into `out`. The host's drag result. The cursor
// type is kept for callers; there is no cursor here.
int rxDragSelectionSet(std::string_view selectionSet, int cursorType, int mode,
                       const host::geom::Point3d& base, host::geom::Point3d& out);

void rxSetIdentityMatrix(RxMatrix& m);
void rxClearMatrix(RxMatrix& m);
host::geom::Vector3d rxSubtractPoints(const host::geom::Point3d& a, const host::geom::Point3d& b);
double rxVectorLength(const host::geom::Vector3d& v);
double rxPointDistance(const host::geom::Point3d& a, const host::geom::Point3d& b);
// Identity with the translation column set to the vector.
void rxMakeTranslationMatrix(const host::geom::Vector3d& v, RxMatrix& out);
// Rotation by the angle about the axis (0 X, 1 Y, 2 Z), right-hand rule.
void rxMakeRotationMatrix(double angle, int axis, RxMatrix& out);
void rxMakeScaleMatrix(double sx, double sy, double sz, RxMatrix& out);
void rxTransformPoint(const RxMatrix& m, const host::geom::Point3d& p, host::geom::Point3d& out);
void rxTransformVector(const RxMatrix& m, const host::geom::Vector3d& v, host::geom::Vector3d& out);
// left x right; the output may be either input.
void rxMultiplyMatrices(const RxMatrix& left, const RxMatrix& right, RxMatrix& out);

namespace qv {
host::geom::Matrix3d toMatrix3d(const RxMatrix& m);
// The matrix the drag builds for a cursor point (scaling and rotation about the base point).
RxMatrix dragMatrix(int mode, const host::geom::Point3d& base, const host::geom::Point3d& cursor);
}  // namespace qv
