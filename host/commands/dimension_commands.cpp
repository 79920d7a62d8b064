// The dimension commands: DIMLINEAR (DIMROTATED), DIMALIGNED, DIMRADIUS, DIMDIAMETER,
// DIMANGULAR (two lines, an arc, a circle or three points), DIMORDINATE, DIMBASELINE,
// DIMCONTINUE and DIMTEDIT. Each asks the host's prompts in the host's order; the dimension
// takes the current style and DIM variables (see dimension_helpers.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/commands/curve_entity.h"
#include "host/commands/dimension_commands.h"
#include "host/commands/dimension_helpers.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands {

using db::Dimension;
using editor::getPoint;
using editor::initGet;
using geom::Point3d;
using Type = Dimension::Type;

namespace {

// The placement prompt with its keywords; loops over Mtext, Text and Angle, and hands the
// other keywords back. RTNORM with the point, RTKWORD with `keyword`, or the status.
int askLocation(std::string_view prompt, std::string_view keywords, Dimension& probe,
                DimensionTextChoice& choice, Point3d& at, std::string& keyword) {
  for (;;) {
    // The keywords hold for one input call only, so they are set again on every turn, also after a
    // text option has asked its own question.
    initGet(0, keywords);
    int rc = getPoint(nullptr, prompt, at);
    if (rc != RTKWORD) return rc;
    editor::getInput(keyword);
    if (keyword != "Mtext" && keyword != "Text" && keyword != "Angle") return RTKWORD;
    // The measurement is offered as the default text, so the caller must have given `probe` its
    // defining points, and its rotation where it has one, before calling.
    rc = askDimensionTextOption(keyword, measurementOf(probe), choice);
    if (rc != RTNORM) return rc;
  }
}

// The placement prompt whose keywords are Mtext, Text and Angle alone.
int askTextLocation(std::string_view prompt, Dimension& probe, DimensionTextChoice& choice,
                    Point3d& at) {
  std::string keyword;
  int rc;
  do {
    // askLocation deals with these three keywords itself and returns only for a point or a status
    // that ends the command.
    rc = askLocation(prompt, "Mtext Text Angle", probe, choice, at, keyword);
  } while (rc == RTKWORD);
  return rc;
}

// Two extension line origins: picked, or the ends of a line or an arc, or a circle's
// diameter across the X axis.
int askOrigins(Point3d& p1, Point3d& p2) {
  // A point answers the first prompt directly; Enter switches to picking an object; any other
  // status goes back to the caller, with no dimension made yet.
  int rc = getPoint(nullptr, "\nSpecify first extension line origin or <select object>: ", p1);
  if (rc == RTNORM) return getPoint(&p1, "\nSpecify second extension line origin: ", p2);
  if (rc != RTNONE) return rc;
  for (;;) {
    db::ObjectId id;
    Point3d pick;
    rc = editor::entSel("\nSelect object to dimension: ", id, pick);
    if (rc != RTNORM) return rc;
    // A null pointer fails all three casts, so an id without an object ends in the same refusal as
    // an object of the wrong kind.
    const db::DbObject* o = settings::session().workingDatabase()->peek(id);
    // The object's points in the numbers of the UCS, as picked points are.
    if (auto* l = dynamic_cast<const db::Line*>(o)) {
      p1 = worldToUcs(l->startPoint());
      p2 = worldToUcs(l->endPoint());
      return RTNORM;
    }
    if (auto* a = dynamic_cast<const db::Arc*>(o)) {
      // The end is worked out in world numbers and converted afterwards, because the arc's angles
      // are not measured from the UCS X axis. With centre (2,1), radius 5 and start angle 0 it is
      // (7,1) before conversion.
      p1 = worldToUcs(a->center() +
                      geom::Vector3d(std::cos(a->startAngle()), std::sin(a->startAngle())) *
                          a->radius());
      p2 = worldToUcs(a->center() +
                      geom::Vector3d(std::cos(a->endAngle()), std::sin(a->endAngle())) *
                          a->radius());
      return RTNORM;
    }
    if (auto* c = dynamic_cast<const db::Circle*>(o)) {
      // Here the centre is converted first and the radius applied after, so the diameter lies
      // along the X axis of the UCS rather than the world's. A centre at (4,3) with radius 2 gives
      // (2,3) and (6,3).
      p1 = worldToUcs(c->center()) - geom::Vector3d(c->radius(), 0, 0);
      p2 = worldToUcs(c->center()) + geom::Vector3d(c->radius(), 0, 0);
      return RTNORM;
    }
    if (!retryAfterRefusal("\nObject selected is not a line, arc, or circle.")) return RTERROR;
  }
}

// A linear dimension's direction from where its line is placed: horizontal when the point
// lies above or below the origins, vertical when beside them.
double linearDirection(const Point3d& p1, const Point3d& p2, const Point3d& at) {
  double x0 = std::min(p1.x, p2.x), x1 = std::max(p1.x, p2.x);
  double y0 = std::min(p1.y, p2.y), y1 = std::max(p1.y, p2.y);
  // X is tested first, so a point inside the box of both origins gives a horizontal dimension.
  // With origins (0,0) and (10,4), the point (5,9) gives 0 and (13,2) gives a right angle.
  if (at.x >= x0 && at.x <= x1) return 0;
  if (at.y >= y0 && at.y <= y1) return geom::kHalfPi;
  // Off a corner of the box the larger distance decides, and a tie goes to horizontal. For the
  // same origins and the point (12,9), dx is 2 and dy is 5, so the result is 0.
  double dx = std::min(std::abs(at.x - x0), std::abs(at.x - x1));
  double dy = std::min(std::abs(at.y - y0), std::abs(at.y - y1));
  return dy >= dx ? 0 : geom::kHalfPi;
}

// The dimension line point of a linear dimension: on its line through `at`, at the second
// extension line.
Point3d onDimensionLine(const Point3d& origin2, const Point3d& at, double angle) {
  // Projects the second origin onto the line through `at`. With origin2 (10,4), at (5,9) and angle
  // 0, the dot product is 5 and the point becomes (10,9): the height the user chose, right above
  // the second origin.
  geom::Vector3d dir(std::cos(angle), std::sin(angle), 0);
  return at + dir * (origin2 - at).dot(dir);
}

// Collects the origins, then loops on the location prompt until a point is given. `fixed` says
// whether the angle was asked for or is still to be read from the location. The dimension belongs
// to the local pointer until addDimension takes it, so each early return discards it without
// touching the drawing.
void linearCommand(bool rotatedFirst) {
  double angle = 0;
  bool fixed = false;
  if (rotatedFirst) {
    int rc = editor::getAngle(nullptr, "\nSpecify angle of dimension line <0>: ", angle);
    if (rc != RTNORM && rc != RTNONE) return;
    fixed = true;
  }
  Point3d p1, p2;
  if (askOrigins(p1, p2) != RTNORM) return;
  auto d = std::make_unique<Dimension>(Type::kRotated);
  d->setPoint(13, p1);
  d->setPoint(14, p2);
  DimensionTextChoice choice;
  for (;;) {
    Point3d at;
    std::string keyword;
    // Set before the prompt because the text option shows the measurement for the current
    // direction. Origins (0,0) and (10,4) measure 10 at angle 0 and 4 once Vertical has been
    // chosen. While nothing is fixed, horizontal is assumed.
    d->setRotation(fixed ? angle : 0);
    int rc = askLocation(
        "\nSpecify dimension line location or [Mtext/Text/Angle/Horizontal/Vertical/Rotated]: ",
        "Mtext Text Angle Horizontal Vertical Rotated", *d, choice, at, keyword);
    if (rc == RTKWORD) {
      // Only Horizontal, Vertical and Rotated get here. Each one settles the direction, so the
      // location given later no longer chooses it.
      fixed = true;
      if (keyword == "Horizontal") angle = 0;
      if (keyword == "Vertical") angle = geom::kHalfPi;
      if (keyword == "Rotated") {
        rc = editor::getAngle(nullptr, "\nSpecify angle of dimension line <0>: ", angle);
        if (rc != RTNORM && rc != RTNONE) return;
      }
      continue;
    }
    if (rc != RTNORM) return;
    // The angle must be final before the dimension line point is computed, since that point is a
    // projection along it.
    if (!fixed) angle = linearDirection(p1, p2, at);
    d->setRotation(angle);
    d->setPoint(10, onDimensionLine(p2, at, angle));
    applyTextChoice(*d, choice);
    addDimension(std::move(d));
    return;
  }
}

}  // namespace

