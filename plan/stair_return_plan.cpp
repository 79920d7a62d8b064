// The return stair in plan (types 4-6): two parallel flights joined by the landing at P1-P2,
// the walking line over both, tread rows with the short lines across the band between the
// flights, non-slip marks, and the handrail with the landing pattern lines.
#include "plan/stair_drawing.h"
#include "runtime/host_calls.h"

namespace qv::plan {

using host::geom::Point3d;

namespace stairdraw {
namespace {

void returnSymbolLayer() {
  const StairDrawState& v = stairValues.get();
  useLayer(v.symbolLayer, v.symbolColor);
}

// One mark line of a row; its own trim state for the type that is cut.
struct MarkTrim {
  bool crossing = false, done = false;
};

// A mark of two points is a line, of more an open polyline; both carry the non-slip mark.
void markPiece(const std::vector<Point3d>& points) {
  markNonSlip(points.size() == 2 ? Line(points[0], points[1]) : Pline(points, false));
}

// Draws a mark through `points` whose segment `from`-`to` is the one tested against the cut:
// whole, up to the cut, or no more once the trimmed flight has passed the cut.
void trimmedMark(MarkTrim& state, const std::vector<Point3d>& points, const Point3d& from,
                 const Point3d& to, bool trimmed, double a) {
  if (state.done) return;
  if (!trimmed) {
    markPiece(points);
    return;
  }
  Point3d at;
  if (meetsCut(from, to, at)) {
    std::vector<Point3d> cut;
    for (const Point3d& p : points) {
      if (p == to) break;
      cut.push_back(p);
    }
    cut.push_back(at);
    markPiece(cut);
    state.crossing = true;
  } else if (state.crossing || beyondCutEnd(to, a)) {
    state.crossing = true;
    state.done = true;
  } else {
    markPiece(points);
  }
}

}  // namespace
}  // namespace stairdraw

void DrawReturnStairPlan(const Point3d& p1, const Point3d& p2, double a) {
  using namespace stairdraw;
  using stairdraw::Line;
  using stairdraw::useLayer;
  const StairDrawState& v = stairValues.get();
  const int type = v.Type(), n = v.treadCount;
  const double k = v.unit, t = v.treadWidth, ww = v.landingWidth, g = v.planThickness;
  const double theta = angleOf(p1, p2), w = p1.distanceTo(p2), l = (n - 1) * t;
  const double f = (w - g - 100) / 2, across = (w + g + 100) / 2;
  Point3d o = qv::polar(p1, a, ww), tn = qv::polar(o, theta, f);
  const Point3d h = qv::polar(qv::polar(o, theta, f / 2), a + kPi, ww / 2);
  const Point3d e = qv::polar(h, a, ww / 2 + l);
  const Point3d gp = qv::polar(h, theta, across), ip = qv::polar(e, theta, across);
  const Point3d kp = qv::polar(gp, a, n % 2 == 0 ? l / 2 + t : l / 2 + k + t);
  const Point3d mp = qv::polar(kp, a, 2 * k);
  const Point3d x = qv::polar(e, a, 5 * k), y = qv::polar(ip, a, 5 * k);

  if (v.handrail) DrawStairHandrail(o, theta, a, w);
  const int p = type == 5 ? 0 : v.direction == 1 ? 1 : 0;

  returnSymbolLayer();
  Circle(e, k);
  if (type == 4) {
    Pline({e, h, gp, ip}, false);
    arrowHead(ip, a);
    stairText(x, directionText(v));
  } else {
    Pline({e, h, gp, kp}, false);
    arrowHead(kp, a);
    stairText(x, type == 5 ? "DN" : directionText(v));
    useLayer(v.symbolLayer, v.stairColor);
    cutLine(kp, theta, a, (w - g - 200) / 2);
    if (type == 5) {
      returnSymbolLayer();
      Circle(ip, k);
      Line(ip, mp);
      arrowHead(mp, a + kPi);
      stairText(y, "UP");
    }
  }

  useLayer(v.stairLayer, v.stairColor);
  // First flight: every row.
  const double m1 = a + p * kPi;
  for (int i = 0; i < n; ++i) {
    const Point3d u = qv::polar(tn, theta, 50), vv = qv::polar(u, theta, 50);
    Line(o, tn);
    Line(u, vv);
    if (v.nonSlip) {
      const Point3d pa = qv::polar(o, theta, 100), q = qv::polar(tn, theta + kPi, 100);
      markNonSlip(Pline({pa, qv::polar(pa, m1, 30), qv::polar(q, m1, 30), q}, false));
      if (v.nonSlipType == 2) markNonSlip(Line(qv::polar(pa, m1, 15), qv::polar(q, m1, 15)));
    }
    o = qv::polar(o, a, t);
    tn = qv::polar(tn, a, t);
  }

  // Second flight, trimmed at the cut for type 6.
  const bool trimmed = type == 6;
  const double m2 = a + (p - 1) * kPi;
  Point3d v2 = qv::polar(p2, a, ww), u2 = qv::polar(v2, theta + kPi, f);
  Point3d t2 = qv::polar(u2, theta + kPi, 50), o2 = qv::polar(t2, theta + kPi, 50);
  bool rowsCrossing = false, rowsDone = false;
  MarkTrim first, second;
  for (int i = 0; i < n; ++i) {
    bool lastRow = false;
    if (!trimmed) {
      Line(o2, t2);
      Line(u2, v2);
    } else if (!rowsDone) {
      Point3d at;
      if (meetsCut(u2, v2, at)) {
        Line(o2, t2);
        Line(u2, at);
        rowsCrossing = true;
      } else if (rowsCrossing || beyondCutEnd(t2, a)) {
        rowsCrossing = true;
        rowsDone = true;
      } else {
        Line(o2, t2);
        Line(u2, v2);
        lastRow = i >= n / 2;
      }
    }
    if (v.nonSlip) {
      const Point3d pa = qv::polar(u2, theta, 100), q = qv::polar(v2, theta + kPi, 100);
      const Point3d pb = qv::polar(pa, m2, 30), r = qv::polar(q, m2, 30);
      trimmedMark(first, {pa, pb, r, q}, pb, r, trimmed, a);
      if (v.nonSlipType == 2) {
        const Point3d pa2 = qv::polar(pa, m2, 15), q2 = qv::polar(q, m2, 15);
        trimmedMark(second, {pa2, q2}, pa2, q2, trimmed, a);
      }
    }
    if (lastRow || (trimmed && rowsDone && (!v.nonSlip || first.done))) break;
    v2 = qv::polar(v2, a, t);
    u2 = qv::polar(u2, a, t);
    t2 = qv::polar(t2, a, t);
    o2 = qv::polar(o2, a, t);
  }
}

}  // namespace qv::plan
