// Tag symbols drawn along picked points: the sloped line with its centre symbol, the stair
// arrow, the Ei-Mark, single and double break lines, the half-arrow note and the gradient
// triangle.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/tag_symbols.h"

namespace qv::symbols {

namespace ed = host::editor;
using tags::AngleOf;
using tags::Point3d;

namespace {

constexpr double kRightAngle = std::numbers::pi / 2;

// The break line's six points from P to Q around the middle M.
std::vector<Point3d> breakLinePoints(const Point3d& p, const Point3d& q, Point3d& m,
                                     double& theta) {
  // With s = 1, P at (0,0) and Q at (10,0), M is (5,0) and the points are (0,0), (4,0), (5,-2.5),
  // (5,2.5), (6,0), (10,0). M and theta are handed back because the double break line shifts its
  // copies from them.
  const double s = tags::Scale();
  theta = AngleOf(p, q);
  m = qv::polar(p, theta, p.distanceTo(q) / 2);
  return {p,
          qv::polar(m, theta + std::numbers::pi, s),
          qv::polar(m, theta + 3 * kRightAngle, 2.5 * s),
          qv::polar(m, theta + kRightAngle, 2.5 * s),
          qv::polar(m, theta, s),
          q};
}

bool askBreakLine(const char* secondPrompt, Point3d& p, Point3d& q) {
  // Ortho is on before the picks so that the second point falls along an axis from the first.
  qv::setSysInt("ORTHOMODE", 1);
  return tags::askPoint(nullptr, "\n시작점: ", p) && tags::askPoint(&p, secondPrompt, q);
}

// Where the line a-b meets the line through p along `angle`; false when they are parallel.
bool crossing(const Point3d& a, const Point3d& b, const Point3d& p, double angle, Point3d& out) {
  // Works in x and y alone; the result takes its z from `a`.
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double ex = std::cos(angle), ey = std::sin(angle);
  const double denominator = dx * ey - dy * ex;
  const double length = std::hypot(dx, dy);
  // The denominator is the length of a-b times the sine of the angle between the lines. Comparing
  // it with the length makes the parallel test the same for short and long lines; a zero length
  // gives no direction at all.
  if (length == 0 || std::fabs(denominator) <= 1e-12 * length) return false;
  // t is the part of the way from a to b. For a (0,0), b (4,0), p (1,3) and an angle of 270
  // degrees the denominator is -4 and t is 0.25, so the lines meet at (1,0).
  const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / denominator;
  out = Point3d(a.x + t * dx, a.y + t * dy, a.z);
  return true;
}

}  // namespace

void DrawSlopeLineMark() {
  Point3d p1, p2;
  if (!tags::askPoint(nullptr, "\n시작점: ", p1) || !tags::askPoint(&p1, "\n다음점: ", p2)) return;
  const double s = tags::Scale();
  const double d = p1.distanceTo(p2), a = AngleOf(p1, p2), n = a + kRightAngle;
  // Goes t along the picked direction and 0.4 t to its left, so the mark rises 4 in 10 from p1.
  // With a distance of 1000 along the x axis the symbol sits at (500,200) and the line ends at
  // (1000,400).
  const auto onSlope = [&](double t) { return qv::polar(qv::polar(p1, a, t), n, 0.4 * t); };
  // e and g lie s before and after the centre, measured along the picked direction; the two lines
  // stop there and leave a gap for the symbol.
  const Point3d c = onSlope(d / 2), e = onSlope(d / 2 - s), g = onSlope(d / 2 + s);
  const Point3d end = qv::polar(p2, n, 0.4 * d);
  setlayer("C20");
  const double none = 0;
  tags::insertSymbol("gcd1901", c, 2 * s, &none);
  tags::Line(p1, e);
  tags::Line(g, end);
}

void DrawStairArrow() {
  std::string way;
  int rc = tags::AskString(false, "\n윗쪽(U)/아래쪽(D) <U>: ", way);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  // Enter stands for the default U; a cancel has already returned.
  if (way.empty()) way = "U";
  way = host::upperAscii(way);
  const double s = tags::Scale(), k = tags::K();
  int width = 300;
  int answer = width;
  // The prompt shows the default of 300 and the same width divided by the scale. Anything but a
  // normal answer, a cancel included, keeps 300.
  if (ed::getInt(draw::Format("\n화살표 폭 <%s|", symdraw1::DecimalText(300, 0)) +
                     symdraw1::DecimalText(300 / s, 0) + ">: ",
                 answer) == host::RTNORM)
    width = answer;
  Point3d previous, current;
  if (!tags::askPoint(nullptr, "\n시작점: ", current)) return;
  qv::command({qv::word("circle"), qv::ucsAt(current), qv::number(0.5 * s, qv::Digits::kShort)},
              qv::Snaps::kOff);
  Point3d next;
  if (!tags::askPoint(&current, "\n다음점: ", next)) return;
  // The angle from `next` back to `current` points away from the first run, so the text stands 5 s
  // behind the start circle.
  const Point3d textAt = qv::polar(current, AngleOf(next, current), 5 * s);
  const double flat = 0;
  // Only the first letter counts; an answer starting with neither U nor D draws the arrow without
  // text.
  if (way[0] == 'D' || way[0] == 'U')
    tags::Text("", "m", textAt, 3 * s, &flat, way[0] == 'D' ? "DN" : "UP");
  setlayer("C20");
  // The first segment's end is already known, so each turn draws before it asks. `previous` keeps
  // the start of the latest segment, which gives the arrow its direction after the loop.
  do {
    tags::Line(current, next);
    previous = current;
    current = next;
  } while (tags::askPoint(&current, "\n다음점: ", next));
  // Turned from the end back along the last segment, not along the first one.
  const double back = tags::degrees(AngleOf(current, previous));
  setlayer("C17");
  tags::insertSymbol("arrow1", current, k * width * 2, &back);
}

void DrawEiMark() {
  std::string form;
  const int rc = tags::AskString(false, "\nSingle(S)/Complex(C) 심볼<C>: ", form);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  if (form.empty()) form = "C";
  form = host::upperAscii(form);
  const double k = tags::K(), flat = 0;
  Point3d p;
  // Any answer other than C draws the single form, not just S.
  if (form == "C") {
    if (!tags::askPoint(nullptr, "\nEi-Mark 위치: ", p)) return;
    setlayer("C22");
    tags::insertSymbol("GCD1902", p, 3 * k, &flat);
    setlayer("C22");
  } else {
    if (!tags::askPoint(nullptr, "\nEi-Mark 위치", p)) return;
    tags::insertSymbol("GCD1903", p, 3 * k, &flat);
    setlayer("C22");
  }
  // The person types the lines into DTEXT before the command ends, so that they stand on the
  // symbol layer the frame is about to leave.
  qv::command({qv::word("dtext"), qv::ucsAt(tags::Point3d(p.x + 750 * k, p.y - 150 * k, p.z)),
               qv::number(300 * k, qv::Digits::kShort), qv::word("0.0")},
              qv::Snaps::kOff);
  qv::finishCommand();
}

void DrawBreakLine() {
  Point3d p, q, m;
  if (!askBreakLine("\n다음점: ", p, q)) return;
  double theta = 0;
  const std::vector<Point3d> points = breakLinePoints(p, q, m, theta);
  setlayer("C22");
  tags::Polyline(points, false);
}

void DrawDoubleBreakLine() {
  Point3d p, q, m;
  if (!askBreakLine("\n끝점: ", p, q)) return;
  double theta = 0;
  const std::vector<Point3d> points = breakLinePoints(p, q, m, theta);
  const double s = tags::Scale();
  setlayer("C22");
  tags::Polyline(points, false);
  // "l" picks the polyline drawn just above, so nothing may be added in between. The copy goes s
  // to the left of the line's direction.
  qv::command({qv::word("copy"), qv::word("l"), qv::enter(), qv::ucsAt(m),
               qv::ucsAt(qv::polar(m, theta + kRightAngle, s))},
              qv::Snaps::kOff);
  // The previous selection "p" is the one COPY used, which is the original polyline. It moves s to
  // the right and 0.4 s forward, so the pair ends up 2 s apart around the picked line and slightly
  // staggered.
  const Point3d f = qv::polar(qv::polar(m, theta + 3 * kRightAngle, s), theta, 0.4 * s);
  qv::command({qv::word("move"), qv::word("p"), qv::enter(), qv::ucsAt(m), qv::ucsAt(f)},
              qv::Snaps::kOff);
}

void DrawHalfArrowNote() {
  Point3d p, q;
  if (!tags::askPoint(nullptr, "\n시작점: ", p) || !tags::askPoint(&p, "\n끝점: ", q)) return;
  const double k = tags::K();
  const double a = AngleOf(p, q), d = p.distanceTo(q);
  // 2.7925 radians is 160 degrees, so the single barb runs back from q at 20 degrees to the line,
  // on its left side.
  const Point3d barb = qv::polar(q, a + 2.792526803190927, 300 * k);
  // Above the middle of the line as read from p to q, 50 k clear of it.
  const Point3d at = qv::polar(qv::polar(p, a, d / 2), a + kRightAngle, 50 * k);
  setlayer("C22");
  tags::Polyline({p, q, barb}, false);
  setlayer("C17");
  std::string text;
  // The arrow is already drawn here, so a cancel at the text leaves it standing without a note.
  if (tags::AskString(true, "\n문자: ", text) != host::RTNORM) return;
  const double degrees = tags::degrees(a);
  tags::Text("", "c", at, 250 * k, &degrees, text);
}

void DrawGradientMark() {
  // Ortho is off while the sloped line is picked and on again for the third point, so that the run
  // from p2 to p3 follows an axis.
  qv::command({qv::word("ortho"), qv::word("off")}, qv::Snaps::kOff);
  Point3d p1, p2, p3;
  if (!tags::askPoint(nullptr, "\n첫번째 점: ", p1) || !tags::askPoint(&p1, "\n두번째 점: ", p2))
    return;
  qv::command({qv::word("ortho"), qv::word("on")}, qv::Snaps::kOff);
  if (!tags::askPoint(&p2, "\n세번째 점: ", p3)) return;
  const double b = AngleOf(p2, p3);
  Point3d foot;
  // The foot is where the perpendicular to p2-p3 through p3 meets the sloped line p1-p2. This
  // gives the triangle its right angle at p3; with parallel lines there is no foot and nothing is
  // drawn.
  if (!crossing(p1, p2, p3, b + 3 * kRightAngle, foot)) {
    qv::print("\n<*ERROR*> 두 선이 평행하여 교점을 찾을 수 없습니다.");
    return;
  }
  const double k = tags::K();
  const double run = p2.distanceTo(p3), rise = p3.distanceTo(foot);
  char ratio[64];
  // The rise for a run of 10, matching the fixed "10.0" under the run: a run of 2000 with a rise
  // of 600 gives "3.0". A run of zero gives 0.0 instead of dividing by it.
  std::snprintf(ratio, sizeof ratio, "%.1f", run > 0 ? rise / run * 10 : 0.0);
  const Point3d labelAt = qv::polar(tags::Midpoint(p2, p3), b - kRightAngle, 500 * k);
  // Half way up the rise and 100 k past it in the direction of the run, which is outside the
  // triangle.
  const Point3d ratioAt = qv::polar(qv::polar(p3, AngleOf(p3, foot), rise / 2), b, 100 * k);
  setlayer("C22");
  tags::Polyline({p2, p3, foot}, true, "0.0");
  setlayer("C17");
  const double flat = 0;
  tags::Text("", "c", labelAt, 250 * k, &flat, "10.0");
  // From a quarter turn on, the text is right-justified: for a run to the left it then grows away
  // from the triangle instead of back across it.
  tags::Text("", b >= 1.5707963267948966 ? "r" : "", ratioAt, -1, nullptr, ratio);
}

}  // namespace qv::symbols
