// The nine end marks of a leader: arrowheads as tapered polylines, the arrow block, a dot,
// circles and diagonals, drawn with or before the leader's first segment.
#include <cmath>

#include "detail/draw3/leader.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"

namespace qv::detail {

namespace draw3 {

namespace {

// The angle is in radians, from atan2, so a vertical line needs no special case: (0,0) to (0,5)
// gives pi/2. Two equal points give 0.
double markDirection(const Point3d& from, const Point3d& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// Kinds 1 and 2: the tapered arrowhead from p1 (its end width and length), then `rest`.
bool arrowhead(int kind, const Point3d& p1, double direction,
               std::vector<host::editor::InputToken> rest, Point3d* base = nullptr) {
  // With a mark size of 50, kind 1 is 150 long and 50 wide at its base, kind 2 is 37.5 long and
  // 150 wide.
  const double m = leaderSizes().mark;
  const double length = kind == 1 ? 3 * m : 0.75 * m;
  const double width = kind == 1 ? m : 3 * m;
  const Point3d a = qv::polar(p1, direction, length);
  // Set before the command runs, so the value means something only when the call returns true.
  if (base) *base = a;
  // The first width pair runs from 0 at p1 to the full width at `a`, which puts the point of the
  // arrow on p1. The second pair brings the width back to 0; PLINE would otherwise carry the wide
  // end on into `rest`.
  std::vector<host::editor::InputToken> answers{qv::word("pline"),
                                                qv::typedAt(p1),
                                                qv::word("w"),
                                                qv::word("0.0"),
                                                qv::word(qv::numberText(width)),
                                                qv::typedAt(a),
                                                qv::word("w"),
                                                qv::word("0.0"),
                                                qv::word("0.0")};
  for (auto& t : rest)
    answers.push_back(std::move(t));
  // The empty answer ends PLINE; with an empty `rest` the polyline is the arrowhead alone.
  answers.push_back(qv::word(""));
  return send(std::move(answers));
}

bool diagonal(const Point3d& at, double fromDegrees) {
  const double c = 1.05 * leaderSizes().mark;
  const double a = fromDegrees * M_PI / 180;
  return send({qv::word("line"), qv::typedAt(qv::polar(at, a, c)),
               qv::typedAt(qv::polar(at, a + M_PI, c)), qv::word("")});
}

bool circle(const Point3d& at, double diameter) {
  return send(
      {qv::word("circle"), qv::typedAt(at), qv::word("d"), qv::word(qv::numberText(diameter))});
}

// The marks of kinds 3 to 9 by themselves (the block turned to `direction`).
bool markOnly(int kind, const Point3d& at, double direction) {
  const double m = leaderSizes().mark;
  switch (kind) {
    // The empty answer to the Y scale takes over the X scale, and INSERT wants the rotation in
    // degrees.
    case 3:
      return send({qv::word("insert"),
                   qv::word(qv::GetQuarventLocation(qv::kRoleLibrary) + "/symb/arrow1"),
                   qv::typedAt(at), qv::word(qv::numberText(2 * m)), qv::word(""),
                   qv::word(qv::numberText(direction * 180 / M_PI))});
    // An inner diameter of 0 gives a filled dot. DONUT goes on asking for centres, so the empty
    // answer is needed to end it.
    case 4:
      return send({qv::word("donut"), qv::word("0.0"), qv::word(qv::numberText(2 * m)),
                   qv::typedAt(at), qv::word("")});
    case 5:
      return circle(at, 1.5 * m) && diagonal(at, 135) && diagonal(at, 45);
    case 6:
      return circle(at, 0.75 * m) && circle(at, 1.5 * m);
    case 7:
      return circle(at, 1.5 * m);
    case 8:
      return diagonal(at, 135) && diagonal(at, 45);
    case 9:
      return diagonal(at, 135);
    // Kinds without a separate mark count as drawn, so the callers' && chains go on to the line.
    default:
      return true;
  }
}

// The widths are given because PLINE otherwise starts with the width last used.
bool segment(const Point3d& p1, const Point3d& p2) {
  return send({qv::word("pline"), qv::typedAt(p1), qv::word("w"), qv::word("0.0"), qv::word("0.0"),
               qv::typedAt(p2), qv::word("")});
}

}  // namespace

// Kinds 1 and 2 form one polyline with the line to p2. Kinds 3 and 4 come after the line, the
// others before it. `direction` comes from the caller, who may have fixed the angle.
bool drawStraightMark(int kind, const Point3d& p1, const Point3d& p2, double direction) {
  if (kind == 1 || kind == 2) return arrowhead(kind, p1, direction, {qv::typedAt(p2)});
  if (kind == 3 || kind == 4)
    return send({qv::word("pline"), qv::typedAt(p1), qv::typedAt(p2), qv::word("")}) &&
           markOnly(kind, p1, direction);
  return markOnly(kind, p1, direction) && segment(p1, p2);
}

bool drawArcMark(int kind, const Point3d& p1, const Point3d& p2, const Point3d& p3) {
  const double a = markDirection(p1, p2);
  const auto arc = [&](const Point3d& from) {
    return send({qv::word("pline"), qv::typedAt(from), qv::word("a"), qv::word("s"),
                 qv::typedAt(p2), qv::typedAt(p3), qv::word("")});
  };
  if (kind == 1 || kind == 2) {
    Point3d tip;
    // `tip` receives the arrowhead's wide end, and the arc starts there, not at p1, so that it
    // doesn't run through the arrow.
    return arrowhead(kind, p1, a, {}, &tip) && arc(tip);
  }
  if (kind == 3 || kind == 4) return arc(p1) && markOnly(kind, p1, a);
  return markOnly(kind, p1, a) && arc(p1);
}

bool drawCurveMark(int kind, const Point3d& p1, const Point3d& p2) {
  const double a = markDirection(p1, p2);
  // Three helper points make the S shape, their offsets straight up or down whatever the line's
  // direction. From (0,0) to (100,0), f is 20 and the points are (80,20), (20,-20) and (90,5).
  const double f = 0.2 * p1.distanceTo(p2);
  const Point3d z1 = qv::polar(qv::polar(p1, a, 4 * f), M_PI / 2, f);
  const Point3d z2 = qv::polar(qv::polar(p1, a, f), 3 * M_PI / 2, f);
  const Point3d z3 = qv::polar(qv::polar(p1, a, 4.5 * f), M_PI / 2, 0.25 * f);
  const auto curve = [&](const Point3d& from) {
    return send({qv::word("pline"), qv::typedAt(from), qv::typedAt(z1), qv::typedAt(z2),
                 qv::typedAt(z3), qv::typedAt(p2), qv::word("")});
  };
  if (kind == 1 || kind == 2) {
    Point3d tip;
    return arrowhead(kind, p1, a, {}, &tip) && curve(tip);
  }
  // The mark comes first for kinds 3 and 4 too: the curved leader next runs PEDIT on the last
  // entity, which has to be the curve.
  return markOnly(kind, p1, a) && curve(p1);
}

// `kind` is the caller's own variable, so a 1 turned into 4 stays 4 for the marks that follow.
// Kinds 2 and 3 draw nothing yet return true, which lets the picking of points go on.
bool drawMarkAlone(int& kind, const Point3d& at) {
  if (kind == 1) kind = 4;
  if (kind == 2 || kind == 3) return true;
  return markOnly(kind, at, 0);
}

}  // namespace draw3

}  // namespace qv::detail
