// The wall opening: a rectangular opening cut into a wall at one or three points, its jambs,
// finish returns, sill and inner-pair closing; run by the command in a loop or once for the
// block library, which reads the wall's direction, centre and picked side back.
#pragma once

#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::modify {

struct WallOpeningSettings {
  int width = 900;
  int method = 1;  // 1 one point, 2 three points
  int distance = 500;
  int sill = 1;
  int trimType = 1;  // 1 to 4: how the inner pair of a double wall is closed
};

extern ModuleState<WallOpeningSettings> wallOpeningSettings;

// What the last cut left for the library: the side picked (0 the left face of the direction,
// 1 the right), the wall's direction and its centre at the opening's start.
struct OpeningResult {
  int side = 0;
  double angle = 0;
  host::geom::Point3d centre;
};
extern ModuleState<OpeningResult> lastOpening;

// The values one run of the loop works with, loaded from the settings; the three-point distance
// typed changes only these.
struct OpeningWork {
  double width = 900, distance = 500;
  int method = 1, sill = 1, trimType = 1;
  int mode = 0;
};

// The command's body: dialog 129, then openings until the user ends.
void RunWallOpenTrim();
// Mode 0 the command's loop (0 at its end); mode 2 one opening for the library: 1 when it was
// cut, 0 when the user cancelled, the pick found no wall or the fence no lines to cut.
int RunOpeningLoop(int mode);
// Dialog 129 with the module's resources current; `forLibrary` holds the method at one point.
bool showWallOpeningDialog(WallOpeningSettings& settings, bool forLibrary);
// The direction from the nearer end of the wall line under the point toward its other end;
// false with the wrong-walls message when there is none.
bool FindWallAtPoint(const host::geom::Point3d& base, double& angle);
// The cut at R in direction `angle` with the run's width, sill and trim type; false when the
// fence found no wall to cut.
bool CutOpening(const host::geom::Point3d& r, double angle, const OpeningWork& work);

}  // namespace qv::modify

// The exports the block library binds (modify/Qv90Wall/wall_modify_exports.cpp): the width set
// (with dialog 129 when asked): 1 accepted, 0 cancelled; then one opening
// cut by the loop's mode with the side, the direction and the centre handed back.
extern "C" int ForExport(int width, bool showDialog);
extern "C" int Wot4Export(int mode, int* side, double* angle, double* point);
