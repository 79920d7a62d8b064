// The dialog pictures of a door or window module: "<id>.bmp" files in a folder of the module's
// name beside it, registered as the module's bitmap resources when it loads.
#pragma once

namespace host::editor {
struct ModuleAppId;
}

void RegisterModulePictures(const host::editor::ModuleAppId& app, const char* folder);
