// Tools 4, 5 and 7: pipe lines drawn as pieces 17 L long at a pitch of 20 L, each followed by
// its mark (an arc, a chevron or a cross), the rest of a run plain, and the run's length.
#include <algorithm>
#include <cmath>

#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;

namespace {

// The point opposite `a` through `b`.
Point3d through(const Point3d& a, const Point3d& b) {
  using namespace symdraw1;
  return qv::polar(a, AngleOf(a, b), 2 * a.distanceTo(b));
}

// The mark after a piece ending at `e` in direction `a`, reaching `reach` to each side.
int drawPipeMark(char kind, const Point3d& e, double a, double reach) {
  using namespace symdraw1;
  const Point3d right = qv::polar(e, a - kQuarter, reach), left = qv::polar(e, a + kQuarter, reach);
  const Point3d tip = qv::polar(e, a, reach);
  switch (kind) {
    case 'R':
      return qv::command(
          {qv::word("line"), qv::ucsAt(right), qv::ucsAt(tip), qv::ucsAt(left), qv::enter()},
          qv::Snaps::kOff);
    case 'W':
      return qv::command({qv::word("arc"), qv::ucsAt(right), qv::ucsAt(tip), qv::ucsAt(left)},
                         qv::Snaps::kOff);
    default: {
      const int rc = DrawLine(right, through(right, tip));
      return rc == host::RTNORM ? DrawLine(left, through(left, tip)) : rc;
    }
  }
}

// One run from p to q; RTNORM when every piece was drawn.
int drawPipeRun(char kind, Point3d p, const Point3d& q, double scale) {
  using namespace symdraw1;
  const double a = AngleOf(p, q), pitch = 20 * scale;
  const int count = static_cast<int>(p.distanceTo(q) / pitch);
  const Point3d start = p;
  qv::setSysInt("OSMODE", 0);
  for (int i = 0; i < count; ++i) {
    const Point3d e = qv::polar(p, a, 17 * scale);
    int rc = DrawLine(p, e);
    if (rc == host::RTNORM) rc = drawPipeMark(kind, e, a, 1.5 * scale);
    if (rc != host::RTNORM) return rc;
    p = qv::polar(p, a, pitch);
  }
  // A run of whole pitches has no rest: its last mark ends on q, to rounding.
  const Point3d rest = qv::polar(start, a, pitch * count);
  if (rest.distanceTo(q) > 1e-9 * std::max(pitch, start.distanceTo(q))) {
    const int rc = DrawLine(rest, q);
    if (rc != host::RTNORM) return rc;
  }
  qv::print((kind == 'W' ? std::string("\nWaste pipe length(m): ")
                         : std::string("\nRain water pipe length(m): ")) +
            DecimalText(start.distanceTo(q) / 1000, 2));
  return host::RTNORM;
}

}  // namespace

int DrawPipeLines(char kind) {
  double scale = qv::savedLtScale();
  if (!(scale > 0)) scale = 1;
  Point3d p, q;
  int rc = ed::getPoint(nullptr, "\n시작점: ", p);
  if (rc != host::RTNORM) return rc;
  for (;;) {
    if ((rc = ed::getPoint(&p, "\n다음점: ", q)) != host::RTNORM) return rc;
    if ((rc = drawPipeRun(kind, p, q, scale)) != host::RTNORM) return rc;
    p = q;
  }
}

}  // namespace qv::symbols
