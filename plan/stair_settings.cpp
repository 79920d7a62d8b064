/*
 * Makes the stair settings record, copies it and finds the picture number for a view and type.
 * CreateStairSettings starts from the defaults in the struct and adds the three looked-up layers,
 * and stairSettings is built through it. CopyFrom lists the members by hand, so a member added to
 * the struct must be added there too.
 */
#include "plan/stair_settings.h"

#include "plan/code_layer.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

StairSettings CreateStairSettings() {
  StairSettings made;
  made.stairLayer = codeLayer("C15");
  made.symbolLayer = codeLayer("C20");
  made.textLayer = codeLayer("C17");
  return made;
}

}  // namespace

StairSettings& StairSettings::CopyFrom(const StairSettings& other) {
  type = other.type;
  view = other.view;
  direction = other.direction;
  landingWidth = other.landingWidth;
  treadWidth = other.treadWidth;
  treadCount = other.treadCount;
  landingType = other.landingType;
  slabThickness = other.slabThickness;
  finishThickness1 = other.finishThickness1;
  finishThickness2 = other.finishThickness2;
  handrail = other.handrail;
  handrailType = other.handrailType;
  nonSlip = other.nonSlip;
  nonSlipType = other.nonSlipType;
  planThickness = other.planThickness;
  profileThickness = other.profileThickness;
  text = other.text;
  stairLayer = other.stairLayer;
  symbolLayer = other.symbolLayer;
  textLayer = other.textLayer;
  return *this;
}

ModuleState<StairSettings> stairSettings(CreateStairSettings);

// An out-of-range type falls back to the view's first picture: view 3 with type 4 gives 177 + 3 =
// 180, but with type 5 gives 177.
int StairPictureBitmap(int view, int type) {
  const int first = view == 2 ? 194 : view == 3 ? 177 : view == 4 ? 190 : 171;
  const int types = stairViewIsPlan(view) ? 6 : 4;
  return first + (type >= 1 && type <= types ? type - 1 : 0);
}

}  // namespace qv::plan
