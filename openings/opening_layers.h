// The layer set-up of the door and window modules. The 9.5 builds read the layer assignment
// table of the Info folder (setlayer); the older builds read "Default.lah" directly in the
// install folder of the install record and report a missing table with their own message.
#pragma once

#include <string>

namespace qv::openings {

enum class OpeningLayerTable { kInfoFolder, kInstallFolder };

// Chosen by the module's entry at load; the Info folder's table until then.
void setOpeningLayerTable(OpeningLayerTable table, std::string openFailedMessage = {});
OpeningLayerTable currentOpeningLayerTable();

// The layer of `code` (any case) created when the drawing lacks it and made current, its name
// to `layerName`, as setlayer does. False, `layerName` unchanged, when the table cannot be read;
// an older build without an install record says so and reads nothing.
bool openingSetLayer(const char* code, std::string* layerName = nullptr);
// openingSetLayer's layer name: "" when the table cannot be read.
std::string openingLayer(const char* code);

}  // namespace qv::openings
