// ARC: through three points, or by start, centre and end (an end point on the ray from the
// centre, an included angle or a chord length), or by start, end and centre, angle or radius.
// Arcs run counter-clockwise unless a negative angle or chord turns them.
#include <cmath>
#include <optional>
#include <string>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/arc.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"
#include "host/geom/arc.h"

namespace host::commands {

using editor::getDist;
using editor::getPoint;
using editor::initGet;
using geom::Point3d;

namespace {

// Counter-clockwise from `start` round `center` through `sweep` radians (clockwise when
// negative: the arc is then stored from its far end).
void makeArc(const Point3d& center, const Point3d& start, double sweep) {
  double radius = center.to2d().distanceTo(start.to2d());
  double a0 = geom::angleFromTo(center.to2d(), start.to2d());
  double from = sweep >= 0 ? a0 : a0 + sweep;
  double to = sweep >= 0 ? a0 + sweep : a0;
  addFromUcs(std::make_unique<db::Arc>(center, radius, geom::normalizeAngle(from),
                                       geom::normalizeAngle(to)));
}

double sweepTo(const Point3d& center, const Point3d& start, const Point3d& end) {
  double a0 = geom::angleFromTo(center.to2d(), start.to2d());
  double a1 = geom::angleFromTo(center.to2d(), end.to2d());
  double sweep = geom::normalizeAngle(a1 - a0);
  return sweep == 0 ? geom::kTwoPi : sweep;
}

// The sweep of a chord of `length` on a circle of `radius`: the minor arc, the major one for
// a negative length; nothing when the chord is longer than the diameter.
std::optional<double> chordSweep(double radius, double length) {
  if (radius <= 0 || std::abs(length) > 2 * radius) return std::nullopt;
  double minor = 2 * std::asin(std::abs(length) / (2 * radius));
  return length >= 0 ? minor : geom::kTwoPi - minor;
}

// The third answer once start and centre are known.
void endFromCenter(const Point3d& start, const Point3d& center) {
  if (start.to2d() == center.to2d()) {
    retryAfterRefusal("\nInvalid arc: start point and center coincide.");
    return;
  }
  initGet(0, "Angle Length");
  Point3d end;
  int rc = getPoint(&center, "\nSpecify end point of arc or [Angle/chord Length]: ", end);
  if (rc == RTNORM) return makeArc(center, start, sweepTo(center, start, end));
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  if (option == "Angle") {
    double sweep = 0;
    for (;;) {
      if (getSignedAngle("\nSpecify included angle: ", sweep) != RTNORM) return;
      if (sweep != 0) break;
      if (!retryAfterRefusal("\nValue must be nonzero.")) return;
    }
    return makeArc(center, start, sweep);
  }
  double radius = center.to2d().distanceTo(start.to2d());
  for (;;) {
    double length = 0;
    initGet(editor::kNoZero);
    if (getDist(&start, "\nSpecify length of chord: ", length) != RTNORM) return;
    if (auto sweep = chordSweep(radius, length)) return makeArc(center, start, *sweep);
    if (!retryAfterRefusal("\n*Invalid*")) return;
  }
}

// The centre of the arc from `start` to `end` on the side that makes it turn
// counter-clockwise through `sweep`.
Point3d centerForSweep(const Point3d& start, const Point3d& end, double sweep) {
  geom::Vector2d chord = end.to2d() - start.to2d();
  double half = chord.length() / 2;
  double offset = half / std::tan(sweep / 2);  // from the chord's midpoint, to its left
  geom::Point2d mid = start.to2d() + chord * 0.5;
  return Point3d(mid + chord.normal().perp() * offset, start.z);
}

// Start and end known: the centre, or the included angle, the start direction or the radius.
void centerFromEnds(const Point3d& start, const Point3d& end) {
  initGet(0, "Angle Direction Radius");
  Point3d center;
  int rc = getPoint(&start, "\nSpecify center point of arc or [Angle/Direction/Radius]: ", center);
  if (rc == RTNORM) return makeArc(center, start, sweepTo(center, start, end));
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  double sweep = 0;
  if (option == "Angle") {
    if (getSignedAngle("\nSpecify included angle: ", sweep) != RTNORM) return;
    if (sweep == 0 || std::abs(sweep) >= geom::kTwoPi) {
      retryAfterRefusal("\n*Invalid*");
      return;
    }
    if (sweep > 0) return makeArc(centerForSweep(start, end, sweep), start, sweep);
    return makeArc(centerForSweep(end, start, -sweep), end, -sweep);
  }
  if (option == "Direction") {
    double direction = 0;
    if (editor::getOrient(&start, "\nSpecify tangent direction for the start point of arc: ",
                          direction) != RTNORM)
      return;
    // The tangent at the start makes half the sweep with the chord.
    double turn = geom::angleFromTo(start.to2d(), end.to2d()) - direction;
    turn = std::remainder(turn, geom::kTwoPi);
    if (turn == 0) {
      retryAfterRefusal("\n*Invalid*");
      return;
    }
    sweep = 2 * turn;
    if (sweep > 0) return makeArc(centerForSweep(start, end, sweep), start, sweep);
    return makeArc(centerForSweep(end, start, -sweep), end, -sweep);
  }
  double radius = 0;
  initGet(editor::kNoZero);
  if (getDist(&end, "\nSpecify radius of arc: ", radius) != RTNORM) return;
  // A positive radius gives the minor arc, a negative one the major arc.
  double chord = start.to2d().distanceTo(end.to2d());
  std::optional<double> s = chordSweep(std::abs(radius), radius > 0 ? chord : -chord);
  if (!s) {
    retryAfterRefusal("\n*Invalid*");
    return;
  }
  makeArc(centerForSweep(start, end, *s), start, *s);
}

void threePointArc(const Point3d& start, const Point3d& second) {
  Point3d end;
  for (;;) {
    if (getPoint(&second, "\nSpecify end point of arc: ", end) != RTNORM) return;
    if (auto arc = geom::arcThroughPoints(start.to2d(), second.to2d(), end.to2d())) {
      addFromUcs(std::make_unique<db::Arc>(Point3d(arc->center, start.z), arc->radius,
                                           arc->startAngle, arc->endAngle));
      return;
    }
    if (!retryAfterRefusal("\n*Invalid*")) return;
  }
}

}  // namespace

void arcCommand() {
  Point3d start, center;
  initGet(0, "Center");
  int rc = getPoint(nullptr, "\nSpecify start point of arc or [CEnter]: ", start);
  if (rc == RTKWORD) {
    if (getPoint(nullptr, "\nSpecify center point of arc: ", center) != RTNORM) return;
    if (getPoint(&center, "\nSpecify start point of arc: ", start) != RTNORM) return;
    return endFromCenter(start, center);
  }
  if (rc != RTNORM) return;
  initGet(0, "Center End");
  Point3d second;
  rc = getPoint(&start, "\nSpecify second point of arc or [CEnter/ENd]: ", second);
  if (rc == RTNORM) return threePointArc(start, second);
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  if (option == "Center") {
    if (getPoint(&start, "\nSpecify center point of arc: ", center) != RTNORM) return;
    return endFromCenter(start, center);
  }
  Point3d end;
  if (getPoint(&start, "\nSpecify end point of arc: ", end) != RTNORM) return;
  if (start.to2d() == end.to2d()) {
    retryAfterRefusal("\n*Invalid*");
    return;
  }
  centerFromEnds(start, end);
}

}  // namespace host::commands
