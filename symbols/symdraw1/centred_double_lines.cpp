// Tool 3: a centre line with a double line around it, segment after segment; each new pair of
// side lines is joined to the previous pair at their intersections.
#include "host/editor/prompts.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;

namespace {

struct SideLine {
  Point3d start, end;
  ObjectId id;
};

// The new side line starts where it meets the previous one, which now ends there; parallel
// lines keep their own ends.
void joinSides(SideLine& previous, SideLine& next) {
  using namespace symdraw1;
  if (previous.id.isNull()) return;
  Point3d x;
  if (IntersectLinesExtended(previous.start, previous.end, next.start, next.end, 0, x) !=
      host::RTNORM)
    return;
  next.start = x;
  previous.end = x;
  SetEntityPoint(previous.id, x, 11);
}

int askWidth() {
  using namespace symdraw1;
  double& kept = symDraw1Settings.get().centredLineWidth;
  double width = kept;
  const std::string prompt =
      kept > 0 ? "\n이중선의 폭 <" + DecimalText(kept) + ">: " : std::string("\n이중선의 폭: ");
  const int rc = ed::getDist(nullptr, prompt, width);
  if (rc == host::RTNORM) kept = width;
  return rc == host::RTNONE ? host::RTNORM : rc;
}

}  // namespace

int DrawCentredDoubleLines() {
  using namespace symdraw1;
  Point3d p, q;
  int rc = ed::getPoint(nullptr, "\n시작점: ", p);
  if (rc != host::RTNORM) return rc;
  SideLine left, right;
  for (;;) {
    if ((rc = ed::getPoint(&p, "\n다음점: ", q)) != host::RTNORM) return rc;
    if ((rc = askWidth()) != host::RTNORM) return rc;
    const double h = symDraw1Settings.get().centredLineWidth * 0.5, a = AngleOf(p, q);
    qv::setSysInt("OSMODE", 0);
    setlayer("C01");
    rc = DrawLine(p, q);
    setlayer("C02");
    if (rc != host::RTNORM) return rc;
    SideLine newLeft{qv::polar(p, a + kQuarter, h), qv::polar(q, a + kQuarter, h), {}};
    SideLine newRight{qv::polar(p, a - kQuarter, h), qv::polar(q, a - kQuarter, h), {}};
    joinSides(right, newRight);
    joinSides(left, newLeft);
    if ((rc = lineMaking(newRight.start, newRight.end, newRight.id)) != host::RTNORM) return rc;
    if ((rc = lineMaking(newLeft.start, newLeft.end, newLeft.id)) != host::RTNORM) return rc;
    left = newLeft;
    right = newRight;
    p = q;
  }
}

}  // namespace qv::symbols
