// The conversion run of the layer controller: the entities of each row's source layers moved
// to the row's layer (a source renamed when the target is missing), the emptied sources erased,
// and the row's colour and linetype put on the target.
#pragma once

#include <string>
#include <vector>

#include "host/base/status.h"
#include "layers/layer_list_file.h"

namespace qv::layerconv {

// Prints its progress on the command line; "0" is current during the run, the current layer
// is made current again afterwards when it still exists.
void ConvertLayers(const std::vector<LayerListRow>& rows);

// The names of a source-layer list ("A,B"), blanks around each cut, empty names left out.
std::vector<std::string> splitLayerNames(const std::string& list);

// Renames layer `from` to `to`, or erases layer `name`, with their progress lines; the
// host's status (eKeyNotFound when the layer is missing).
host::ErrorStatus renameLayer(const std::string& from, const std::string& to);
host::ErrorStatus deleteLayer(const std::string& name);

}  // namespace qv::layerconv