void dimLinearCommand() {
  linearCommand(false);
}

void dimRotatedCommand() {
  linearCommand(true);
}

void dimAlignedCommand() {
  Point3d p1, p2;
  if (askOrigins(p1, p2) != RTNORM) return;
  auto d = std::make_unique<Dimension>(Type::kAligned);
  d->setPoint(13, p1);
  d->setPoint(14, p2);
  DimensionTextChoice choice;
  Point3d at;
  if (askTextLocation("\nSpecify dimension line location or [Mtext/Text/Angle]: ", *d, choice,
                      at) != RTNORM)
    return;
  // Unit direction between the origins. It has no length when they coincide, and then no dimension
  // line can be laid parallel to them, so nothing is added.
  geom::Vector3d dir = (p2 - p1).normal();
  if (dir.length() == 0) {
    retryAfterRefusal("\nThe extension line origins are the same point.");
    return;
  }
  // Removes the part of the offset that runs along the origins, leaving the perpendicular distance
  // at the second one. For origins (0,0) and (10,0) and location (3,5), off is (-7,5), the part
  // along is -7, and the point becomes (10,5).
  geom::Vector3d off = at - p2;
  d->setPoint(10, p2 + (off - dir * off.dot(dir)));
  applyTextChoice(*d, choice);
  addDimension(std::move(d));
}

