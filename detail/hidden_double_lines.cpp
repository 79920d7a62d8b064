// Hidden double lines: a continuous one whose corners are mitred (kind 3) and separate pairs
// (kind 4), each line at half the width either side of the picked path.
#include <cstdio>
#include <numbers>

#include "detail/draw2_settings.h"
#include "detail/hidden_line.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxIntersections.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

struct Segment {
  Point3d a, b;
};

Segment offsetOf(const Point3d& p, const Point3d& q, double angle, double distance) {
  return {qv::polar(p, angle, distance), qv::polar(q, angle, distance)};
}

std::string widthPrompt(double width) {
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "\n이중선의 폭 <%d>: ", static_cast<int>(width));
  return prompt;
}

// The corner of two consecutive lines where their unbounded lines meet; both ends move.
void mitre(Segment& previous, Segment& next) {
  Point3d x;
  if (rxIntersectLines(previous.a, previous.b, next.a, next.b, x)) {
    previous.b = x;
    next.a = x;
  }
}

host::db::ObjectId drawHidden(const Segment& s) {
  hiddenLine(s.a, s.b);
  return qv::lastEntity();
}

}  // namespace

// Kind 3: the width, then a path of points; each new segment's pair meets the previous pair
// at mitred corners, the previous pair drawn again to them.
MethodEnd drawHiddenDoubleLine() {
  HiddenLineSettings& s = hiddenLineSettings();
  int typed = 0;
  const int rc = host::editor::getInt(widthPrompt(s.width), typed);
  if (rc == host::RTNORM)
    s.width = typed;
  else if (rc != host::RTNONE)
    return MethodEnd::kDone;
  const double half = s.width * 0.5;
  Point3d p, q;
  if (qv::getWorldPoint(nullptr, "\n시작점: ", p) != host::RTNORM) return MethodEnd::kDone;
  if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return MethodEnd::kDone;
  bool first = true;
  Segment prevLeft, prevRight;
  host::db::ObjectId prevLeftId, prevRightId;
  for (;;) {
    const double a = rxAngle(p, q);
    Segment left = offsetOf(p, q, a + kHalfPi, half);
    Segment right = offsetOf(p, q, a - kHalfPi, half);
    HiddenLayer layer;
    qv::setSysInt("OSMODE", 0);
    if (!first) {
      mitre(prevLeft, left);
      mitre(prevRight, right);
      qv::command({qv::word("_.ERASE"), InputToken::of(prevRightId), qv::word("")});
      qv::command({qv::word("_.ERASE"), InputToken::of(prevLeftId), qv::word("")});
      drawHidden(prevLeft);
      drawHidden(prevRight);
    }
    prevLeftId = drawHidden(left);
    prevRightId = drawHidden(right);
    prevLeft = left;
    prevRight = right;
    first = false;
    p = q;
    if (qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM) return MethodEnd::kDone;
  }
}

// Kind 4: the width, then separate pairs from pairs of points, corners left open.
MethodEnd drawHiddenDoubleSegments() {
  HiddenLineSettings& s = hiddenLineSettings();
  qv::print(widthPrompt(s.width));
  double typed = 0;
  const int rc = host::editor::getReal("", typed);
  if (rc == host::RTNORM)
    s.width = typed;
  else if (rc != host::RTNONE)
    return MethodEnd::kDone;
  for (;;) {
    qv::command({qv::word("osmode"), qv::word("0")});
    qv::command({qv::word("osmode"), qv::word("32")});
    Point3d p, q;
    if (qv::getWorldPoint(nullptr, "\n시작점: ", p) != host::RTNORM ||
        qv::getWorldPoint(&p, "\n다음점: ", q) != host::RTNORM)
      break;
    const double a = rxAngle(p, q);
    {
      HiddenLayer layer;
      qv::setSysInt("OSMODE", 0);
      drawHidden(offsetOf(p, q, a + kHalfPi, s.width * 0.5));
      drawHidden(offsetOf(p, q, a - kHalfPi, s.width * 0.5));
    }
    qv::command({qv::word("osmode"), qv::word("0")});
  }
  qv::command({qv::word("osmode"), qv::word("0")});
  return MethodEnd::kDone;
}

}  // namespace qv::detail
