// PAN: moves the headless view by a displacement, given as two points or as one point with
// Enter at the second, as the command line's -PAN asks.
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/commands/view_state.h"
#include "host/editor/prompts.h"

namespace host::commands {

using namespace settings;

void panCommand() {
  if (!activeDocument()) return;
  // A displacement is no drawn point: LIMCHECK does not refuse it.
  geom::Point3d base, second;
  editor::initGet(editor::kNoLimits);
  if (editor::getPoint(nullptr, "\nSpecify base point or displacement: ", base) != RTNORM) return;
  editor::initGet(editor::kNoLimits);
  int rc = editor::getPoint(&base, "\nSpecify second point: ", second);
  geom::Vector3d shift;
  // Given in the UCS, the displacement moves the world's view.
  if (rc == RTNORM)
    shift = ucsToWorld(second) - ucsToWorld(base);
  else if (rc == RTNONE)
    shift = ucsToWorld(base) - ucsToWorld(geom::Point3d());
  else
    return;
  // The drawing moves by the displacement, so the view's centre moves the other way.
  const geom::Point3d center = pointVar("VIEWCTR");
  setView({center.x - shift.x, center.y - shift.y, 0}, realVar("VIEWSIZE"));
}

}  // namespace host::commands
