// The modify tools' kept state, the centre-line exclusion and the intersection pick check.
#include <cstdint>

#include "host/editor/selection.h"
#include "host/os/text_columns.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/ucs_window.h"

namespace qv::modify {

ModuleState<ModifyToolState> toolState;

// False until a tool dialog has been opened, because the kept string starts empty.
bool centerLinesExcluded() {
  return toolState.get().exclusion == "1";
}

bool isCenterLineLayer(const std::string& layer) {
  const std::string centre = LookupLahLayer("C01");
  return !centre.empty() && host::os::compareCp949NoCase(layer, centre) == 0;
}

bool RemoveCenterLineEntities(const std::string& set) {
  const std::string centre = LookupLahLayer("C01");
  if (centre.empty()) return false;
  bool removed = false;
  for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
    std::string kind, layer;
    if (!readKindAndLayer(id, kind, layer)) continue;
    if (host::os::compareCp949NoCase(layer, centre) != 0) continue;
    // A failed removal gives false even when earlier entities have already left the set.
    if (host::editor::ssDel(id, set) != host::RTNORM) return false;
    removed = true;
  }
  return removed;
}

// The count starts at 0, so a failed selection ends in the message too. With the exclusion on, two
// walls and a centre line count 3, drop to 2 and pass; one wall and a centre line drop to 1 and
// are refused.
bool CheckIntersectionPick(const host::geom::Point3d& point) {
  std::string set;
  std::int64_t count = 0;
  if (qv::selectAtPoint(point, nullptr, set) == host::RTNORM) {
    if (centerLinesExcluded()) RemoveCenterLineEntities(set);
    host::editor::ssLength(set, count);
    host::editor::ssFree(set);
  }
  if (count > 1) return true;
  qv::print("\n<*ERROR*> 교차점을 선택하세요.");
  return false;
}

}  // namespace qv::modify
