// The host's file request of the modules: a file dialog by title, default, extension and the
// request bits, answered by the presenter.
#pragma once

#include <string>
#include <string_view>

namespace host::ui {

enum GetFileBits : int {
  kGetFileSave = 1,            // a new file (the save dialog)
  kGetFileNoTypeIt = 2,        // (kept for callers; the presenter has no type-it button)
  kGetFileAnyExtension = 4,    // any extension may be chosen
  kGetFileDefaultFolder = 16,  // the default names a folder, not a file
};

// RTNORM and the chosen path in `out`; RTCAN when cancelled. Without kGetFileAnyExtension a
// chosen name without an extension gets `extension` ("dwg", no dot).
int getFileD(std::string_view title, std::string_view defaultPath, std::string_view extension,
             int flags, std::string& out);

}  // namespace host::ui
