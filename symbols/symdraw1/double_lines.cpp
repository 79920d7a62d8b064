// Tool 1: a double line of a set width whose corners are mitred, with Close and a one-step
// Undo. The open lines are held by name, so their ends move without picking.
#include <cmath>

#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;

namespace {

// The segment being drawn: its vertices and the two lines whose ends are still open.
struct OpenPair {
  Point3d previous, vertex;
  // The square ends at `vertex`, before any mitre. They keep these values when the drawn lines are
  // moved to a corner, which is what lets Undo put the lines back.
  Point3d leftEnd, rightEnd;
  ObjectId left, right;
};

struct Mitre {
  Point3d left, right;
};

// The mitre points at `vertex` between the directions s (arriving) and t (leaving), h from the
// centre line; false for a turn straight back, which has none.
bool mitreAt(const Point3d& vertex, double s, double t, double h, Mitre& out) {
  using namespace symdraw1;
  // `e` points along the corner's bisector and `f` is the distance to the mitre. For s = 0, t = 90
  // degrees and h = 50, e is 135 degrees, the sine 0.707 and f 70.7, so left lies at (-50,50) from
  // the vertex and right at (50,-50). When the angles wrap, as from 350 to 10 degrees, the sine is
  // negative, and the negative f brings left and right back to their own sides.
  const double e = (s + t + kHalfTurn) / 2;
  const double sine = std::sin(s + kHalfTurn - e);
  if (std::fabs(sine) < 1e-9) return false;
  const double f = h / sine;
  out = {qv::polar(vertex, e, f), qv::polar(vertex, e + kHalfTurn, f)};
  return true;
}

void refuseTurnBack() {
  qv::print("\n<*ERROR*> 되돌아가는 방향으로는 이중선의 모서리를 만들 수 없습니다.");
}

}  // namespace

int DrawDoubleLines() {
  using namespace symdraw1;
  // A reference into the kept settings: a width entered here is the default of the next run. Enter
  // leaves it unchanged.
  double& kept = symDraw1Settings.get().doubleLineWidth;
  if (kept == 0) kept = 100;
  qv::setSysInt("OSMODE", 0);
  qv::setSysInt("PICKBOX", 0);
  double width = kept;
  int rc = ed::getReal("\n이중선의 폭 <" + DecimalText(kept) + ">: ", width);
  if (rc == host::RTNORM)
    kept = width;
  else if (rc != host::RTNONE)
    return rc;
  const double h = kept * 0.5;

  Point3d s0, s1;
  if ((rc = ed::getPoint(nullptr, "\n시작점: ", s0)) != host::RTNORM) return rc;
  if ((rc = ed::getPoint(&s0, "\n다음점: ", s1)) != host::RTNORM) return rc;
  const double a = AngleOf(s0, s1);
  OpenPair pair{s0, s1, qv::polar(s1, a + kQuarter, h), qv::polar(s1, a - kQuarter, h), {}, {}};
  if ((rc = lineMaking(qv::polar(s0, a + kQuarter, h), pair.leftEnd, pair.left)) != host::RTNORM)
    return rc;
  if ((rc = lineMaking(qv::polar(s0, a - kQuarter, h), pair.rightEnd, pair.right)) != host::RTNORM)
    return rc;
  // Close has to move the start of these two lines long after `pair` has gone on to later
  // segments. Undo never erases them, as it does nothing in kFirst.
  const ObjectId firstLeft = pair.left, firstRight = pair.right;

  // kFirst has no corner to undo. kAfterUndo offers no second Undo, since `undo` holds one step,
  // and there Enter takes the point just undone.
  enum class State { kFirst, kNormal, kAfterUndo } state = State::kFirst;
  OpenPair undo = pair;
  Point3d undonePoint;
  for (;;) {
    Point3d c;
    if (state == State::kAfterUndo) {
      ed::initGet(0, "Close");
      rc = ed::getPoint(&pair.vertex, "\n닫기(C)/<다음점>: ", c);
      if (rc == host::RTNONE) c = undonePoint, rc = host::RTNORM;
    } else {
      ed::initGet(0, "Close Undo");
      rc = ed::getPoint(&pair.vertex, "\n닫기(C)/취소(U)/<다음점>: ", c);
    }
    std::string keyword;
    if (rc == host::RTKWORD) ed::getInput(keyword);
    if (rc == host::RTKWORD && keyword == "Undo") {
      if (state == State::kFirst) continue;  // no corner to take back yet
      rc = qv::command(
          {qv::word("erase"), qv::entity(pair.left), qv::entity(pair.right), qv::enter()},
          qv::Snaps::kOff);
      if (rc != host::RTNORM) return rc;
      // Group 11 is a line's end point. The lines before the corner go back from the mitre to
      // their square ends.
      SetEntityPoint(undo.left, undo.leftEnd, 11);
      SetEntityPoint(undo.right, undo.rightEnd, 11);
      // Must be saved before `pair` is overwritten in the next step.
      undonePoint = pair.vertex;
      pair = undo;
      state = State::kAfterUndo;
      continue;
    }
    if (rc == host::RTKWORD && keyword == "Close") {
      // `k` is the corner at the last vertex and `m` the one at the start. Both are worked out
      // before anything moves, so a refusal leaves the drawing as it was. With a single segment
      // the way back to the start is a straight turn back and is refused.
      Mitre k, m;
      if (!mitreAt(pair.vertex, AngleOf(pair.previous, pair.vertex), AngleOf(pair.vertex, s0), h,
                   k) ||
          !mitreAt(s0, AngleOf(pair.vertex, s0), a, h, m)) {
        refuseTurnBack();
        continue;
      }
      SetEntityPoint(pair.left, k.left, 11);
      SetEntityPoint(pair.right, k.right, 11);
      // Group 10 is a line's start point.
      SetEntityPoint(firstLeft, m.left, 10);
      SetEntityPoint(firstRight, m.right, 10);
      if ((rc = DrawLine(k.left, m.left)) != host::RTNORM) return rc;
      return DrawLine(k.right, m.right);
    }
    if (rc != host::RTNORM) return rc == host::RTKWORD ? host::RTERROR : rc;

    Mitre k;
    // A refused point changes neither the lines nor the state, so the same prompt comes again.
    if (!mitreAt(pair.vertex, AngleOf(pair.previous, pair.vertex), AngleOf(pair.vertex, c), h, k)) {
      refuseTurnBack();
      continue;
    }
    SetEntityPoint(pair.left, k.left, 11);
    SetEntityPoint(pair.right, k.right, 11);
    const double u = AngleOf(pair.vertex, c);
    OpenPair next{pair.vertex, c, qv::polar(c, u + kQuarter, h), qv::polar(c, u - kQuarter, h),
                  {},          {}};
    if ((rc = lineMaking(k.left, next.leftEnd, next.left)) != host::RTNORM) return rc;
    if ((rc = lineMaking(k.right, next.rightEnd, next.right)) != host::RTNORM) return rc;
    // Only the drawn lines were moved to the mitre; `pair` still has the square ends, which makes
    // it the record Undo needs.
    undo = pair;
    pair = next;
    state = State::kNormal;
  }
}

}  // namespace qv::symbols
