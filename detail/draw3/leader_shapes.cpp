// The seven leader shapes: the points asked, the mark and the leader lines drawn, and the text
// lines placed at the shoulder, each shape with its own stacking of lines.
#include <cmath>
#include <cstdlib>

#include "detail/draw3/leader.h"
#include "detail/draw3/leader_settings.h"
#include "host/base/status.h"
#include "runtime/host_calls.h"

namespace qv::detail {

namespace draw3 {

namespace {

constexpr int kMaxStackedLines = 40;
constexpr double kDown = 3 * M_PI / 2;

double towards(const Point3d& from, const Point3d& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

bool ask(const Point3d* base, const char* prompt, Point3d& out) {
  return qv::getWorldPoint(base, prompt, out) == host::RTNORM;
}

// "ML" to the right of the first segment, "MR" to the left; the shoulder decides when it runs
// sideways. Straight up or down throughout: "ML".
const char* sideOf(const Point3d& p1, const Point3d& p2, const Point3d& p3) {
  const char* just = p1.x > p2.x ? "MR" : "ML";
  if (p2.x < p3.x) just = "ML";
  if (p2.x > p3.x) just = "MR";
  return just;
}

// The crossing of the unbounded lines a-b and c-d; c where they run parallel.
Point3d crossing(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  if (std::fabs(denominator) <= 1e-12 * a.distanceTo(b) * c.distanceTo(d)) return c;
  const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
  return Point3d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), c.z);
}

// P1, the bend P2 (moved to the fixed angle when set) and the mark with the first segment.
bool firstSegment(Point3d& p1, Point3d& p2) {
  const LeaderSettings& s = leaderSettings();
  leaderOn();
  if (!ask(nullptr, "\n지시선 시작점 지정: ", p1)) return false;
  qv::setSysInt("ORTHOMODE", 0);
  if (!ask(&p1, "\n지시선 꺽인점 지정: ", p2)) return false;
  double a = towards(p1, p2);
  if (s.angleMode == 2) {
    a = std::atof(s.fixedAngle.c_str()) / 180 * M_PI;
    p2 = qv::polar(p1, a, p1.distanceTo(p2));
  }
  return drawStraightMark(s.markKind, p1, p2, a);
}

// Lines stacked straight down from `anchor` until an empty reply, at most 40.
void stackedLines(const char* just, const Point3d& anchor) {
  const double pitch = leaderSizes().pitch();
  for (int n = 0; n < kMaxStackedLines; ++n) {
    std::string text;
    if (askLeaderLine(text) != LineReply::kText) return;
    if (!placeLeaderLine(just, qv::polar(anchor, kDown, n * pitch), text)) return;
  }
}

// The first line of the shapes with one shoulder per line: an empty reply asks again.
bool firstShoulderLine(const char* just, const Point3d& at) {
  for (;;) {
    std::string text;
    const LineReply reply = askLeaderLine(text);
    if (reply == LineReply::kCancel) return false;
    if (reply == LineReply::kText) return placeLeaderLine(just, at, text);
  }
}

// Further lines, each with its own shoulder of `length` along `a2` 1.5h below the last one,
// joined from the point `join` gives for it.
template <class Join>
void shoulderLines(const char* just, Point3d q, double length, double a2, Join join) {
  const LeaderSizes z = leaderSizes();
  for (;;) {
    std::string text;
    if (askLeaderLine(text) != LineReply::kText) return;
    const Point3d s = qv::polar(q, kDown, z.pitch());
    const Point3d r = qv::polar(s, a2, length);
    if (!placeLeaderLine(just, qv::polar(r, a2, z.gap()), text)) return;
    leaderOn();
    if (!join(q, s, r)) return;
    q = s;
  }
}

void typeOne() {
  const LeaderSettings& s = leaderSettings();
  Point3d p1, p2, p3;
  if (!firstSegment(p1, p2)) return;
  qv::setSysInt("ORTHOMODE", 1);
  if (!ask(&p2, "\n지시선 끝점 지정: ", p3)) return;
  if (s.lengthMode == 2) p3 = qv::polar(p2, towards(p2, p3), std::atof(s.fixedLength.c_str()));
  if (!send({qv::word("pline"), qv::typedAt(p2), qv::typedAt(p3), qv::word("")})) return;
  stackedLines(sideOf(p1, p2, p3), qv::polar(p3, towards(p2, p3), leaderSizes().gap()));
}

// Types 2 and 3: one shoulder per line, joined by a drop from the last shoulder (2) or by a
// line from the first segment's prolongation (3).
void shoulderPerLine(bool fromFirstSegment) {
  const LeaderSettings& s = leaderSettings();
  qv::setSysInt("ORTHOMODE", 0);
  Point3d p1, p2, p3;
  if (!firstSegment(p1, p2)) return;
  qv::setSysInt("ORTHOMODE", 1);
  if (!ask(&p2, "\n지시선 끝점 지정: ", p3)) return;
  const double picked = p2.distanceTo(p3), a2 = towards(p2, p3);
  const double length = s.lengthMode == 2 ? std::atof(s.fixedLength.c_str()) : picked;
  if (s.lengthMode == 2) p3 = qv::polar(p2, a2, length);
  if (!send({qv::word("pline"), qv::typedAt(p2), qv::typedAt(p3), qv::word("")})) return;
  const char* just = sideOf(p1, p2, p3);
  if (!firstShoulderLine(just, qv::polar(p3, a2, leaderSizes().gap()))) return;
  shoulderLines(just, p2, length, a2, [&](const Point3d& q, const Point3d& st, const Point3d& r) {
    if (fromFirstSegment)
      return send({qv::word("pline"), qv::typedAt(crossing(p1, p2, st, r)), qv::word("w"),
                   qv::word("0.0"), qv::word("0.0"), qv::typedAt(r), qv::word("")});
    return send({qv::word("pline"), qv::typedAt(q), qv::word("w"), qv::word("0.0"), qv::word("0.0"),
                 qv::typedAt(st), qv::typedAt(r), qv::word("")});
  });
}

// Types 4 and 5: the first line beside the end point, the others below it by the host's TEXT.
void linesBelow(const Point3d& p1, const Point3d& p2, const Point3d& end) {
  std::string text;
  if (askLeaderLine(text) != LineReply::kText) return;
  if (!placeLeaderLine(p1.x > p2.x ? "MR" : "ML", end, text)) return;
  for (;;) {
    if (askLeaderLine(text) != LineReply::kText) return;
    textOn();
    if (!send({qv::word("text"), qv::word(""), qv::word(text)})) return;
  }
}

void arcLeader() {
  qv::setSysInt("ORTHOMODE", 0);
  leaderOn();
  Point3d p1, p2, p3;
  if (!ask(nullptr, "\n시작점 지정: ", p1) || !ask(&p1, "\n다음점 지정: ", p2) ||
      !ask(&p1, "\n끝점 지정: ", p3))
    return;
  if (!drawArcMark(leaderSettings().markKind, p1, p2, p3)) return;
  linesBelow(p1, p2, p3);
}

void curvedLeader() {
  qv::setSysInt("ORTHOMODE", 0);
  leaderOn();
  Point3d p1, p2;
  if (!ask(nullptr, "\n시작점 지정: ", p1) || !ask(&p1, "\n다음점 지정: ", p2)) return;
  if (!drawCurveMark(leaderSettings().markKind, p1, p2)) return;
  if (!send({qv::word("pedit"), qv::word("l"), qv::word("s"), qv::word("x")})) return;
  linesBelow(p1, p2, p2);
}

// Types 6 and 7: marks at every point picked; the last one and the first are returned.
bool severalMarks(Point3d& first, Point3d& last) {
  LeaderSettings& s = leaderSettings();
  leaderOn();
  qv::setSysInt("ORTHOMODE", 1);
  if (!ask(nullptr, "\n지시선 시작점 지정: ", first)) return false;
  if (!drawMarkAlone(s.markKind, first)) return false;
  last = first;
  Point3d next;
  while (ask(&last, "\n다음 화살표 삽입점 지정/<삽입종료(Enter)>: ", next)) {
    if (!drawMarkAlone(s.markKind, next)) return false;
    last = next;
  }
  return true;
}

void marksWithStackedLines() {
  Point3d m1, last, b, e;
  if (!severalMarks(m1, last)) return;
  if (!ask(&m1, "\n지시선 꺽인점 지정:  ", b)) return;
  if (!send({qv::word("line"), qv::typedAt(m1), qv::typedAt(b), qv::word("")})) return;
  if (!ask(&b, "\n지시선 끝점 지정: ", e)) return;
  if (!send({qv::word("line"), qv::typedAt(b), qv::typedAt(e), qv::word("")})) return;
  const bool left = last.x > e.x;
  stackedLines(left ? "MR" : "ML", qv::polar(e, left ? M_PI : 0, leaderSizes().gap()));
}

void marksWithShoulders() {
  Point3d m1, last, b, e;
  if (!severalMarks(m1, last)) return;
  if (!ask(&m1, "\n지시선 꺽인점 지정: ", b)) return;
  if (!send({qv::word("line"), qv::typedAt(m1), qv::typedAt(b), qv::word("")})) return;
  if (!ask(&b, "\n지시선 끝점 지정: ", e)) return;
  const double length = b.distanceTo(e), a2 = towards(b, e);
  if (!send({qv::word("pline"), qv::typedAt(b), qv::typedAt(e), qv::word("")})) return;
  const bool left = last.x > e.x;
  const char* just = left ? "MR" : "ML";
  if (!firstShoulderLine(just, qv::polar(e, left ? M_PI : 0, leaderSizes().gap()))) return;
  shoulderLines(just, b, length, a2, [&](const Point3d& q, const Point3d& st, const Point3d& r) {
    return send({qv::word("pline"), qv::typedAt(crossing(last, q, st, r)), qv::word("w"),
                 qv::word("0.0"), qv::word("0.0"), qv::typedAt(r), qv::word("")});
  });
}

}  // namespace

void drawLeaderType(int type) {
  switch (type) {
    case 1:
      typeOne();
      break;
    case 2:
    case 3:
      shoulderPerLine(type == 3);
      break;
    case 4:
      arcLeader();
      break;
    case 5:
      curvedLeader();
      break;
    case 6:
      marksWithStackedLines();
      break;
    case 7:
      marksWithShoulders();
      break;
    default:
      break;
  }
}

}  // namespace draw3

}  // namespace qv::detail
