#include "host/db/conic_extents.h"

#include <cmath>
#include <initializer_list>

#include "host/geom/angle.h"

namespace host::db {

double arcSweep(double start, double end) {
  if (end - start >= geom::kTwoPi) return geom::kTwoPi;
  double s = geom::normalizeAngle(end - start);
  return (s <= 1e-12 || s >= geom::kTwoPi - 1e-12) ? geom::kTwoPi : s;
}

void addEllipticArcExtents(geom::Extents3d& box, const geom::Point3d& c, const geom::Vector3d& u,
                           const geom::Vector3d& v, double start, double end) {
  auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
  double sweep = arcSweep(start, end);
  box.addPoint(at(start));
  box.addPoint(at(start + sweep));
  const double us[3] = {u.x, u.y, u.z};
  const double vs[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i) {
    if (us[i] == 0 && vs[i] == 0) continue;
    // d/dt (u cos t + v sin t) = 0 where tan t = v / u, and half a turn further.
    double t = std::atan2(vs[i], us[i]);
    for (double k : {t, t + geom::kPi})
      if (geom::normalizeAngle(k - start) <= sweep) box.addPoint(at(k));
  }
}

}  // namespace host::db
