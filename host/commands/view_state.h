// The headless view: VIEWCTR and VIEWSIZE (the view's height in drawing units), its
// previous views, and fitting a box of the drawing into it.
#pragma once

#include <optional>

#include "host/editor/document.h"
#include "host/geom/extents.h"

namespace host::commands::settings {

using editor::kViewAspect;

// Makes the view show `box` whole (centred); the view before is kept for Previous.
void showBox(const geom::Extents3d& box);
void setView(const geom::Point3d& center, double height);
// Goes back to the view before the last change; false when none is kept.
bool previousView();

// The extents of the entities of the current space (model, or paper when it is current);
// nothing for an empty drawing.
std::optional<geom::Extents3d> drawingExtents();

}  // namespace host::commands::settings
