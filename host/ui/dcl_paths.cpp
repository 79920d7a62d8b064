// Finding DCL, slide and slide-library files by name without regard to case.
#include "host/ui/dcl_paths.h"

#include <cctype>
#include <system_error>

#include "host/base/ascii_case.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"

namespace host::ui {

std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
  std::error_code ec;
  std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
  // The name as written is tried first, which saves reading the folder and prefers the exact
  // spelling where several differ only in case.
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  // With `ec` passed, a missing or unreadable folder counts as "not found" instead of throwing.
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    // A folder that happens to have the wanted name is passed over.
    if (sameIgnoringAsciiCase(entry.path().filename().string(), name) && entry.is_regular_file(ec))
      return entry.path();
  }
  return std::nullopt;
}

// Folder order outranks spelling: "MENU.DCL" in the first folder wins over an exact "menu.dcl" in
// the second.
std::optional<std::filesystem::path> findFileInFolders(
    const std::vector<std::filesystem::path>& folders, std::string_view name) {
  for (const auto& folder : folders) {
    if (auto found = findFileNoCase(folder, name)) return found;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> supportPathFolders() {
  if (!editor::Session::exists()) return {};
  return editor::supportPathFolders(editor::Session::current());
}

}  // namespace host::ui
