/*
 * Shows the pick list, then copies the chosen name out of its shared state, provided the index
 * lies within the names.
 */
#include "detail/pick_layer.h"

#include "runtime/pick_list.h"

namespace qv::detail {

bool pickLayer(const char* kind, std::string& layer) {
  if (ShowPickListDialog(kind, layer.c_str(), "S") != 1) return false;
  const qv::PickListState& state = qv::pickList();
  if (state.picked < 0 || state.picked >= static_cast<int>(state.names.size())) return false;
  layer = state.names[static_cast<std::size_t>(state.picked)];
  return true;
}

}  // namespace qv::detail
