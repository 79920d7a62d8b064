// The wall command: its handler, driver, drawing methods, position prompt and redraw.
#pragma once

#include "walls/wall_params.h"

extern "C" void WallDraw();

namespace qv::walls {

// Settings made on first use, the current layer, OSMODE and ORTHOMODE kept, dialog 129, the
// drawing method chosen, the kept values back.
void RunWallDraw();
// Drawing method 0: the wall picked point by point.
void DrawWallsByPoints();
// Drawing method 1: walls along picked centre lines (lines, arcs, circles).
void DrawWallsByCenterLine();
// Drawing method 2: a closed room outline by two corners, or with the automatic break an L
// between two walls that meet at a corner.
void DrawWallsByTwoPoints();
// Drawing method 3: walls between the columns a picked line crosses, the columns opened.
void DrawColumnWalls();
// The last LINE off the centre-line layer through the point; false when there is none.
bool FindWallLineAtPoint(const host::geom::Point3d& point, host::geom::Point3d& start,
                         host::geom::Point3d& end);
// Asks for the position (keywords C, T, B, U) and writes the kind and offset back into the
// settings too.
void PromptWallPosition(WallDrawParams params, int& kind, short& offset);
// Wipes the preview and redraws the drawing.
void RedrawAllViews(int mode);
// The wall dialog with the module's resources current; true on OK.
bool showWallDrawDialog();
// Creates the layers of the settings' wall, finish and space-wall lines that the drawing
// lacks, with the colour and linetype the layer assignment table gives their codes.
void ensureWallLayers();

}  // namespace qv::walls
