// The old layer switch tools: layers of selected objects, or picked from a layer list, turned
// off, on, thawed or frozen with the host's layer command, and a layer made current by a pick.
#pragma once

#include <string>
#include <vector>

namespace qv::legacy {

// Tools called from LISP, without arguments; the off, on, thaw and freeze tools hand the
// names they switched from a list back to LISP.
void LayerOffTool();
void LayerOnTool();
void LayerThawTool();
void LayerFreezeTool();
void LayerSetByPick();

// What the five tools share from load to unload.
struct LayerSwitchState {
  std::string currentLayer;  // CLAYER as the tool started
  int actionMode = 0;        // 1 off, 2 on, 3 thaw, 4 freeze
  int appliedCount = 0;      // names handed back by the last list action
};
LayerSwitchState& layerSwitchState();

// The current layer under the action mode: off asks first, on turns it on, freeze refuses
// with an error, thaw leaves it.
void HandleCurrentLayer(const std::string& name);
// The action mode applied to the layers picked in the pick list, their names handed to LISP.
void ApplyLayerListAction();

// (C:QUAR_LYLIST [code]), which the older layer list dialog calls: the names of the drawing's
// layers in the layer table's order, without the erased ones. "LOF" gives the layers that are
// on (to be turned off), "LON" those that are off, "LT" the frozen ones, "LF" those not frozen;
// another code, or none, every layer.
int answerLayerList();

}  // namespace qv::legacy
