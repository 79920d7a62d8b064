#include "detail/draw3/draw3_state.h"

#include "detail/draw3/leader_settings.h"
#include "detail/draw3/unit_plan.h"
#include "runtime/module_state.h"

namespace qv::detail::draw3 {

namespace {

struct Draw3State {
  LibraryState library;
  LeaderSettings leader;
  TextBoxSettings textBox;
  UnitPlanState unitPlan;
};

ModuleState<Draw3State> state;

}  // namespace

LibraryState& libraryState() {
  return state.get().library;
}

LeaderSettings& leaderSettings() {
  return state.get().leader;
}

TextBoxSettings& textBoxSettings() {
  return state.get().textBox;
}

UnitPlanState& unitPlanState() {
  return state.get().unitPlan;
}

}  // namespace qv::detail::draw3
