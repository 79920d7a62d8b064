// "fo": the selected lines joined, offset as one and both brought back as lines, the copy put
// on a layer picked from the list (a polyline is offset as it is).
#include <string>
#include <vector>

#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/pick_list.h"
#include "rxDatabase.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

// The middle of an old-style polyline's first segment; false when it has fewer than two
// vertices or is no POLYLINE.
bool firstSegmentMiddle(host::db::ObjectId id, Point3d& out) {
  // The vertices of an old-style polyline are objects of their own, so each is opened and closed
  // separately while the polyline stays open. A null entity passes the cast as null and gives
  // false.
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
    if (found) out = middle(p[0], p[1]);
  }
  if (e) rxCloseObject(e);
  return found;
}

// The first Enter ends the selection of objects, the last one ends the property prompts.
void changeLayer(host::db::ObjectId id, const std::string& layer) {
  qv::command({qv::word("change"), qv::entity(id), qv::enter(), qv::word("p"), qv::word("la"),
               qv::word(layer), qv::enter()});
}

}  // namespace

void OffsetToLayer() {
  // Kept outside the loop: when the layer list is dismissed in a later round, the layer picked
  // before is used again.
  std::string target;
  for (;;) {
    std::string set;
    if (host::editor::ssGet("", std::vector<Point3d>{}, nullptr, set) != host::RTNORM) break;
    // Done before the members are read, so a centre line cannot become the first entity. A set
    // left empty only leads back to the selection prompt.
    if (centerLinesExcluded()) RemoveCenterLineEntities(set);
    const std::vector<host::db::ObjectId> members = host::editor::selectionMembers(set);
    if (members.empty()) {
      host::editor::ssFree(set);
      continue;
    }
    // The first entity decides the path for the whole set: a LINE has the set joined to it,
    // anything else is tried alone as a polyline.
    const host::db::ObjectId first = members.front();
    LineData line;
    const bool isLine = readLineData(first, line);
    if (ShowPickListDialog("LAYER", qv::sysString("CLAYER").c_str(), "S")) {
      const qv::PickListState& list = qv::pickList();
      // The picked index can lie outside the list, in which case the target stays as it was.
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
      // The first Enter accepts turning the line into a polyline, the second ends the selection to
      // join and the third leaves pedit.
      qv::command({qv::word("pedit"), qv::entity(first), qv::enter(), qv::word("J"),
                   qv::selectionSet(set), qv::enter(), qv::enter()});
      // Taken right after the command, because the offset below creates a newer last entity.
      const host::db::ObjectId joined = qv::lastEntity();
      // The start point was read before the join and still lies on the joined polyline, so it
      // serves to pick it. It comes from the drawing and the side from a prompt, hence at for one
      // and ucsAt for the other.
      qv::command({qv::word("offset"), qv::word(qv::numberText(distance)), qv::at(line.start),
                   qv::ucsAt(side), qv::enter()});
      const host::db::ObjectId copy = qv::lastEntity();
      // Done while the copy is still one entity; the lines that explode makes of it take over its
      // layer.
      changeLayer(copy, target);
      qv::setSysInt("OSMODE", 512);
      qv::command({qv::word("explode"), qv::entity(joined), qv::enter()});
      qv::command({qv::word("explode"), qv::entity(copy), qv::enter()});
      qv::setSysInt("OSMODE", 0);
    } else if (firstSegmentMiddle(first, pick)) {
      // The middle of a segment is picked rather than a vertex, where other entities often meet.
      qv::command({qv::word("offset"), qv::word(qv::numberText(distance)), qv::at(pick),
                   qv::ucsAt(side), qv::enter()});
      if (!target.empty()) changeLayer(qv::lastEntity(), target);
    } else {
      qv::print("\n<*ERROR*> 선 혹은 폴리선을 선택하세요.");
    }
    host::editor::ssFree(set);
    qv::setSysInt("OSMODE", 0);
  }
  // Each way out of the loop is a break, so the command variables are restored after a cancelled
  // prompt too.
  RestoreCommandVars();
}

}  // namespace qv::modify
