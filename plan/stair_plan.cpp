// The stair in plan: three picks (the landing edge P1-P2 and the direction of the flights),
// then a straight flight (types 1-3) with its walking line, arrow, text, cut line, tread lines
// and non-slip marks.
#include "host/editor/prompts.h"
#include "plan/stair_drawing.h"
#include "runtime/host_calls.h"

namespace qv::plan {

using host::geom::Point3d;

namespace stairdraw {
namespace {

// The start circle and the walking line from it, on the symbol layer in the symbol colour.
void walkingStart(const Point3d& at) {
  const StairDrawState& v = stairValues.get();
  // Layer and colour stay current on return, so the walking line drawn next by the caller gets
  // them too.
  useLayer(v.symbolLayer, v.symbolColor);
  Circle(at, v.unit);
}

void stairCut(const Point3d& at, double theta, double phi, double x) {
  const StairDrawState& v = stairValues.get();
  useLayer(v.symbolLayer, v.stairColor);
  // Besides drawing, this stores the cut segment that meetsCut and beyondCutEnd test later.
  cutLine(at, theta, phi, x);
}

}  // namespace
}  // namespace stairdraw

void DrawStairPlan() {
  using namespace stairdraw;
  using stairdraw::Line;
  using stairdraw::useLayer;
  const StairDrawState& v = stairValues.get();
  useLayer(v.stairLayer, v.stairColor);
  qv::setSysInt("ORTHOMODE", 1);
  qv::setSysInt("OSMODE", 33);
  Point3d p1, p2, p3;
  if (host::editor::getPoint(nullptr, "\n시작점: ", p1) != host::RTNORM) return;
  qv::command(std::vector<std::string>{"osnap", "per"});
  if (host::editor::getPoint(&p1, "\n다음점: ", p2) != host::RTNORM) return;
  qv::command(std::vector<std::string>{"osnap", "nea"});
  if (host::editor::getPoint(&p2, "\n방향: ", p3) != host::RTNORM) return;
  qv::setSysInt("OSMODE", 0);
  // Ortho is off while the stair is drawn.
  qv::setSysInt("ORTHOMODE", 0);
  // Only the direction of the third pick counts, not its distance; the flight's length comes from
  // the tread count and width.
  const double a = angleOf(p2, p3);
  if (v.Type() <= 3)
    DrawStraightStairPlan(p1, p2, a);
  else
    DrawReturnStairPlan(p1, p2, a);
}

void DrawStraightStairPlan(const Point3d& p1, const Point3d& p2, double a) {
  using namespace stairdraw;
  using stairdraw::Line;
  using stairdraw::useLayer;
  const StairDrawState& v = stairValues.get();
  const int type = v.Type(), n = v.treadCount;
  const double k = v.unit, theta = angleOf(p1, p2), w = p1.distanceTo(p2);
  // n tread lines enclose n - 1 treads: 10 lines at 300 give 2700.
  const double l = (n - 1) * v.treadWidth;
  const Point3d d0 = qv::polar(p1, a, v.landingWidth);
  const Point3d o = qv::polar(d0, theta, w / 2);
  const Point3d e = qv::polar(o, a, l);
  // The cut must fall between tread lines. With 300 treads, n = 10 puts the middle at 1350,
  // between the lines at 1200 and 1500; n = 11 puts it at 1500, right on a line, so it moves on by
  // k.
  const Point3d m = qv::polar(o, a, n % 2 == 0 ? l / 2 : l / 2 + k);
  const Point3d c = qv::polar(m, a, 2 * k);
  const Point3d x = qv::polar(o, a + kPi, 5 * k);

  walkingStart(o);
  if (type == 1) {
    Line(o, e);
    arrowHead(e, a);
    stairText(x, directionText(v));
  } else if (type == 2) {
    // Two flights meet here, one walked from each end, so the texts are fixed and the direction
    // setting is not consulted.
    Line(o, m);
    arrowHead(m, a);
    stairText(x, "DN");
    stairCut(m, theta, a, w);
    walkingStart(e);
    Line(e, c);
    arrowHead(c, a + kPi);
    stairText(qv::polar(e, a, 5 * k), "UP");
    stairCut(c, theta + kPi, a + kPi, w);
  } else {
    Line(o, m);
    arrowHead(m, a);
    stairText(x, directionText(v));
    // This cut has to be drawn before the loop below, which trims treads and marks against it.
    stairCut(m, theta, a, w);
  }

  useLayer(v.stairLayer, v.stairColor);
  // Marks lie on the side of each tread the flight comes from.
  const int f = type == 2 || v.direction != 1 ? 1 : 0;
  // With f = 1 the marks point back toward the landing; only an upward flight of type 1 or 3 has
  // them pointing along a.
  const double mark = a + f * kPi;
  const bool trimmed = type == 3;
  bool treadsCrossing = false, treadsDone = false, marksCrossing = false;
  for (int i = 0; i < n; ++i) {
    const Point3d di = qv::polar(d0, a, i * v.treadWidth), di2 = qv::polar(di, theta, w);
    // Ends up true once this or an earlier tread has reached the cut, which stops whole marks from
    // being drawn.
    bool treadWasCrossing = treadsCrossing;
    if (!trimmed) {
      Line(di, di2);
    } else if (!treadsDone) {
      Point3d at;
      if (meetsCut(di, di2, at)) {
        // The piece on the P1 side of the cut is kept.
        Line(di, at);
        treadsCrossing = treadWasCrossing = true;
      } else if (treadsCrossing) {
        // The first tread to miss the cut after the crossing began ends the tread lines, but the
        // loop may go on for marks.
        treadsDone = true;
      } else if (beyondCutEnd(di2, a)) {
        // This tread is skipped yet counts as crossing, so a following one that meets the cut is
        // still trimmed and one that misses it ends the treads.
        treadsCrossing = treadWasCrossing = true;
      } else {
        Line(di, di2);
      }
    }
    if (!v.nonSlip) {
      if (trimmed && treadsDone) break;
      continue;
    }
    // Marks stop 100 short of both sides and are 30 deep: a 1200 wide flight gets marks 1000 long.
    const Point3d pa = qv::polar(di, theta, 100), pb = qv::polar(pa, mark, 30);
    const Point3d q = qv::polar(di2, theta + kPi, 100), r = qv::polar(q, mark, 30);
    if (!trimmed) {
      markNonSlip(Pline({pa, pb, r, q}, false));
      if (v.nonSlipType == 2)
        markNonSlip(Pline({qv::polar(pa, mark, 15), qv::polar(q, mark, 15)}, false));
      continue;
    }
    Point3d at;
    // The mark's offset edge is tested, not the tread line, so a mark can meet the cut at a
    // different step than its tread.
    if (meetsCut(pb, r, at)) {
      markNonSlip(Pline({pa, pb, at}, false));
      marksCrossing = true;
    } else if (marksCrossing) {
      break;
    } else if (!treadWasCrossing) {
      markNonSlip(Pline({pa, pb, r, q}, false));
      // A whole mark at or past the middle is the last one: with n = 10 the loop stops after i =
      // 5.
      if (i >= n / 2) break;
    }
  }
}

}  // namespace qv::plan
