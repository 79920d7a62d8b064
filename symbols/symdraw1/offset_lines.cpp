// Tool 2: lines at a set offset left or right of the picked points, each corner joined at the
// intersection of its two offset lines; back at the exact start the run is filleted shut.
#include <cmath>
#include <cstdlib>

#include "host/editor/prompts.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;

namespace {

// A point prompt with the running snaps endpoint and intersection on while it asks.
int askSnappedPoint(const Point3d* base, const char* prompt, Point3d& out) {
  // 33 is endpoint (1) plus intersection (32). The snaps go off again whatever the answer, so that
  // the computed points which follow aren't pulled to nearby geometry.
  qv::setSysInt("OSMODE", 33);
  const int rc = ed::getPoint(base, prompt, out);
  qv::setSysInt("OSMODE", 0);
  return rc;
}

}  // namespace

int DrawOffsetLines() {
  using namespace symdraw1;
  qv::setSysInt("HIGHLIGHT", 0);
  double& kept = symDraw1Settings.get().offsetDistance;
  if (kept == 0) kept = 100;
  const std::string shown = DecimalText(kept);
  double d = kept;
  int rc = ed::getReal("\n변위 <" + shown + ">: ", d);
  if (rc == host::RTCAN) return rc;
  // Enter stores the whole part of the number as displayed, so a shown 12.5 becomes 12. A cancel
  // has already returned with the kept value untouched.
  kept = rc == host::RTNORM ? d : std::trunc(std::atof(shown.c_str()));
  d = kept;

  ed::initGet(ed::kNoNull, "Left Right");
  std::string side;
  if ((rc = ed::getKword("\n왼쪽(L)/오른쪽(R): ", side)) != host::RTNORM) return rc;
  // Added to a segment's direction, this gives the side on which the offset line lies.
  const double turn = side == "Left" ? kQuarter : -kQuarter;

  Point3d s0, s1;
  if ((rc = askSnappedPoint(nullptr, "\n시작점: ", s0)) != host::RTNORM) return rc;
  if ((rc = askSnappedPoint(&s0, "\n다음점: ", s1)) != host::RTNORM) return rc;
  const double a = AngleOf(s0, s1);
  Point3d o0 = qv::polar(s0, a + turn, d), o1 = qv::polar(s1, a + turn, d);
  ObjectId previous;
  if ((rc = lineMaking(o0, o1, previous)) != host::RTNORM) return rc;
  ObjectId first = previous;
  Point3d firstStart = o0, firstEnd = o1;
  bool firstReplaced = false;

  Point3d current = s1;
  for (;;) {
    Point3d s2;
    if ((rc = askSnappedPoint(&current, "\n다음점: ", s2)) != host::RTNORM) return rc;
    const double b = AngleOf(current, s2);
    const Point3d q0 = qv::polar(current, b + turn, d), q1 = qv::polar(s2, b + turn, d);
    Point3d x;
    // For points (0,0), (100,0), (100,50) on the left at 10, the offsets are (0,10)-(100,10) and
    // (90,0)-(90,50), which meet at (90,10). Without an intersection the tool ends before the
    // erase, so the lines already drawn stay.
    if (IntersectLinesExtended(o0, o1, q0, q1, 0, x) != host::RTNORM) return host::RTERROR;
    if ((rc = qv::command({qv::word("erase"), qv::entity(previous), qv::enter()},
                          qv::Snaps::kOff)) != host::RTNORM)
      return rc;
    ObjectId joined;
    // The previous line is replaced by one ending at the corner, and the new line starts there.
    // `previous` then names the new line, the one to be replaced at the next corner.
    if ((rc = lineMaking(o0, x, joined)) != host::RTNORM) return rc;
    if ((rc = lineMaking(x, q1, previous)) != host::RTNORM) return rc;
    // The first line is replaced once, at the first corner. Its new name and end are noted then,
    // because the closing fillet picks it by them.
    if (!firstReplaced) first = joined, firstEnd = x, firstReplaced = true;
    o0 = x;
    o1 = q1;
    current = s2;
    // An exact comparison of x and y: a point merely close to the start does not close the run.
    if (s2.x == s0.x && s2.y == s0.y) {
      // The midpoints lie on the lines as now drawn, which gives the fillet a pick on the part of
      // each line to keep.
      rc = qv::command(
          {qv::word("fillet"), InputToken::pick(first, host::geom::midpoint(firstStart, firstEnd)),
           InputToken::pick(previous, host::geom::midpoint(x, q1))},
          qv::Snaps::kOff);
      if (rc != host::RTNORM) return rc;
    }
  }
}

}  // namespace qv::symbols
