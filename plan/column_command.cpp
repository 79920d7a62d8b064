// The column command's body: settings made on first use, dialog 129 with the module's
// resources, then the drawing values and the placement loop.
#include "host/editor/resource_store.h"
#include "host/ui/dialog.h"
#include "plan/column_dialogs.h"
#include "plan/column_drawing.h"
#include "plan/column_settings.h"
#include "plan/plan_commands.h"
#include "runtime/module_frame.h"

namespace qv::plan {

void RunColumnDraw() {
  bool ok = false;
  {
    host::editor::ResourceModuleScope resources(qv::moduleName());
    CColumnDrawDlg dialog(columnSettings.get());
    ok = dialog.DoModal() == host::ui::IDOK;
  }
  if (!ok) return;
  PrepareColumnDrawing();
  PlaceColumns();
}

}  // namespace qv::plan
