// Helpers the database tests share: points compared within a tolerance, an object's DXF groups,
// a point group and a typed look-up.
#pragma once

#include <gtest/gtest.h>

#include "host/db/database.h"
#include "host/db/list_filer.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace dbtest {

inline constexpr double kTol = 1e-9;

inline void expectNear(const host::geom::Point3d& a, const host::geom::Point3d& b,
                       double tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The groups the object writes for its own fields.
inline host::db::TypedValues groupsOf(const host::db::DbObject& o, host::db::Database* db) {
  host::db::ListFiler out(db);
  o.dxfOutFields(out);
  return out.values();
}

inline host::db::TypedValue pt(int code, double x, double y, double z = 0) {
  return host::db::TypedValue(code, host::geom::Point3d(x, y, z));
}

template <class T>
const T* peekAs(const host::db::Database& db, host::db::ObjectId id) {
  return host::db::objectCast<T>(db.peek(id));
}

}  // namespace dbtest