namespace {

// An arc or a circle picked for a radius, diameter or angle.
struct Round {
  // The centre and the angles are in UCS numbers. The radius is taken over as it is, because a
  // change of UCS shifts and turns but does not scale.
  Point3d center;
  double radius = 0;
  bool isArc = false;
  double start = 0, end = 0;
};

int pickRound(std::string_view prompt, Round& out) {
  for (;;) {
    db::ObjectId id;
    Point3d pick;
    int rc = editor::entSel(prompt, id, pick);
    if (rc != RTNORM) return rc;
    const db::DbObject* o = settings::session().workingDatabase()->peek(id);
    // In the numbers of the UCS, as the location is given.
    if (auto* c = dynamic_cast<const db::Circle*>(o)) {
      // The members not listed return to their defaults, so a circle never keeps the angles of an
      // arc stored there before.
      out = {worldToUcs(c->center()), c->radius()};
      return RTNORM;
    }
    if (auto* a = dynamic_cast<const db::Arc*>(o)) {
      out = {worldToUcs(a->center()), a->radius(), true, worldAngleToUcs(a->startAngle()),
             worldAngleToUcs(a->endAngle())};
      return RTNORM;
    }
    if (!retryAfterRefusal("\nObject selected is not a circle or arc.")) return RTERROR;
  }
}

// Sets the points twice: first provisionally, so that the text option has a measurement to show,
// then again from the location the user gives. The leader length is known only the second time.
void radialCommand(bool diameter) {
  Round r;
  if (pickRound(diameter ? "\nSelect arc or circle: " : "\nSelect arc or circle: ", r) != RTNORM)
    return;
  auto d = std::make_unique<Dimension>(diameter ? Type::kDiameter : Type::kRadius);
  // Placed at 45 degrees until the location is given.
  auto chordToward = [&](const Point3d& at) {
    geom::Vector3d u = (at - r.center).normal();
    // A location exactly on the centre has no direction, so the X axis is used.
    if (u.length() == 0) u = geom::Vector3d(1, 0, 0);
    return u;
  };
  geom::Vector3d u = chordToward(r.center + geom::Vector3d(1, 1, 0));
  d->setPoint(10, diameter ? r.center - u * r.radius : r.center);
  d->setPoint(15, r.center + u * r.radius);
  DimensionTextChoice choice;
  Point3d at;
  if (askTextLocation("\nSpecify dimension line location or [Mtext/Text/Angle]: ", *d, choice,
                      at) != RTNORM)
    return;
  u = chordToward(at);
  // A diameter stores both ends of the chord, a radius the centre and one point on the curve. With
  // centre (0,0), radius 5 and location (8,0), a diameter gets (-5,0) and (5,0), a radius (0,0)
  // and (5,0).
  d->setPoint(10, diameter ? r.center - u * r.radius : r.center);
  d->setPoint(15, r.center + u * r.radius);
  // The text goes past the circle when the location is outside it.
  d->setLeaderLength(std::max(0.0, at.distanceTo(r.center) - r.radius));
  applyTextChoice(*d, choice);
  addDimension(std::move(d));
}

}  // namespace

