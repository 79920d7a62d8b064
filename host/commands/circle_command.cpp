// CIRCLE: by centre and radius or diameter, by the two ends of a diameter (2P), through three
// points (3P), or tangent to two lines, arcs or circles with a radius (Ttr); the last radius
// is the next default.
#include <optional>
#include <string>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/tangent_circle.h"
#include "host/commands/ucs_placement.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/arc.h"

namespace host::commands {

using editor::getDist;
using editor::getPoint;
using editor::initGet;
using editor::rtos;
using geom::Point3d;

namespace {

void makeCircle(const Point3d& center, double radius) {
  addFromUcs(std::make_unique<db::Circle>(center, radius));
  drawDefaults().circleRadius = radius;
}

std::string withDefault(std::string_view prompt, double value) {
  return std::string(prompt) + (value > 0 ? " <" + rtos(value) + ">: " : ": ");
}

// The radius or, after "Diameter", the diameter; Enter takes the last radius.
void radiusFromCenter(const Point3d& center) {
  double last = drawDefaults().circleRadius;
  int noNull = last > 0 ? 0 : editor::kNoNull;
  double radius = last;
  initGet(editor::kNoZero | editor::kNoNegative | noNull, "Diameter");
  int rc = getDist(&center, withDefault("\nSpecify radius of circle or [Diameter]", last), radius);
  if (rc == RTKWORD) {
    double diameter = 2 * last;
    initGet(editor::kNoZero | editor::kNoNegative | noNull);
    rc = getDist(&center, withDefault("\nSpecify diameter of circle", 2 * last), diameter);
    radius = diameter / 2;
  }
  if (rc == RTNORM || rc == RTNONE) makeCircle(center, radius);
}

void twoPointCircle() {
  Point3d a, b;
  if (getPoint(nullptr, "\nSpecify first end point of circle's diameter: ", a) != RTNORM) return;
  for (;;) {
    if (getPoint(&a, "\nSpecify second end point of circle's diameter: ", b) != RTNORM) return;
    if (a.distanceTo(b) > 0) break;
    if (!retryAfterRefusal("\nCircle does not exist.")) return;
  }
  makeCircle(geom::midpoint(a, b), a.distanceTo(b) / 2);
}

void threePointCircle() {
  Point3d a, b, c;
  if (getPoint(nullptr, "\nSpecify first point on circle: ", a) != RTNORM) return;
  if (getPoint(&a, "\nSpecify second point on circle: ", b) != RTNORM) return;
  for (;;) {
    if (getPoint(&b, "\nSpecify third point on circle: ", c) != RTNORM) return;
    if (auto circle = geom::circleThroughPoints(a.to2d(), b.to2d(), c.to2d())) {
      makeCircle(Point3d(circle->center, a.z), circle->radius);
      return;
    }
    if (!retryAfterRefusal("\nCircle does not exist.")) return;
  }
}

// The line, arc or circle under a pick, as a tangent target. A pick on nothing or on another
// kind of object is refused.
int pickTangentTarget(std::string_view prompt, TangentTarget& target) {
  for (;;) {
    db::ObjectId id;
    Point3d pick;
    int rc = editor::entSel(prompt, id, pick);
    if (rc == RTNORM) {
      const db::DbObject* o = id.database() ? id.database()->peek(id) : nullptr;
      target.pick = pick.to2d();
      if (auto* line = dynamic_cast<const db::Line*>(o)) {
        if (line->startPoint().distanceTo(line->endPoint()) > 0) {
          target.isLine = true;
          target.line = geom::Line2d::through(worldToUcs(line->startPoint()).to2d(),
                                              worldToUcs(line->endPoint()).to2d());
          return RTNORM;
        }
      } else if (auto* circle = dynamic_cast<const db::Circle*>(o)) {
        target.isLine = false;
        target.circle = {worldToUcs(circle->center()).to2d(), circle->radius()};
        return RTNORM;
      } else if (auto* arc = dynamic_cast<const db::Arc*>(o)) {
        target.isLine = false;
        target.circle = {worldToUcs(arc->center()).to2d(), arc->radius()};
        return RTNORM;
      }
    } else {
      // Enter ends the command; a pick that found nothing is asked again.
      bool missed = editor::Session::current().sysvars().getShort(
                        editor::Session::current().currentDocument(), "ERRNO", 0) == 7;
      if (!missed) return rc;
    }
    if (!retryAfterRefusal("\nNo Tangent found for specified point.")) return RTERROR;
  }
}

void tangentTangentRadius() {
  TangentTarget first, second;
  if (pickTangentTarget("\nSpecify point on object for first tangent of circle: ", first) != RTNORM)
    return;
  if (pickTangentTarget("\nSpecify point on object for second tangent of circle: ", second) !=
      RTNORM)
    return;
  double last = drawDefaults().circleRadius;
  double radius = last;
  initGet(editor::kNoZero | editor::kNoNegative | (last > 0 ? 0 : editor::kNoNull));
  int rc = getDist(nullptr, withDefault("\nSpecify radius of circle", last), radius);
  if (rc != RTNORM && rc != RTNONE) return;
  if (auto center = tangentCircleCenter(first, second, radius))
    makeCircle(Point3d(*center, 0), radius);
  else
    retryAfterRefusal("\nCircle does not exist.");
}

}  // namespace

void circleCommand() {
  Point3d center;
  initGet(0, "3P 2P Ttr");
  int rc = getPoint(nullptr,
                    "\nSpecify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", center);
  if (rc == RTNORM) return radiusFromCenter(center);
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  if (option == "2P") return twoPointCircle();
  if (option == "3P") return threePointCircle();
  if (option == "Ttr") return tangentTangentRadius();
}

}  // namespace host::commands
