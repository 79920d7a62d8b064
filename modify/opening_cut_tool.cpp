// "op": an opening of the kept width cut between two wall lines: jamb lines at both edges,
// every wall line crossing the opening's middle line trimmed between them, and sill lines
// across the opening when asked for.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/ucs_window.h"
#include "rxGeometry.h"
#include "rxIntersections.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

bool endsOpeningTool(int rc) {
  return rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR;
}

// The layer of the entity under the point ("" when none).
std::string layerUnder(const Point3d& p) {
  std::string set, kind, layer;
  if (host::editor::ssGet("", std::vector<Point3d>{p}, nullptr, set) != host::RTNORM) return {};
  const auto members = host::editor::selectionMembers(set);
  if (!members.empty()) readKindAndLayer(members.front(), kind, layer);
  host::editor::ssFree(set);
  return layer;
}

// Trims every wall line that crosses the middle line M1-M2 between the two jambs; every one is
// picked where it meets that line.
void TrimBetweenJambs(host::db::ObjectId jamb1, host::db::ObjectId jamb2, const Point3d& m1,
                      const Point3d& m2) {
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kCrossing, m1, m2, nullptr, set) != host::RTNORM) return;
  std::vector<qv::InputToken> answers = {qv::word("trim"), qv::entity(jamb1), qv::entity(jamb2),
                                         qv::enter()};
  for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
    LineData line;
    if (!readLineData(id, line)) continue;
    if (centerLinesExcluded() && isCenterLineLayer(line.layer)) continue;
    Point3d pick;
    if (rxIntersectLines(line.start, line.end, m1, m2, pick)) answers.push_back(qv::at(pick));
  }
  host::editor::ssFree(set);
  answers.push_back(qv::enter());
  qv::command(std::move(answers));
}

}  // namespace

void CutWallOpening() {
  ModifyToolState& s = toolState.get();
  host::editor::menuCmd("s=x");
  host::editor::menuCmd("s=op-scale");
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\n열리는 폭 <%.2f>: ", s.openingWidth);
  double width = s.openingWidth;
  int rc = host::editor::getDist(nullptr, prompt, width);
  if (rc == host::RTCAN || rc == host::RTERROR) return RestoreCommandVars();
  if (rc == host::RTNORM) s.openingWidth = width;
  host::editor::menuCmd("s=g");
  if (s.openingWidth <= 0) {
    qv::print("\n<*ERROR*> 열리는 폭은 양수이어야만 합니다.");
    return RestoreCommandVars();
  }
  host::editor::initGet(0, "Yes No");
  std::string sill;
  rc = host::editor::getKword("\n문턱을 그릴까요 ? <Y>/N: ", sill);
  if (rc == host::RTCAN || rc == host::RTERROR) return RestoreCommandVars();
  if (rc == host::RTNONE) sill = "Yes";
  const double w = s.openingWidth;
  for (;;) {
    Point3d b, t, d;
    qv::setSysInt("OSMODE", 512);
    // The picks are worked in world coordinates and handed back to the commands in the UCS.
    if (qv::getWorldPoint(nullptr, "\n기준점: ", b) != host::RTNORM) break;
    qv::setSysInt("OSMODE", 128);
    if (endsOpeningTool(qv::getWorldPoint(&b, "\n벽체 두께: ", t))) break;
    qv::setSysInt("OSMODE", 512);
    if (endsOpeningTool(qv::getWorldPoint(&b, "\n열리는 방향: ", d))) break;
    qv::setSysInt("OSMODE", 0);
    qv::setSysInt("BLIPMODE", 0);
    const double a = rxAngle(b, d);
    const Point3d b2 = qv::polar(b, a, w), t2 = qv::polar(t, a, w);
    const Point3d k1 = qv::polar(t, a, w * 10 / 99), k2 = qv::polar(b, a, w * 10 / 11);
    std::string set;
    if (qv::selectInUcsWindow(qv::Window::kCrossing, k1, k2, nullptr, set) != host::RTNORM) {
      qv::print("\n<*ERROR*> 엔티티가 선택되지 않았습니다.");
      break;
    }
    if (centerLinesExcluded()) RemoveCenterLineEntities(set);
    std::int64_t count = 0;
    host::editor::ssLength(set, count);
    if (count > 0) {
      const std::string layer = layerUnder(b);
      if (!layer.empty())
        qv::command({qv::word("-LAYER"), qv::word("s"), qv::word(layer), qv::enter()});
      qv::command({qv::word("LINE"), qv::at(b), qv::at(t), qv::enter()});
      const host::db::ObjectId jamb1 = qv::lastEntity();
      qv::command({qv::word("COPY"), qv::word("L"), qv::enter(), qv::at(b), qv::at(b2)});
      const host::db::ObjectId jamb2 = qv::lastEntity();
      TrimBetweenJambs(jamb1, jamb2, qv::polar(b, rxAngle(b, b2), w / 2),
                       qv::polar(t, rxAngle(t, t2), w / 2));
    }
    host::editor::ssFree(set);
    if (sill == "Yes") {
      setlayer("C07");
      qv::command({qv::word("line"), qv::at(b), qv::at(b2), qv::enter()});
      qv::command({qv::word("copy"), qv::word("L"), qv::enter(), qv::at(b), qv::at(t)});
    }
  }
  RestoreCommandVars();
}

}  // namespace qv::modify
