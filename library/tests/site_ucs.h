// The conditions outside testers work in: a UCS turned 30 degrees about a far point, points at
// site coordinates typed in it, and ORTHOMODE on.
#pragma once

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace libtest {

inline constexpr double kSiteTurn = 30 * std::numbers::pi / 180;
inline const host::geom::Point3d kSiteUcsOrigin{5e6, 3e6, 0};

inline void turnSiteUcs(host::db::Database& db) {
  auto& header = db.header();
  header.set("UCSORG", host::db::TypedValue(10, kSiteUcsOrigin));
  header.set("UCSXDIR", host::db::TypedValue(
                            10, host::geom::Point3d(std::cos(kSiteTurn), std::sin(kSiteTurn), 0)));
  header.set("UCSYDIR", host::db::TypedValue(
                            10, host::geom::Point3d(-std::sin(kSiteTurn), std::cos(kSiteTurn), 0)));
}

// A world point typed in the turned UCS, in full.
inline std::string typedInSiteUcs(const host::geom::Point3d& world) {
  const double dx = world.x - kSiteUcsOrigin.x, dy = world.y - kSiteUcsOrigin.y;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.17g,%.17g", dx * std::cos(kSiteTurn) + dy * std::sin(kSiteTurn),
                -dx * std::sin(kSiteTurn) + dy * std::cos(kSiteTurn));
  return buf;
}

}  // namespace libtest
