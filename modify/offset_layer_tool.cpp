// "fo": the selected lines joined, offset as one and both brought back as lines, the copy put
// on a layer picked from the list (a polyline is offset as it is).
#include <string>
#include <vector>

#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "modify/modify_tool_host.h"
#include "modify/modify_tools.h"
#include "runtime/command_environment.h"
#include "runtime/pick_list.h"
#include "rxDatabase.h"
#include "rxHostCalls.h"

using host::geom::Point3d;

namespace {

// The middle of an old-style polyline's first segment; false when it has fewer than two
// vertices or is no POLYLINE.
bool firstSegmentMiddle(host::db::ObjectId id, Point3d& out) {
  host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForRead);
  auto* pl = dynamic_cast<host::db::Polyline*>(e);
  bool found = false;
  if (pl && pl->vertices().size() >= 2) {
    host::db::Vertex* v = nullptr;
    Point3d p[2];
    found = true;
    for (int i = 0; i < 2 && found; ++i) {
      found = rxOpenDbObjectOf(v, pl->vertices()[static_cast<std::size_t>(i)],
                               host::db::OpenMode::kForRead) == host::ErrorStatus::eOk;
      if (found) {
        p[i] = v->location();
        rxCloseObject(v);
      }
    }
    if (found) out = mtool::Middle(p[0], p[1]);
  }
  if (e) rxCloseObject(e);
  return found;
}

void changeLayer(host::db::ObjectId id, const std::string& layer) {
  mtool::Command({mtool::Word("change"), mtool::Ent(id), mtool::Enter(), mtool::Word("p"),
                  mtool::Word("la"), mtool::Word(layer), mtool::Enter()});
}

}  // namespace

void OffsetToLayer() {
  std::string target;
  for (;;) {
    std::string set;
    if (host::editor::ssGet("", std::vector<Point3d>{}, nullptr, set) != host::RTNORM) break;
    if (CenterLinesExcluded()) RemoveCenterLineEntities(set);
    const std::vector<host::db::ObjectId> members = host::editor::selectionMembers(set);
    if (members.empty()) {
      host::editor::ssFree(set);
      continue;
    }
    const host::db::ObjectId first = members.front();
    mtool::LineData line;
    const bool isLine = mtool::ReadLineData(first, line);
    if (ShowPickListDialog("LAYER", rxSysString("CLAYER").c_str(), "S")) {
      const qv::PickListState& list = qv::pickList();
      if (list.picked >= 0 && list.picked < static_cast<int>(list.names.size()))
        target = list.names[static_cast<std::size_t>(list.picked)];
    }
    host::editor::menuCmd("s=off-dis");
    double distance = 0;
    if (host::editor::getDist(nullptr, "\n변위: ", distance) != host::RTNORM) {
      host::editor::ssFree(set);
      break;
    }
    host::editor::menuCmd("s=g");
    Point3d side;
    if (host::editor::getPoint(nullptr, "\n방향: ", side) != host::RTNORM) {
      host::editor::ssFree(set);
      break;
    }
    Point3d pick;
    if (isLine) {
      mtool::Command({mtool::Word("pedit"), mtool::Ent(first), mtool::Enter(), mtool::Word("J"),
                      mtool::Set(set), mtool::Enter(), mtool::Enter()});
      const host::db::ObjectId joined = mtool::LastEntity();
      mtool::Command({mtool::Word("offset"), mtool::Word(mtool::RealText(distance)),
                      mtool::Pt(line.start), mtool::Pt(side), mtool::Enter()});
      const host::db::ObjectId copy = mtool::LastEntity();
      changeLayer(copy, target);
      mtool::SetOsmode(512);
      mtool::Command({mtool::Word("explode"), mtool::Ent(joined), mtool::Enter()});
      mtool::Command({mtool::Word("explode"), mtool::Ent(copy), mtool::Enter()});
      mtool::SetOsmode(0);
    } else if (firstSegmentMiddle(first, pick)) {
      mtool::Command({mtool::Word("offset"), mtool::Word(mtool::RealText(distance)),
                      mtool::Pt(pick), mtool::Pt(side), mtool::Enter()});
      if (!target.empty()) changeLayer(mtool::LastEntity(), target);
    } else {
      rxPrint("\n<*ERROR*> 선 혹은 폴리선을 선택하세요.");
    }
    host::editor::ssFree(set);
    mtool::SetOsmode(0);
  }
  RestoreCommandVars();
}
