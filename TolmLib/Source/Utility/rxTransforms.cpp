// 4-by-4 matrices and the selection-set drag.
#include "rxTransforms.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "rxDatabase.h"
#include "rxGeometry.h"

using host::geom::Point3d;
using host::geom::Vector3d;

namespace {

// One drag at a time: the base point, the last matrix built and the last cursor point.
struct DragState {
  Point3d base;
  RxMatrix matrix;
  Point3d cursor;
};

DragState& dragState() {
  static DragState state;
  return state;
}

// Transforms every entity of the set (the host's transform of a selection set).
int transformSet(const std::vector<host::db::ObjectId>& ids, const host::geom::Matrix3d& m) {
  int rc = host::RTNORM;
  for (host::db::ObjectId id : ids) {
    host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForWrite);
    if (!e) {
      rc = host::RTERROR;
      continue;
    }
    if (e->transformBy(m) != host::ErrorStatus::eOk) rc = host::RTERROR;
    rxCloseObject(e);
  }
  return rc;
}

}  // namespace

namespace qv {

host::geom::Matrix3d toMatrix3d(const RxMatrix& m) {
  host::geom::Matrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out(r, c) = m[r][c];
  return out;
}

RxMatrix dragMatrix(int mode, const Point3d& base, const Point3d& cursor) {
  RxMatrix m;
  rxSetIdentityMatrix(m);
  if (mode == kRxDragMove) {
    rxMakeTranslationMatrix(cursor - base, m);
    return m;
  }
  if (mode == kRxDragScale) {
    double s = std::max(base.distanceTo(cursor), 0.0001);
    rxMakeScaleMatrix(s, s, s, m);
  } else if (mode >= kRxDragRotateX && mode <= kRxDragRotateZ) {
    rxMakeRotationMatrix(rxAngle(base, cursor), mode - kRxDragRotateX, m);
  }
  // About the base point: the translation is base - M * base.
  Vector3d moved;
  rxTransformVector(m, base.asVector(), moved);
  m[0][3] = base.x - moved.x;
  m[1][3] = base.y - moved.y;
  m[2][3] = base.z - moved.z;
  return m;
}

}  // namespace qv

int rxDragSelectionSet(std::string_view selectionSet, int /*cursorType*/, int mode,
                       const Point3d& base, Point3d& out) {
  DragState& state = dragState();
  state.base = base;
  rxSetIdentityMatrix(state.matrix);
  host::editor::initGet(0);
  std::vector<host::db::ObjectId> ids = host::editor::selectionMembers(selectionSet);
  auto transform = [&state, mode](const Point3d& cursor, host::geom::Matrix3d& m) {
    state.cursor = cursor;
    state.matrix = qv::dragMatrix(mode, state.base, cursor);
    m = qv::toMatrix3d(state.matrix);
    return true;
  };
  Point3d picked;
  int rc = host::editor::dragEntities(ids, "\n>> Next point : ", transform, picked);
  if (rc == host::RTNORM) {
    host::geom::Matrix3d last;
    transform(picked, last);
    transformSet(ids, qv::toMatrix3d(state.matrix));
    rxTransformPoint(state.matrix, state.base, state.base);
    rxSetIdentityMatrix(state.matrix);
    out = picked;
  }
  return rc;
}

void rxSetIdentityMatrix(RxMatrix& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m[r][c] = r == c ? 1.0 : 0.0;
}

void rxClearMatrix(RxMatrix& m) {
  rxSetIdentityMatrix(m);
}

Vector3d rxSubtractPoints(const Point3d& a, const Point3d& b) {
  return a - b;
}

double rxVectorLength(const Vector3d& v) {
  return v.length();
}

double rxPointDistance(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b);
}

void rxMakeTranslationMatrix(const Vector3d& v, RxMatrix& out) {
  rxSetIdentityMatrix(out);
  out[0][3] = v.x;
  out[1][3] = v.y;
  out[2][3] = v.z;
}

void rxMakeRotationMatrix(double angle, int axis, RxMatrix& out) {
  rxSetIdentityMatrix(out);
  double c = std::cos(angle), s = std::sin(angle);
  // The two axes that turn, in right-hand order.
  int i = (axis + 1) % 3, j = (axis + 2) % 3;
  out[i][i] = c;
  out[i][j] = -s;
  out[j][i] = s;
  out[j][j] = c;
}

void rxMakeScaleMatrix(double sx, double sy, double sz, RxMatrix& out) {
  rxSetIdentityMatrix(out);
  out[0][0] = sx;
  out[1][1] = sy;
  out[2][2] = sz;
}

void rxTransformPoint(const RxMatrix& m, const Point3d& p, Point3d& out) {
  double v[3] = {p.x, p.y, p.z}, r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3];
  out = {r[0], r[1], r[2]};
}

void rxTransformVector(const RxMatrix& m, const Vector3d& v, Vector3d& out) {
  double a[3] = {v.x, v.y, v.z}, r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = m[i][0] * a[0] + m[i][1] * a[1] + m[i][2] * a[2];
  out = {r[0], r[1], r[2]};
}

void rxMultiplyMatrices(const RxMatrix& left, const RxMatrix& right, RxMatrix& out) {
  RxMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k)
        r[i][j] += left[i][k] * right[k][j];
  out = r;
}
