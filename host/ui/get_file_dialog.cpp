/*
 * Turns a title, default path, extension and request bits into one request for the current
 * presenter, then completes the name that comes back. `out` is written only once the presenter
 * accepts, so a cancel leaves the caller's string as it was.
 */
#include "host/ui/get_file_dialog.h"

#include "host/base/status.h"
#include "host/os/paths.h"
#include "host/ui/presenter.h"

namespace host::ui {

int getFileD(std::string_view title, std::string_view defaultPath, std::string_view extension,
             int flags, std::string& out) {
  FileDialogRequest request;
  request.save = (flags & kGetFileSave) != 0;
  request.title = std::string(title);
  request.initialPath = std::string(defaultPath);
  std::string ext(extension);
  // One leading dot is dropped, so ".dwg" and "dwg" both give the filter "*.dwg|*.dwg".
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (!ext.empty()) request.filter = "*." + ext + "|*." + ext;
  if (flags & kGetFileAnyExtension)
    request.filter += std::string(request.filter.empty() ? "" : "|") + "All (*.*)|*.*";
  std::string path;
  if (!currentPresenter().fileDialog(request, path)) return RTCAN;
  if (!(flags & kGetFileAnyExtension) && !ext.empty() && os::fileExtension(path).empty())
    path += "." + ext;
  out = path;
  return RTNORM;
}

}  // namespace host::ui
