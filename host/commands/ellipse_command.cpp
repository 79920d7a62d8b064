// ELLIPSE: by both ends of one axis or by its centre and one end, then the other axis by its
// half length or by a rotation round the first; Arc trims the ellipse by angles from its major
// axis.
#include <cmath>
#include <string>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/ellipse.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"

namespace host::commands {

using editor::getPoint;
using editor::initGet;
using geom::Point3d;
using geom::Vector3d;

namespace {

// The largest rotation round the major axis the host takes (a flatter ellipse is refused).
constexpr double kMaxRotation = geom::toRadians(89.4);

// The ellipse of `axis` (centre to one end) and the other half axis `other`; the longer one
// is the major axis.
std::unique_ptr<db::Ellipse> ellipseOf(const Point3d& center, const Vector3d& axis, double other) {
  double half = axis.length();
  Vector3d normal = Vector3d::zAxis();
  if (other <= half) return std::make_unique<db::Ellipse>(center, normal, axis, other / half);
  Vector3d major = normal.cross(axis).normal() * other;
  return std::make_unique<db::Ellipse>(center, normal, major, half / other);
}

// The second half axis, by distance or by rotation; null when the command ends.
std::unique_ptr<db::Ellipse> otherAxis(const Point3d& center, const Point3d& axisEnd) {
  Vector3d axis = axisEnd - center;
  for (;;) {
    initGet(editor::kNoZero | editor::kNoNegative, "Rotation");
    double distance = 0;
    int rc = editor::getDist(&center, "\nSpecify distance to other axis or [Rotation]: ", distance);
    if (rc == RTNORM) return ellipseOf(center, axis, distance);
    if (rc != RTKWORD) return nullptr;
    double rotation = 0;
    if (editor::getAngle(&center, "\nSpecify rotation around major axis: ", rotation) != RTNORM)
      return nullptr;
    rotation = std::remainder(rotation, geom::kPi);
    if (std::abs(rotation) <= kMaxRotation)
      return ellipseOf(center, axis, axis.length() * std::cos(rotation));
    if (!retryAfterRefusal("\n*Invalid*")) return nullptr;
  }
}

// The parameter of the point at `angle` from the major axis.
double paramAt(const db::Ellipse& e, double angle) {
  double t = std::atan2(std::sin(angle), e.radiusRatio() * std::cos(angle));
  return geom::normalizeAngle(t);
}

// Start and end angles (or the included angle) of an elliptical arc.
bool trimToArc(db::Ellipse& e) {
  double start = 0, end = 0;
  if (editor::getAngle(nullptr, "\nSpecify start angle of arc: ", start) != RTNORM) return false;
  initGet(0, "Included");
  int rc = editor::getAngle(nullptr, "\nSpecify end angle of arc or [Included angle]: ", end);
  if (rc == RTKWORD) {
    double included = 0;
    initGet(editor::kNoZero);
    if (editor::getAngle(nullptr, "\nSpecify included angle for arc: ", included) != RTNORM)
      return false;
    end = start + included;
  } else if (rc != RTNORM) {
    return false;
  }
  double t0 = paramAt(e, start), t1 = paramAt(e, end);
  if (t1 <= t0) t1 += geom::kTwoPi;
  e.setParams(t0, t1);
  return true;
}

}  // namespace

void ellipseCommand() {
  Point3d first, center, axisEnd;
  initGet(0, "Arc Center");
  int rc = getPoint(nullptr, "\nSpecify axis endpoint of ellipse or [Arc/Center]: ", first);
  std::string option;
  if (rc == RTKWORD) editor::getInput(option);
  bool arc = option == "Arc";
  if (arc) {
    initGet(0, "Center");
    rc = getPoint(nullptr, "\nSpecify axis endpoint of elliptical arc or [Center]: ", first);
    option.clear();
    if (rc == RTKWORD) editor::getInput(option);
  }
  if (option == "Center") {
    if (getPoint(nullptr, "\nSpecify center of ellipse: ", center) != RTNORM) return;
    if (getPoint(&center, "\nSpecify endpoint of axis: ", axisEnd) != RTNORM) return;
  } else {
    if (rc != RTNORM) return;
    Point3d second;
    if (getPoint(&first, "\nSpecify other endpoint of axis: ", second) != RTNORM) return;
    center = geom::midpoint(first, second);
    axisEnd = second;
  }
  if (center.to2d() == axisEnd.to2d()) {
    retryAfterRefusal("\n*Invalid*");
    return;
  }
  std::unique_ptr<db::Ellipse> ellipse = otherAxis(center, axisEnd);
  if (!ellipse || (arc && !trimToArc(*ellipse))) return;
  addFromUcs(std::move(ellipse));
}

}  // namespace host::commands
