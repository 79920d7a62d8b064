// The names get_layer (runtime/pick_list.h) hands back to LISP.
#include "host/base/status.h"
#include "host/os/text_columns.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/dcl_helpers.h"
#include "runtime/pick_list.h"

namespace qv::main {

// Turns the pick list's final state into names: `current` alone when the list was not accepted,
// every valid pick in mode "M", otherwise the single pick, with `current` standing in for an index
// out of range.
std::vector<std::string> pickListResult(const std::string& current, const std::string& mode) {
  const PickListState& list = pickList();
  if (!list.accepted) return {current};
  auto nameAt = [&](int i) -> const std::string* {
    return i >= 0 && i < int(list.names.size()) ? &list.names[i] : nullptr;
  };
  if (host::os::compareCp949NoCase(mode, "M") != 0) {
    const std::string* name = nameAt(list.picked);
    return {name ? *name : current};
  }
  std::vector<std::string> names;
  // Invalid indexes are skipped without falling back to `current`, so this result can be empty.
  for (int index : pickedIndexes(list.pickedText))
    if (const std::string* name = nameAt(index)) names.push_back(*name);
  return names;
}

}  // namespace qv::main
