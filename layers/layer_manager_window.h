// The one manager window of the module and the reactors that keep it in step with the drawing.
#pragma once

#include "host/db/object_id.h"

namespace qv::layers {

class CLayerManagerDlg;

// The open manager window, or null.
CLayerManagerDlg* managerWindow();
// The window's UpdateLayerRow for the layer, when the window is open.
void updateWindowRow(host::db::ObjectId layer);

// The module's hooks: the reactors made and attached at load, re-attached to each drawing
// loaded (the open window refilled from it), and at unload the window closed and the reactors
// removed.
void attachReactors();
void drawingLoaded();
void detachReactors();

}  // namespace qv::layers
