// ID prints a point's coordinates and makes it LASTPOINT; DIST measures between two points
// and keeps the distance in DISTANCE.
#include <cmath>

#include "host/commands/query_commands.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::rtos;

namespace {

void setVar(const char* name, const db::TypedValue& value) {
  editor::Session& s = editor::Session::current();
  s.sysvars().set(s.currentDocument(), name, value, true);
}

}  // namespace

void idCommand() {
  geom::Point3d p;
  if (editor::getPoint(nullptr, "\nSpecify point: ", p) != RTNORM) return;
  editor::Session::current().print("\nX = " + rtos(p.x) + "     Y = " + rtos(p.y) +
                                   "     Z = " + rtos(p.z));
  setVar("LASTPOINT", db::TypedValue(editor::RT3DPOINT, p));
}

void distCommand() {
  geom::Point3d a, b;
  if (editor::getPoint(nullptr, "\nSpecify first point: ", a) != RTNORM) return;
  if (editor::getPoint(&a, "\nSpecify second point: ", b) != RTNORM) return;
  geom::Vector3d d = b - a;
  double distance = d.length();
  double inPlane = std::atan2(d.y, d.x);
  double fromPlane = std::atan2(d.z, std::hypot(d.x, d.y));
  editor::Session::current().print(
      "\nDistance = " + rtos(distance) + ",  Angle in XY Plane = " + editor::angtos(inPlane) +
      ",  Angle from XY Plane = " + editor::angtos(fromPlane) + "\nDelta X = " + rtos(d.x) +
      ",  Delta Y = " + rtos(d.y) + ",  Delta Z = " + rtos(d.z));
  setVar("DISTANCE", db::TypedValue(editor::RTREAL, distance));
  setVar("LASTPOINT", db::TypedValue(editor::RT3DPOINT, b));
}

}  // namespace host::commands