void dimRadiusCommand() {
  radialCommand(false);
}

void dimDiameterCommand() {
  radialCommand(true);
}

// The loop turns whatever was picked into a dimension with its defining points set, and leaves by
// break once `d` exists. The part after the loop, shared by all the cases, asks for the location
// and adds the dimension. A refused object goes round again or ends the command, as
// retryAfterRefusal decides.
void dimAngularCommand() {
  editor::Session& session = settings::session();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  std::unique_ptr<Dimension> d;
  for (;;) {
    db::ObjectId id;
    Point3d pick;
    int rc = editor::entSel("\nSelect arc, circle, line, or <specify vertex>: ", id, pick);
    // Enter at an object prompt is an error with ERRNO 52.
    if (rc == RTNONE || (rc == RTERROR && settings::shortVar("ERRNO") == 52)) {
      Point3d v, a, b;
      if (getPoint(nullptr, "\nSpecify angle vertex: ", v) != RTNORM) return;
      if (getPoint(&v, "\nSpecify first angle endpoint: ", a) != RTNORM) return;
      if (getPoint(&v, "\nSpecify second angle endpoint: ", b) != RTNORM) return;
      d = std::make_unique<Dimension>(Type::kAngular3Point);
      d->setPoint(15, v);
      d->setPoint(13, a);
      d->setPoint(14, b);
      break;
    }
    if (rc != RTNORM) return;
    // The objects' points in the numbers of the UCS, as the picks are.
    const db::DbObject* o = db->peek(id);
    if (auto* a = dynamic_cast<const db::Arc*>(o)) {
      d = std::make_unique<Dimension>(Type::kAngular3Point);
      // An arc becomes a three-point angle with the centre as its vertex and the arc's two ends as
      // the points on its sides.
      d->setPoint(15, worldToUcs(a->center()));
      d->setPoint(13, worldToUcs(a->center() + geom::Vector3d(std::cos(a->startAngle()),
                                                              std::sin(a->startAngle())) *
                                                   a->radius()));
      d->setPoint(14, worldToUcs(a->center() +
                                 geom::Vector3d(std::cos(a->endAngle()), std::sin(a->endAngle())) *
                                     a->radius()));
      break;
    }
    if (auto* c = dynamic_cast<const db::Circle*>(o)) {
      Point3d b, center = worldToUcs(c->center());
      if (getPoint(&center, "\nSpecify second angle endpoint: ", b) != RTNORM) return;
      d = std::make_unique<Dimension>(Type::kAngular3Point);
      d->setPoint(15, center);
      // The spot where the circle was picked also gives the first side: it is moved radially onto
      // the circle. With centre (0,0) and radius 5, a pick at (3.03,4.04) becomes (3,4).
      d->setPoint(13, center + (pick - center).normal() * c->radius());
      d->setPoint(14, b);
      break;
    }
    if (auto* l = dynamic_cast<const db::Line*>(o)) {
      db::ObjectId id2;
      Point3d pick2;
      const db::Line* second = nullptr;
      // A wrong second object repeats only this prompt; the first line stays chosen.
      for (;;) {
        rc = editor::entSel("\nSelect second line: ", id2, pick2);
        if (rc != RTNORM) return;
        second = dynamic_cast<const db::Line*>(db->peek(id2));
        if (second) break;
        if (!retryAfterRefusal("\nObject selected is not a line.")) return;
      }
      geom::Vector3d u = l->endPoint() - l->startPoint(),
                     w = second->endPoint() - second->startPoint();
      // The cross product equals both lengths times the sine of the angle, so scaling the limit by
      // the lengths makes the test independent of line size. Directions (1,0) and (3,0) give 0 and
      // are refused. World vectors serve here, since a change of UCS leaves parallel lines
      // parallel.
      if (std::abs(u.x * w.y - u.y * w.x) < 1e-12 * u.length() * w.length()) {
        retryAfterRefusal("\nLines are parallel.");
        return;
      }
      d = std::make_unique<Dimension>(Type::kAngular2Line);
      // Points 13 and 14 hold the first line, 15 and 10 the second. Point 15 is therefore no
      // vertex in this type, unlike in the three-point one.
      d->setPoint(13, worldToUcs(l->startPoint()));
      d->setPoint(14, worldToUcs(l->endPoint()));
      d->setPoint(15, worldToUcs(second->startPoint()));
      d->setPoint(10, worldToUcs(second->endPoint()));
      break;
    }
    if (!retryAfterRefusal("\nObject selected is not an arc, circle or line.")) return;
  }
  DimensionTextChoice choice;
  Point3d at;
  if (askTextLocation("\nSpecify dimension arc line location or [Mtext/Text/Angle]: ", *d, choice,
                      at) != RTNORM)
    return;
  // The two-line type already keeps an end of the second line in point 10, so its arc location
  // goes to 16. Writing it to 10 would overwrite that line.
  d->setPoint(d->type() == Type::kAngular2Line ? 16 : 10, at);
  applyTextChoice(*d, choice);
  addDimension(std::move(d));
}

