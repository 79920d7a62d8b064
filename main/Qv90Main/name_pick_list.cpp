// get_layer: the pick-list dialog of layer, entity-type, linetype, text-style or block names,
// and the names it hands back to LISP.
#include <cctype>
#include <cstdlib>

#include "host/base/status.h"
#include "host/os/text_columns.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/dcl_helpers.h"
#include "runtime/pick_list.h"

int get_layer(const std::string& kind, const std::string& current, const std::string& mode) {
  qv::PickListState& list = qv::pickList();
  list.names.clear();
  qv::PickListTiles tiles;
  if (!qv::pickListTiles(kind, mode, tiles)) return host::RTERROR;
  // Every layer is offered, and every name is kept: a drawing may hold more names than the
  // dialog once had room for.
  list.names = qv::pickListNames(kind, qv::PickLayers::kAll);
  int rc = qv::runPickListDialog(GetLispFilePath("layer.dcl"), tiles, current);
  return rc < 0 ? host::RTERROR : host::RTNORM;
}

std::vector<std::string> pickListResult(const std::string& current, const std::string& mode) {
  const qv::PickListState& list = qv::pickList();
  if (!list.accepted) return {current};
  auto nameAt = [&](int i) -> const std::string* {
    return i >= 0 && i < int(list.names.size()) ? &list.names[i] : nullptr;
  };
  if (host::os::compareCp949NoCase(mode, "M") != 0) {
    const std::string* name = nameAt(list.picked);
    return {name ? *name : current};
  }
  std::vector<std::string> names;
  const std::string& text = list.pickedText;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
      ++end;
    if (const std::string* name = nameAt(std::atoi(text.substr(i, end - i).c_str())))
      names.push_back(*name);
    i = end;
  }
  return names;
}
