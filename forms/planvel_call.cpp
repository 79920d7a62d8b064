/*
 * Runs the form picker out of a library that is loaded for a single call, and finds the folder it
 * opens in when no form is named.
 */
#include "forms/planvel_call.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "host/os/module_library.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"

namespace qv::forms {

bool pickFormWithPlanvel(const std::string& folder, const std::string& start, std::string& chosen) {
  namespace ui = host::ui;
  host::os::ModuleLibrary library;
  if (library.load(host::os::toHostPath(folder), kPlanvelFile) != host::ErrorStatus::eOk) {
    ui::messageBox("QvPlanvel.Dll 파일을 열지 못했습니다", {}, ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  auto* call = library.findFunction<CallPlanvelDlgFunction>(kPlanvelExport);
  if (!call) {
    library.unload();
    ui::messageBox("QvPlanvel.Dll 파일이 손상 되었습니다", {}, ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  // Zero-filled, so the text is terminated even if the picker writes nothing. The buffer belongs
  // to this side, so the path can still be read after the unload.
  std::vector<char> result(kPlanvelResultSize, '\0');
  const int picked = call(start.c_str(), result.data());
  library.unload();
  // `chosen` keeps its old value unless the answer is exactly 1.
  if (picked != 1) return false;
  chosen = result.data();
  return true;
}

std::string formLibraryFolder(const std::string& installFolder) {
  if (installFolder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path forms = host::os::findCaseInsensitive(
      std::filesystem::path(host::os::toHostPath(installFolder)) / "Libr" / "FORM");
  // With `ec` an unreadable folder counts as none instead of throwing.
  if (forms.empty() || !std::filesystem::is_directory(forms, ec)) return {};
  return forms.string() + "/";
}

}  // namespace qv::forms
