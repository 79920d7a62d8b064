/*
 * Appends the install's Lisp folder to ACADPREFIX. It returns with no change when there is no
 * session, no known location, or a support path folder equal to it.
 */
#include "detail/lisp_support_path.h"

#include <filesystem>
#include <string>

#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dcl_paths.h"
#include "runtime/quarvent_location.h"

namespace qv::detail {

void PutLispFolderOnSupportPath() {
  if (!host::editor::Session::exists()) return;
  const std::string location = qv::GetQuarventLocation(qv::kRoleLisp);
  if (location.empty()) return;
  const std::filesystem::path lisp = host::os::toHostPath(location);
  for (const std::filesystem::path& folder : host::ui::supportPathFolders())
    if (folder == lisp) return;
  host::editor::SysVars& vars = host::editor::Session::current().sysvars();
  std::string path = vars.getString(nullptr, "ACADPREFIX");
  // An empty path gets no leading separator, and one that ends in ';' gets no second.
  if (!path.empty() && path.back() != ';') path += ';';
  vars.set(nullptr, "ACADPREFIX", host::db::TypedValue(host::editor::RTSTR, path + lisp.string()),
           true);
}

}  // namespace qv::detail
