#include "detail/draw3/draw3_state.h"

#include "detail/draw3/leader_settings.h"
#include "detail/draw3/unit_plan.h"

namespace draw3 {

LibraryState& libraryState() {
  static LibraryState state;
  return state;
}

LeaderSettings& leaderSettings() {
  static LeaderSettings settings;
  return settings;
}

TextBoxSettings& textBoxSettings() {
  static TextBoxSettings settings;
  return settings;
}

void ResetDraw3Settings() {
  libraryState() = LibraryState();
  textBoxSettings() = TextBoxSettings();
  leaderSettings() = LeaderSettings();
  unitPlanState() = UnitPlanState();
}

}  // namespace draw3
