// The common dialogs, forwarded to the current presenter.
#include "host/ui/host_dialogs.h"

#include <filesystem>

namespace host::ui {
namespace {

// `path` goes in as the starting path and is replaced only when the presenter accepts; a cancel
// leaves it alone.
bool fileRequest(bool save, bool folder, const std::string& title, const std::string& filter,
                 std::string& path) {
  FileDialogRequest r;
  r.save = save;
  r.folder = folder;
  r.title = title;
  r.filter = filter;
  r.initialPath = path;
  std::string chosen;
  if (!currentPresenter().fileDialog(r, chosen)) return false;
  path = chosen;
  return true;
}

}  // namespace

int messageBox(const std::string& text, const std::string& caption, int flags) {
  return currentPresenter().messageBox(text, caption, flags);
}

bool openFileDialog(const std::string& title, const std::string& filter, std::string& path) {
  return fileRequest(false, false, title, filter, path);
}

bool saveFileDialog(const std::string& title, const std::string& filter, std::string& path) {
  return fileRequest(true, false, title, filter, path);
}

bool fileDialog(const FileDialogRequest& request, std::string& path) {
  std::string chosen;
  if (!currentPresenter().fileDialog(request, chosen)) return false;
  // The default extension is expected without a dot, since one is added here: "plan" with "dwg"
  // becomes "plan.dwg". A path ending in a separator has no file name and stays as it is.
  const std::filesystem::path name(chosen);
  if (!request.folder && !request.defaultExtension.empty() && name.has_filename() &&
      !name.has_extension())
    chosen += "." + request.defaultExtension;
  path = chosen;
  return true;
}

bool folderDialog(const std::string& title, std::string& path) {
  return fileRequest(false, true, title, {}, path);
}

bool colorDialog(int initial, bool allowByLayerByBlock, int& color) {
  // Seeded with `initial`, so a presenter that accepts without setting a colour answers with the
  // starting one.
  int chosen = initial;
  if (!currentPresenter().colorDialog(initial, allowByLayerByBlock, chosen)) return false;
  // An answer out of range counts as a cancel: 256 when ByLayer isn't allowed returns false and
  // leaves `color` unchanged.
  if (!validColorAnswer(chosen, allowByLayerByBlock)) return false;
  color = chosen;
  return true;
}

// 0 and 256 depend on the flag; values such as -1 or 257 fail either way.
bool validColorAnswer(int color, bool allowByLayerByBlock) {
  if (color >= 1 && color <= 255) return true;
  return allowByLayerByBlock && (color == 0 || color == 256);
}

}  // namespace host::ui
