// The host's common dialogs as the modules call them: message boxes, file and folder pickers
// and the colour dialog, all shown by the current presenter.
#pragma once

#include <string>

#include "host/ui/presenter.h"

namespace host::ui {

int messageBox(const std::string& text, const std::string& caption = {}, int flags = MB_OK);
// False when cancelled; `path` holds the choice otherwise.
bool openFileDialog(const std::string& title, const std::string& filter, std::string& path);
bool saveFileDialog(const std::string& title, const std::string& filter, std::string& path);
// Any request; a chosen file name without an extension takes the request's default extension.
bool fileDialog(const FileDialogRequest& request, std::string& path);
bool folderDialog(const std::string& title, std::string& path);
// 1..255, 256 BYLAYER, 0 BYBLOCK (the last two only when allowed); false when cancelled.
bool colorDialog(int initial, bool allowByLayerByBlock, int& color);

// What a box answers when no one answers it: Cancel where it has one, else No, else OK.
int defaultAnswer(int flags);
// Whether a colour dialog may answer `color`.
bool validColorAnswer(int color, bool allowByLayerByBlock);

}  // namespace host::ui
