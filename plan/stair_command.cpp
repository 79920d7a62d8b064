// The stair command's body: settings made on first use, dialog 143 shown with the document
// locked, then the drawing values taken from the settings and the plan or side drawing.
#include "host/editor/document_lock.h"
#include "host/editor/resource_store.h"
#include "plan/plan_commands.h"
#include "plan/stair_dialogs.h"
#include "plan/stair_drawing.h"
#include "plan/stair_settings.h"
#include "runtime/command_environment.h"
#include "runtime/module_frame.h"

namespace qv::plan {

// The values of the current drawing, refilled from the settings by DrawStair each time it runs
// with settings present.
ModuleState<StairDrawState> stairValues;

void RunStairCommand() {
  bool ok = false;
  {
    // Opened before the dialog so that it covers the dialog's whole life; the enclosing block ends
    // both before any drawing starts.
    host::editor::ResourceModuleScope resources(qv::moduleName());
    CStairDrawDlg dialog(stairSettings.get());
    ok = dialog.DoModal() == host::ui::IDOK;
  }
  if (ok) DrawStair();
}

void DrawStair() {
  const StairSettings* s = stairSettings.current();
  // Without settings nothing is drawn and stairValues keeps its former content.
  if (!s) return;
  StairDrawState& v = stairValues.get();
  // The view also indexes the type arrays below, so a stored value outside 1 to 4, such as 0 or 5,
  // is replaced by 1.
  const int view = s->view >= 1 && s->view <= 4 ? s->view : 1;
  v.view = view;
  // Only this view's slot is written here; the slots of the other views are left as they were.
  v.type[view] = s->type;
  v.landingType[view] = s->landingType;
  v.direction = s->direction;
  v.handrail = s->handrail != 0;
  v.handrailType = s->handrailType;
  v.nonSlip = s->nonSlip != 0;
  v.nonSlipType = s->nonSlipType;
  v.stairLayer = s->stairLayer.GetLayer(), v.stairColor = s->stairLayer.GetColor();
  v.symbolLayer = s->symbolLayer.GetLayer(), v.symbolColor = s->symbolLayer.GetColor();
  v.textLayer = s->textLayer.GetLayer(), v.textColor = s->textLayer.GetColor();
  v.textStyle = s->text.GetStyle();
  v.textSize = s->text.GetSize();
  v.landingWidth = s->landingWidth;
  v.treadWidth = s->treadWidth;
  v.slabThickness = s->slabThickness;
  v.finishThickness1 = s->finishThickness1;
  v.finishThickness2 = s->finishThickness2;
  v.planThickness = s->planThickness;
  v.profileThickness = s->profileThickness;
  v.treadCount = s->treadCount;
  v.unit = qv::savedLtScale();
  if (stairViewIsPlan(view))
    DrawStairPlan();
  else
    DrawStairElevation();
}

}  // namespace qv::plan
