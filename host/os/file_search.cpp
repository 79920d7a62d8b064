#include "host/os/file_search.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "host/base/program_data.h"
#include "host/os/paths.h"

namespace host::os {

namespace fs = std::filesystem;

std::vector<fs::path> splitFolderList(std::string_view list) {
  std::vector<fs::path> folders;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) folders.emplace_back(toHostPath(list.substr(start, end - start)));
    start = end + 1;
  }
  return folders;
}

std::string withoutRepeatedFolders(std::string_view list) {
  std::vector<std::string> seen;
  std::string out;
  for (const fs::path& folder : splitFolderList(list)) {
    std::string key = folder.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
      key.pop_back();
    for (char& c : key)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(std::move(key));
    if (!out.empty()) out += ';';
    out += folder.string();
  }
  return out;
}

fs::path findFileAlong(std::string_view name, const std::vector<fs::path>& folders) {
  if (name.empty()) return {};
  std::error_code ec;
  auto regularFile = [&ec](const fs::path& found) {
    return !found.empty() && fs::is_regular_file(found, ec) ? found : fs::path();
  };
  const fs::path wanted(toHostPath(name));
  if (wanted.has_parent_path())
    return regularFile(findCaseInsensitive(fs::absolute(wanted, ec).lexically_normal()));
  for (const fs::path& folder : folders)
    if (fs::path found = regularFile(findCaseInsensitive(folder / wanted)); !found.empty())
      return found;
  return {};
}

fs::path programFolder() {
  return host::programFolder();
}

fs::path supportFolder() {
  if (const char* dir = std::getenv("QV_SUPPORT_DIR"); dir && *dir) return dir;
  return host::programDataFolder("Support");
}

fs::path findSupportFile(std::string_view name) {
  if (name.empty()) return {};
  fs::path given = findCaseInsensitive(toHostPath(name));
  if (!given.empty() && fs::is_regular_file(given)) return given;
  fs::path inSupport = findCaseInsensitive(supportFolder() / fileNameOf(name));
  if (!inSupport.empty() && fs::is_regular_file(inSupport)) return inSupport;
  return {};
}

}  // namespace host::os