void dimOrdinateCommand() {
  Point3d feature;
  if (getPoint(nullptr, "\nSpecify feature location: ", feature) != RTNORM) return;
  auto d = std::make_unique<Dimension>(Type::kOrdinate);
  d->setPoint(10, Point3d());
  d->setPoint(13, feature);
  int forced = 0;  // 1 X datum, 2 Y datum
  DimensionTextChoice choice;
  for (;;) {
    Point3d at;
    std::string keyword;
    int rc = askLocation("\nSpecify leader endpoint or [Xdatum/Ydatum/Mtext/Text/Angle]: ",
                         "Xdatum Ydatum Mtext Text Angle", *d, choice, at, keyword);
    if (rc == RTKWORD) {
      // askLocation keeps Mtext, Text and Angle to itself, so the keyword is Xdatum or Ydatum. The
      // choice holds for the following prompts until the other one is given.
      forced = keyword == "Xdatum" ? 1 : 2;
      continue;
    }
    if (rc != RTNORM) return;
    // Without a forced datum the longer leg of the leader decides, and a tie goes to X. From
    // feature (2,3) to (3,8) the legs are 1 across and 5 up, so the X ordinate is dimensioned.
    bool xDatum = forced ? forced == 1 : std::abs(at.y - feature.y) >= std::abs(at.x - feature.x);
    d->setFlags(xDatum ? Dimension::kOrdinateX : 0);
    d->setPoint(14, at);
    applyTextChoice(*d, choice);
    addDimension(std::move(d));
    return;
  }
}

