// The stair seen from the side (views 3 elevation and 4 section), in the current UCS's X-Y
// plane (X along the flight, Y up): a flight alone (type 1), with its railing (2), with an
// upper landing (3) or a lower landing (4), in one of four tread forms.
#include <cmath>
#include <optional>

#include "host/editor/prompts.h"
#include "host/geom/tolerance.h"
#include "plan/stair_drawing.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxIntersections.h"

namespace qv::plan {

using host::geom::Point3d;

namespace stairdraw {
namespace {

constexpr double kUp = kPi / 2, kDown = 3 * kPi / 2;
constexpr double kRailHeight = 800;
// A second point for the construction lines, which meet as infinite lines.
constexpr double kReach = 1000;

// One flight as picked: foot A, top B (the top of the last riser), the landing point X.
struct Flight {
  Point3d a, b;
  std::optional<Point3d> x;
  double t = 0, h = 0;
  double delta = 0;  // 0 climbing toward +X, π toward -X
  double back() const { return delta + kPi; }
  // The pitch from the foot to the last tread end, and "below" it.
  double pitch() const { return angleOf(a, lastTreadEnd()); }
  double below() const { return pitch() + (delta == 0 ? 3 * kPi / 2 : kPi / 2); }
  Point3d lastTreadEnd() const {
    const int n = stairValues.get().treadCount;
    return qv::polar(qv::polar(a, delta, n * t), kUp, n * h);
  }
};

Flight makeFlight(const Point3d& a, const Point3d& b, std::optional<Point3d> x) {
  const int n = stairValues.get().treadCount;
  Flight f{a, b, x};
  f.t = std::abs(b.x - a.x) / (n > 1 ? n - 1 : 1);
  f.h = std::abs(b.y - a.y) / n;
  f.delta = angleOf(a, qv::polar(b, kDown, f.h)) >= kPi / 2 ? kPi : 0;
  return f;
}

bool Section() {
  return stairValues.get().view == 4;
}

void useStairLayer() {
  const StairDrawState& v = stairValues.get();
  useLayer(v.stairLayer, v.stairColor);
}

// Structural lines of a section: the layer of code C03 in its own colour, whatever was drawn
// before them.
void useWorkLayer() {
  setlayer("C03");
  SetCurrentColor(256);
}

// The step profile from the foot: N risers and N treads; with a nosing n every riser top is
// set back by n and every tread is t + n long.
std::vector<Point3d> stepProfile(const Flight& f, const Point3d& foot, double nosing) {
  std::vector<Point3d> points = {foot};
  Point3d at = foot;
  for (int i = 0; i < stairValues.get().treadCount; ++i) {
    at = qv::polar(qv::polar(at, kUp, f.h), f.back(), nosing);
    points.push_back(at);
    at = qv::polar(at, f.delta, f.t + nosing);
    points.push_back(at);
  }
  return points;
}

// The profile with the landing's ends: type 4 comes in horizontally from `lead` to the first
// riser, type 3 ends its last tread at `end`.
std::vector<Point3d> withLandings(std::vector<Point3d> points, const Flight& f,
                                  std::optional<Point3d> lead, std::optional<Point3d> end) {
  const int type = stairValues.get().Type();
  if (type == 3 && end) points.back() = *end;
  if (type == 4 && lead) {
    Point3d at;
    if (rxIntersectLines(*lead, qv::polar(*lead, f.delta, kReach), points[0], points[1], at))
      points[0] = at;
    points.insert(points.begin(), *lead);
  }
  return points;
}

void formOneOrTwo(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const double nosing = v.LandingType() == 2 ? v.profileThickness : 0;
  if (Section())
    useWorkLayer();
  else
    useStairLayer();
  std::vector<Point3d> points = stepProfile(f, f.a, nosing);
  if (v.Type() == 4 && f.x) points.insert(points.begin(), *f.x);
  if (v.Type() == 3 && f.x) points.back() = *f.x;
  Pline(points, false);
}

void formThree(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const double f1 = v.finishThickness1;
  const bool section = Section();
  useStairLayer();
  Point3d i = qv::polar(qv::polar(f.a, f.back(), f1 + 20), kUp, 2 * f1);
  if (v.Type() == 4 && f.x) Line(qv::polar(*f.x, kUp, 60), i);
  for (int step = 0; step < v.treadCount; ++step) {
    Point3d j = qv::polar(i, kUp, f.h - f1);
    const Point3d k = qv::polar(j, f.back(), 10), l = qv::polar(k, kUp, f1);
    Point3d m = qv::polar(l, f.delta, section ? f.t + f1 : f.t + 10);
    if (v.Type() == 3 && f.x && step == v.treadCount - 1) m = qv::polar(*f.x, kUp, 60);
    Line(i, j);
    if (section) j = qv::polar(j, f.delta, 20);
    Pline({j, k, l, m}, false);
    i = section ? qv::polar(m, f.back(), 20) : m;
  }
}

void formFour(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const double n = v.profileThickness, f1 = v.finishThickness1;
  useStairLayer();
  const Point3d r = qv::polar(qv::polar(f.a, f.back(), n), kUp, n);
  Point3d i = qv::polar(r, kUp, f.h);
  std::vector<Point3d> run = {r};
  if (v.Type() == 4 && f.x && !Section()) {
    const Point3d from = qv::polar(*f.x, kUp, 60);
    Point3d at = r;
    rxIntersectLines(from, qv::polar(from, f.delta, kReach), r, qv::polar(i, f.back(), n), at);
    Line(from, at);
    run = {at};
  }
  for (int step = 0; step < v.treadCount; ++step) {
    if (step > 0) i = qv::polar(qv::polar(i, f.delta, f.t), kUp, f.h);
    const Point3d j = qv::polar(i, f.back(), n), k = qv::polar(j, f.back(), 7),
                  l = qv::polar(k, kUp, f1);
    Point3d m = qv::polar(l, f.delta, step == 0 ? f.t + n + 7 : f.t + n);
    if (v.Type() == 3 && f.x && step == v.treadCount - 1) m = qv::polar(*f.x, kUp, 60);
    if (Section()) {
      Pline({j, k, l, m}, false);
    } else {
      run.insert(run.end(), {j, k, l, m});
    }
  }
  if (!Section()) Pline(run, false);
}

// The finish profile of a section: the step profile moved back and up by the nosing (forms 2
// and 4) or the first finish thickness (forms 1 and 3).
void sectionFinish(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const int form = v.LandingType();
  const bool nosed = form == 2 || form == 4;
  const double shift = nosed ? v.profileThickness : v.finishThickness1;
  const Point3d foot = qv::polar(qv::polar(f.a, f.back(), shift), kUp, shift);
  std::optional<Point3d> lead, end;
  if (f.x) lead = end = qv::polar(*f.x, kUp, v.finishThickness1);
  useStairLayer();
  Pline(withLandings(stepProfile(f, foot, nosed ? v.profileThickness : 0), f, lead, end), false);
}

void DrawStairSoffit(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const int form = v.LandingType();
  Point3d top = f.lastTreadEnd();
  if (!Section() && (form == 3 || form == 4)) {
    // The first tread end of the separate pieces, carried up the flight.
    const double f1 = v.finishThickness1, n = v.profileThickness;
    const Point3d first = form == 3
                              ? qv::polar(qv::polar(f.a, f.delta, f.t - f1 - 20), kUp, f.h + 2 * f1)
                              : qv::polar(qv::polar(f.a, f.delta, f.t - n), kUp, n + f.h + f1);
    top = qv::polar(qv::polar(first, f.delta, (v.treadCount - 1) * f.t), kUp,
                    (v.treadCount - 1) * f.h);
  }
  const double below = angleOf(f.a, top) + (f.delta == 0 ? 3 * kPi / 2 : kPi / 2);
  if (Section()) {
    useWorkLayer();
    Line(qv::polar(f.a, below, v.slabThickness), qv::polar(top, below, v.slabThickness));
  }
  useStairLayer();
  const double deeper = v.slabThickness + v.finishThickness2;
  Line(qv::polar(f.a, below, deeper), qv::polar(top, below, deeper));
}

// The underside of the flight meeting the underside of a landing: from the flight's point
// through their crossing to the landing's point.
std::vector<Point3d> underside(const Point3d& onFlight, double pitch, const Point3d& onLanding,
                               double along) {
  Point3d at = onFlight;
  rxIntersectLines(onFlight, qv::polar(onFlight, pitch, kReach), onLanding,
                   qv::polar(onLanding, along, kReach), at);
  return {onFlight, at, onLanding};
}

void DrawStairLandingSlab(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  if (!f.x) return;
  const double s = v.slabThickness, pitch = f.pitch(), below = f.below();
  if (v.Type() == 3) {
    if (Section()) {
      useWorkLayer();
      Pline(underside(qv::polar(f.a, below, s), pitch, qv::polar(*f.x, kDown, s), f.back()), false);
    }
    useStairLayer();
    Pline(underside(qv::polar(f.a, below, s + 20), pitch, qv::polar(*f.x, kDown, s + 20), f.back()),
          false);
    return;
  }
  // The flight's underside is anchored one going past the top of the last riser.
  const Point3d top = qv::polar(f.b, f.delta, f.t);
  const double f2 = v.finishThickness2;
  if (Section()) {
    useWorkLayer();
    auto u = underside(qv::polar(*f.x, kDown, s), f.delta, qv::polar(top, below, s), pitch);
    Pline(u, false);
  }
  useStairLayer();
  Pline(underside(qv::polar(*f.x, kDown, s + f2), f.delta, qv::polar(top, below, s + f2), pitch),
        false);
}

// Where the vertical through p meets the line a-b; p itself when they do not meet.
Point3d upTo(const Point3d& p, const Point3d& a, const Point3d& b) {
  Point3d at = p;
  rxIntersectLines(p, qv::polar(p, kUp, kReach), a, b, at);
  return at;
}

void baluster(const Point3d& c, double delta, double height) {
  Line(c, qv::polar(c, kUp, height));
  Line(qv::polar(c, delta, 30), qv::polar(qv::polar(c, delta, 30), kUp, height));
}

void hangingPair(const Point3d& top, double toward) {
  Line(top, qv::polar(top, kDown, kRailHeight));
  const Point3d second = qv::polar(top, toward, 30);
  Line(second, qv::polar(second, kDown, kRailHeight));
}

void DrawStairRailing(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const int form = v.LandingType(), type = v.Type(), n = v.treadCount;
  const double f1 = v.finishThickness1;
  useStairLayer();
  Point3d ra = f.a, rb = f.b;
  if (form == 3 || form == 4) {
    ra = qv::polar(qv::polar(f.a, f.back(), 50), kUp, 60);
    rb = qv::polar(qv::polar(f.b, f.back(), 50), kUp, 60);
  } else if (Section()) {
    ra = qv::polar(qv::polar(f.a, f.back(), f1), kUp, f1);
    rb = qv::polar(qv::polar(f.b, f.back(), f1), kUp, f1);
  }
  const Point3d b1 = qv::polar(ra, f.back(), f.t / 2 - 15), c1 = qv::polar(b1, f.back(), 30);
  Line(b1, qv::polar(b1, kUp, kRailHeight));
  Line(c1, qv::polar(c1, kUp, kRailHeight));

  const double ax = f.x ? f.a.distanceTo(*f.x) : 0, bx = f.x ? f.b.distanceTo(*f.x) : 0;
  const Point3d p = qv::polar(b1, kUp, kRailHeight);
  Point3d d = qv::polar(p, f.back(), 150);
  if (type == 4) d = qv::polar(d, f.back(), ax - 2 * f.t / 3 - 60);
  const Point3d hh = qv::polar(rb, n == 1 ? f.back() : f.delta, f.t / 2 - 15);
  const Point3d q = qv::polar(hh, kUp, kRailHeight);
  Point3d j = qv::polar(q, f.delta, 150);
  if (type == 3) j = qv::polar(j, f.delta, bx - 2 * f.t / 3 - 60);
  const Point3d g = qv::polar(d, kUp, 75), l = qv::polar(j, kUp, 75);
  const double rail = angleOf(p, q);
  const double above = rail + (std::cos(rail) >= 0 ? kPi / 2 : -kPi / 2);
  const Point3d up1 = qv::polar(p, above, 75), up2 = qv::polar(q, above, 75);
  Point3d atL = l, atG = g;
  rxIntersectLines(up1, up2, l, qv::polar(l, 0, kReach), atL);
  rxIntersectLines(up1, up2, g, qv::polar(g, 0, kReach), atG);
  Pline({d, p, q, j, l, atL, atG, g}, true);

  Point3d c = c1;
  for (int i = 1; i < n; ++i) {
    c = qv::polar(qv::polar(c, f.delta, f.t), kUp, f.h);
    const Point3d b = qv::polar(c, f.delta, 30);
    Line(c, upTo(c, p, q));
    Line(b, i == 1 ? qv::polar(b, kUp, kRailHeight) : upTo(b, p, q));
  }
  hangingPair(q, f.delta);

  // A flight picked straight up has no going: no posts are spaced along its landing.
  const bool spaced = !host::geom::isZero(f.t);
  if (type == 4 && f.x) {
    Point3d at = qv::polar(c1, f.back(), f.t);
    for (int k = 1; spaced && ax - k * f.t > 2 * f.t; ++k) {
      baluster(at, f.delta, kRailHeight);
      at = qv::polar(at, f.back(), f.t);
    }
    hangingPair(qv::polar(d, f.delta, 75), f.delta);
  } else if (type == 3 && f.x) {
    Point3d at = qv::polar(qv::polar(c, f.delta, f.t), kUp, f.h);
    for (int k = 1; spaced && bx - k * f.t > 2 * f.t; ++k) {
      baluster(at, f.delta, kRailHeight);
      at = qv::polar(at, f.delta, f.t);
    }
    hangingPair(qv::polar(j, f.back(), 75), f.back());
  }
}

void DrawStairSteps(const Flight& f) {
  const StairDrawState& v = stairValues.get();
  const int form = v.LandingType();
  if (form == 3)
    formThree(f);
  else if (form == 4)
    formFour(f);
  else
    formOneOrTwo(f);
  if (Section()) sectionFinish(f);
  if (v.Type() <= 2) DrawStairSoffit(f);
}

bool pickPoint(const Point3d* base, const char* prompt, Point3d& out) {
  return host::editor::getPoint(base, prompt, out) == host::RTNORM;
}

bool pickCorner(const Point3d& base, const char* prompt, Point3d& out) {
  return host::editor::getCorner(base, prompt, out) == host::RTNORM;
}

}  // namespace
}  // namespace stairdraw

void DrawStairElevation() {
  using namespace stairdraw;
  const StairDrawState& v = stairValues.get();
  const int type = v.Type();
  Point3d p, q, r;
  if (type == 4) {
    qv::command(std::vector<std::string>{"osnap", "int,end"});
    const bool picked = pickPoint(nullptr, "\n시작점: ", p) && pickPoint(&p, "\n두번째 점: ", q) &&
                        pickCorner(q, "\n세번째 점: ", r);
    qv::command(std::vector<std::string>{"osnap", "none"});
    if (!picked) return;
    qv::setSysInt("ORTHOMODE", 0);  // off while the profile is drawn
    const Flight f = makeFlight(q, r, p);
    DrawStairRailing(f);
    DrawStairSteps(f);
    DrawStairLandingSlab(f);
    return;
  }
  qv::setSysInt("OSMODE", 33);
  bool picked = pickPoint(nullptr, "\n시작점: ", p) &&
                pickCorner(p, type == 3 ? "\n두번째 점: " : "\n다음점: ", q);
  if (picked && type == 3) picked = pickPoint(&q, "\n세번째 점: ", r);
  qv::setSysInt("OSMODE", 0);
  if (!picked) return;
  qv::setSysInt("ORTHOMODE", 0);
  const Flight f = makeFlight(p, q, type == 3 ? std::optional<Point3d>(r) : std::nullopt);
  if (type >= 2) DrawStairRailing(f);
  DrawStairSteps(f);
  if (type == 3) DrawStairLandingSlab(f);
}

}  // namespace qv::plan
