/*
 * Keeps the settings of the hatch and wall hatch commands in one module state and turns a wall
 * type into its measures. The two accessors return references into that state, so what one command
 * run changes is there for the next. The preset function works only on the settings passed to it,
 * and a caller who wants the change to last passes the stored ones.
 */
#include "detail/hatch/hatch_settings.h"

#include "runtime/module_state.h"

namespace qv::detail {

namespace hatch {

namespace {

struct HatchState {
  HatchSettings hatch;
  WallHatchSettings wallHatch;
};

ModuleState<HatchState> state;

}  // namespace

HatchSettings& hatchSettings() {
  return state.get().hatch;
}

WallHatchSettings& wallHatchSettings() {
  return state.get().wallHatch;
}

void applyWallTypePreset(WallHatchSettings& s, double ltscale) {
  struct Preset {
    bool doubleWall;
    double total, left, right;
  };
  // The row number is the wall type. In the double walls the two sides leave 50 of the total
  // between them: 250 - 100 - 100 and 350 - 200 - 100.
  static constexpr Preset kPresets[] = {{true, 250, 100, 100}, {true, 350, 200, 100},
                                        {true, 250, 100, 100}, {false, 200, 0, 0},
                                        {false, 150, 0, 0},    {false, 100, 0, 0}};
  // An unknown type is written back as 0, which also keeps the table index in range.
  if (s.type < 0 || s.type > 5) s.type = 0;
  const Preset& p = kPresets[s.type];
  s.doubleWall = p.doubleWall;
  s.total = p.total;
  // A single wall has zeros in the table for its sides. They are not copied, so the widths set
  // earlier survive a change to a single wall.
  if (p.doubleWall) {
    s.left = p.left;
    s.right = p.right;
  }
  s.angle = s.kind == HatchKind::kFirst ? 45 : 0;
  s.spacing = ltscale;
}

}  // namespace hatch

}  // namespace qv::detail
