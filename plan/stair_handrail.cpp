// The handrail of a return stair: three outlines along the band between the flights (square
// or with rounded ends; the scale tools' mark on the outer one, or on both rounded ones), and
// the landing's pattern lines (centre line, diagonals) broken where they pass the handrail.
#include "host/editor/input_token.h"
#include "plan/stair_drawing.h"
#include "runtime/host_calls.h"

namespace qv::plan {

using host::editor::InputToken;
using host::geom::Point3d;

namespace stairdraw {
namespace {

// A closed outline of two straight sides and two half-circle ends: from `farA` to `nearA`,
// an arc to `nearB`, a line to `farB`, an arc back to `farA`.
host::db::ObjectId roundedOutline(const Point3d& farA, const Point3d& nearA, const Point3d& nearB,
                                  const Point3d& farB) {
  return Drawn({InputToken::typed("pline"), InputToken::of(farA), InputToken::of(nearA),
                InputToken::typed("a"), InputToken::of(nearB), InputToken::typed("l"),
                InputToken::of(farB), InputToken::typed("a"), InputToken::of(farA),
                InputToken::typed("l"), InputToken::typed("c")});
}

// Where the segment from-to first meets one of the edges.
bool firstCrossing(const Point3d& from, const Point3d& to,
                   const std::vector<std::pair<Point3d, Point3d>>& edges, Point3d& at) {
  for (const auto& [a, b] : edges)
    if (segmentsMeet(from, to, a, b, at)) return true;
  return false;
}

// The line from-to in two pieces, leaving out gapStart-gapEnd.
void brokenLine(const Point3d& from, const Point3d& gapStart, const Point3d& gapEnd,
                const Point3d& to) {
  Line(from, gapStart);
  Line(gapEnd, to);
}

}  // namespace
}  // namespace stairdraw

void DrawStairHandrail(const Point3d& o, double theta, double a, double w) {
  using namespace stairdraw;
  using stairdraw::Line;
  using stairdraw::segmentsMeet;
  using stairdraw::useLayer;
  const StairDrawState& v = stairValues.get();
  const double d = a + stairdraw::kPi, ww = v.landingWidth, g = v.planThickness;
  const double l = (v.treadCount - 1) * v.treadWidth, f = (w - g - 100) / 2;
  useLayer(v.stairLayer, v.stairColor);
  const Point3d c0 = qv::polar(o, theta, w / 2), s1 = qv::polar(o, d, ww),
                s2 = qv::polar(s1, theta, w);
  const Point3d c1 = qv::polar(c0, d, ww);
  const Point3d h1 = qv::polar(o, theta, f), h3 = qv::polar(h1, theta, g);
  const Point3d h6 = qv::polar(h3, theta + stairdraw::kPi, g - 100);
  Point3d h2 = qv::polar(qv::polar(h1, theta, 50), d, 100), h4 = qv::polar(h2, theta, g);
  Point3d h1n = qv::polar(h1, d, 150), h5 = qv::polar(h1n, theta, g + 100);
  Point3d h1f = qv::polar(h1n, a, l + 300), h5f = qv::polar(h5, a, l + 300);
  Point3d h2f = qv::polar(h2, a, l + 200), h4f = qv::polar(h4, a, l + 200);
  const Point3d h3f = qv::polar(h3, a, l), h6f = qv::polar(h6, a, l);

  if (v.handrailType == 2) {
    h1n = qv::polar(h1n, a, 100), h5 = qv::polar(h5, a, 100);
    h1f = qv::polar(h1f, d, 100), h5f = qv::polar(h5f, d, 100);
    h2 = qv::polar(h2, a, 50), h4 = qv::polar(h4, a, 50);
    h2f = qv::polar(h2f, d, 50), h4f = qv::polar(h4f, d, 50);
    // Both rounded outlines carry the auto-scale mark, the square ones only the outer.
    markNonSlip(roundedOutline(h1f, h1n, h5, h5f));
    markNonSlip(roundedOutline(h2f, h2, h4, h4f));
  } else {
    markNonSlip(Pline({h1n, h5, h5f, h1f}, true));
    Pline({h2, h4, h4f, h2f}, true);
  }
  Pline({h3, h6, h6f, h3f}, true);

  const int landing = v.LandingType();
  if (landing == 3 || landing == 4) {
    for (const Point3d& s : {s1, s2}) {
      const double along = angleOf(c0, s);
      Point3d inner = qv::polar(c0, along, g / 2), outer = qv::polar(c0, along, (g + 100) / 2);
      if (v.handrailType != 2) {
        Point3d at;
        if (firstCrossing(c0, s, {{h2, h4}, {h2, h2f}, {h4, h4f}}, at)) inner = at;
        if (firstCrossing(c0, s, {{h1n, h5}, {h1n, h1f}, {h5, h5f}}, at)) outer = at;
      }
      brokenLine(c0, inner, outer, s);
    }
  }
  if (landing == 2 || landing == 4) {
    const double along = angleOf(c0, c1);
    const double gapStart = v.handrailType == 2 ? g / 2 : 50;
    const double gapEnd = v.handrailType == 2 ? (g + 100) / 2 : 100;
    brokenLine(c0, qv::polar(c0, along, gapStart), qv::polar(c0, along, gapEnd), c1);
  }
}

}  // namespace qv::plan