namespace {

// DIMBASELINE and DIMCONTINUE: further dimensions from the last one (or a picked one), all
// from its first origin (baseline, each DIMDLI further out) or each from the previous one's
// second origin (continued, on one line).
void chainCommand(bool baseline) {
  editor::Session& session = settings::session();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  // A copy, not a reference: addDimension changes the remembered id, while `base` may also be
  // moved by Select or Undo.
  db::ObjectId base = lastDimension();
  // Radius and diameter dimensions have no second origin to go on from, and a two-line angle
  // stores no vertex in point 15, so none of these can be a base.
  auto usable = [&](db::ObjectId id) {
    auto* d = db::objectCast<Dimension>(db->peek(id));
    return d && !d->isErased() &&
           (d->type() == Type::kRotated || d->type() == Type::kAligned ||
            d->type() == Type::kAngular3Point || d->type() == Type::kOrdinate);
  };
  auto selectBase = [&]() -> int {
    for (;;) {
      db::ObjectId id;
      Point3d pick;
      int rc = editor::entSel(
          baseline ? "\nSelect base dimension: " : "\nSelect continued dimension: ", id, pick);
      if (rc != RTNORM) return rc;
      if (usable(id)) {
        base = id;
        return RTNORM;
      }
      if (!retryAfterRefusal("\nLinear, ordinate or angular dimension required.")) return RTERROR;
    }
  };
  // The prompt for a base appears at the start only when the last dimension cannot be used.
  if (!usable(base) && selectBase() != RTNORM) return;
  // The dimensions made in this run, oldest first, so that Undo removes the newest and cannot
  // reach the ones that were there before.
  std::vector<db::ObjectId> made;
  for (;;) {
    const auto* prev = db::objectCast<Dimension>(db->peek(base));
    initGet(0, "Undo Select");
    Point3d next;
    int rc = getPoint(nullptr,
                      "\nSpecify a second extension line origin or [Undo/Select] <Select>: ", next);
    if (rc == RTKWORD) {
      std::string keyword;
      editor::getInput(keyword);
      if (keyword == "Undo") {
        if (made.empty()) continue;
        eraseMade(made.back());
        made.pop_back();
        base = made.empty() ? lastDimension() : made.back();
        continue;
      }
      // Select is the only other keyword, and is treated like Enter: both ask for a new base.
      rc = RTNONE;
    }
    if (rc == RTNONE) {
      if (selectBase() != RTNORM) return;
      continue;
    }
    if (rc != RTNORM) return;
    auto d = std::make_unique<Dimension>(prev->type());
    // The new dimension is made in the numbers of the UCS, as its points are given.
    auto prevPoint = [&](int code) { return worldToUcs(prev->point(code)); };
    const double prevRotation = worldAngleToUcs(prev->rotation());
    // The distance between baseline dimensions grows with the overall scale: DIMDLI 0.5 and
    // DIMSCALE 2 give 1.
    double spacing =
        settings::realVar("DIMDLI", 0) * std::max(settings::realVar("DIMSCALE", 1), 1e-12);
    switch (prev->type()) {
      case Type::kRotated:
      case Type::kAligned: {
        // Point 13 is the origin that a baseline chain shares, point 14 the one where a continued
        // chain goes on.
        Point3d first = baseline ? prevPoint(13) : prevPoint(14);
        geom::Vector3d dir = prev->type() == Type::kRotated
                                 ? geom::Vector3d(std::cos(prevRotation), std::sin(prevRotation), 0)
                                 : (prevPoint(14) - prevPoint(13)).normal();
        Point3d line = prevPoint(10);
        if (baseline) {
          // One spacing further out, on the side the dimension line lies on.
          geom::Vector3d out(-dir.y, dir.x, 0);
          // `out` is perpendicular to the dimension line and is flipped to point away from the
          // origins. With dir (1,0), first origin (0,0) and a line at y = -3, the dot product is
          // -3, so a spacing of 0.5 moves the line to y = -3.5 and not back towards the object.
          if ((line - prevPoint(13)).dot(out) < 0) out = -out;
          line = line + out * spacing;
        }
        d->setRotation(prevRotation);
        d->setPoint(13, first);
        d->setPoint(14, next);
        // Slides the point along the dimension line until it is level with the new origin. From
        // line point (10,5) with dir (1,0) and next (20,1) it becomes (20,5), so the line itself
        // does not move.
        d->setPoint(10, line + dir * (next - line).dot(dir));
        break;
      }
      case Type::kAngular3Point: {
        Point3d v = prevPoint(15);
        // The old arc point gives the radius: 4 from the vertex stays 4 when continued, and
        // becomes 4.5 for a baseline spacing of 0.5.
        double radius = v.distanceTo(prevPoint(10)) + (baseline ? spacing : 0);
        Point3d first = baseline ? prevPoint(13) : prevPoint(14);
        d->setPoint(15, v);
        d->setPoint(13, first);
        d->setPoint(14, next);
        // The sum of two unit vectors points halfway between the sides, which puts the arc point
        // inside the angle. Opposite sides cancel to zero, so the direction of the first side is
        // used then.
        geom::Vector3d mid = ((first - v).normal() + (next - v).normal()).normal();
        if (mid.length() == 0) mid = (first - v).normal();
        d->setPoint(10, v + mid * radius);
        break;
      }
      default: {
        // Only ordinate dimensions reach this case, because usable admits no further type.
        // Baseline and continue do the same here, and the datum point and the X or Y choice carry
        // over.
        d->setPoint(10, prevPoint(10));
        d->setPoint(13, next);
        bool xDatum = prev->flags() & Dimension::kOrdinateX;
        d->setFlags(prev->flags());
        Point3d leader = prevPoint(14);
        // Keeps the leader ends in one row and each leader straight. With the old end at (4,9) and
        // next (7,2), an X ordinate ends at (7,9) and a Y ordinate at (4,2).
        d->setPoint(14, xDatum ? Point3d(next.x, leader.y) : Point3d(leader.x, next.y));
        break;
      }
    }
    db::ObjectId id = addDimension(std::move(d));
    if (id.isNull()) return;
    made.push_back(id);
    // The new dimension becomes the base, so a baseline moves out by one more spacing each time
    // and a continued chain starts from the latest second origin.
    base = id;
  }
}

}  // namespace

