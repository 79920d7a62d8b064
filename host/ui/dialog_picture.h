// A dialog drawn as a picture for a person at the terminal: its title, its controls in order with
// their labels and values, and the pictures (slides, bitmaps, owner-drawn content) in tiles.
#pragma once

#include <filesystem>
#include <string>

#include "host/base/status.h"
#include "host/ui/dialog_view.h"

namespace host::ui {

std::string dialogPictureSvg(const DialogView& dialog);
// The picture as PNG, or as SVG when `file` ends in ".svg"; replaced only once whole.
ErrorStatus writeDialogPicture(const DialogView& dialog, const std::filesystem::path& file);

}  // namespace host::ui
