// The wall tool's module-wide state: its wall types and the list dialog's place.
#include "legacy/walltool/wall_tool.h"
#include "runtime/module_state.h"

namespace qv::legacy {

WallTypeList& wallTypeList() {
  static qv::ModuleState<WallTypeList> list;
  return list.get();
}

WallTypeListState& wallTypeListState() {
  static qv::ModuleState<WallTypeListState> state;
  return state.get();
}

}  // namespace qv::legacy