void dimBaselineCommand() {
  chainCommand(true);
}

void dimContinueCommand() {
  chainCommand(false);
}

void dimTeditCommand() {
  editor::Session& session = settings::session();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  db::ObjectId id;
  for (;;) {
    Point3d pick;
    int rc = editor::entSel("\nSelect dimension: ", id, pick);
    if (rc != RTNORM) return;
    if (db::objectCast<Dimension>(db->peek(id))) break;
    if (!retryAfterRefusal("\nObject selected is not a dimension.")) return;
  }
  initGet(0, "Left Right Center Home Angle");
  Point3d at;
  int rc = getPoint(
      nullptr, "\nSpecify new location for dimension text or [Left/Right/Center/Home/Angle]: ", at);
  std::string keyword;
  double angle = 0;
  if (rc == RTKWORD) {
    editor::getInput(keyword);
    if (keyword == "Angle") {
      rc = editor::getAngle(nullptr, "\nSpecify angle for dimension text: ", angle);
      if (rc != RTNORM) return;
    }
  } else if (rc != RTNORM) {
    return;
  }
  // The dimension is opened for writing only after the last prompt, so a cancel at any prompt
  // leaves it unchanged.
  Dimension* d = nullptr;
  if (db->open(d, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  // No keyword means a point was given. It goes from UCS to world and then into the coordinate
  // system of the dimension's own normal, in which the text position is set.
  if (keyword.empty()) {
    d->setTextPosition(geom::wcsToOcs(ucsToWorld(at), d->normal()));
  } else if (keyword == "Angle") {
    d->setTextRotation(angle);
  } else {
    // Home, Left, Right and Center put the text back where the host places it.
    d->setFlags(d->flags() & ~Dimension::kUserTextPosition);
    d->setTextRotation(0);
    // Left stores 1, Right 2 and Center 0 as an override on this dimension alone; Home writes no
    // override.
    if (keyword != "Home")
      d->setDimVarOverride(280, db::TypedValue(280, keyword == "Left"    ? 1
                                                    : keyword == "Right" ? 2
                                                                         : 0));
  }
  // Has to follow the changes above and precede close, since the block that shows the dimension is
  // rebuilt from the new values.
  d->recomputeDimensionBlock();
  d->close();
}

void registerDimensionCommands(editor::Session& session) {
  struct Row {
    const char* name;
    void (*handler)();
  };
  // A new command needs only a row here. The name goes to addCommand twice, and both spellings of
  // the style command share one handler.
  const Row rows[] = {
      {"DIMLINEAR", dimLinearCommand},     {"DIMROTATED", dimRotatedCommand},
      {"DIMALIGNED", dimAlignedCommand},   {"DIMRADIUS", dimRadiusCommand},
      {"DIMDIAMETER", dimDiameterCommand}, {"DIMANGULAR", dimAngularCommand},
      {"DIMORDINATE", dimOrdinateCommand}, {"DIMBASELINE", dimBaselineCommand},
      {"DIMCONTINUE", dimContinueCommand}, {"DIMTEDIT", dimTeditCommand},
      {"DIMSTYLE", dimStyleCommand},       {"-DIMSTYLE", dimStyleCommand},
  };
  for (const Row& r : rows)
    session.commands().addCommand("ACAD_MAIN", r.name, r.name, editor::kCmdModal, r.handler);
}

}  // namespace host::commands
