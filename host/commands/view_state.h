// The headless view: VIEWCTR and VIEWSIZE (the view's height in drawing units), its
// previous views, and fitting a box of the drawing into it.
#pragma once

#include <optional>

#include "host/geom/extents.h"

namespace host::commands::settings {

// The view has no window here; it is taken to be 4 units wide for 3 high.
constexpr double kViewAspect = 4.0 / 3.0;

// Makes the view show `box` whole (centred); the view before is kept for Previous.
void showBox(const geom::Extents3d& box);
void setView(const geom::Point3d& center, double height);
// Goes back to the view before the last change; false when none is kept.
bool previousView();

// The extents of the entities of the current space (model, or paper when it is current);
// nothing for an empty drawing.
std::optional<geom::Extents3d> drawingExtents();

}  // namespace host::commands::settings
