// Tool 0: a run of lines, one a segment, the later ones ortho to the first: the snap rotation
// follows the first segment while the run lasts.
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;

namespace {

int rotateSnap(double radians) {
  using namespace symdraw1;
  return qv::command({qv::word("snap"), qv::word("r"), qv::enter(),
                      qv::number(radians * 180 / kHalfTurn, qv::Digits::kShort)},
                     qv::Snaps::kOff);
}

}  // namespace

int DrawOrthoLines() {
  using namespace symdraw1;
  qv::setSysInt("ORTHOMODE", 0);
  Point3d p, q;
  int rc = ed::getPoint(nullptr, "\n시작점: ", p);
  if (rc != host::RTNORM) return rc;
  if ((rc = ed::getPoint(&p, "\n다음점: ", q)) != host::RTNORM) return rc;
  if ((rc = DrawLine(p, q)) != host::RTNORM) return rc;
  const double snapBefore = qv::sysReal("SNAPANG");
  if ((rc = rotateSnap(AngleOf(p, q))) != host::RTNORM) return rc;
  qv::setSysInt("ORTHOMODE", 1);
  for (;;) {
    p = q;
    if (ed::getPoint(&p, "\n다음점: ", q) != host::RTNORM) break;
    if ((rc = DrawLine(p, q)) != host::RTNORM) break;
  }
  return rotateSnap(snapBefore);
}

}  // namespace qv::symbols
