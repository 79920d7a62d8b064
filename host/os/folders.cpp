// Folder creation, rename and recursive deletion.
#include "host/os/folders.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace host::os {

namespace fs = std::filesystem;

bool createFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::create_directory(folder, ec) && !ec;
}

bool renameFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(from, ec))) return false;
  // rename(2) would replace an empty folder of the new name.
  if (fs::exists(fs::symlink_status(to, ec))) return false;
  fs::rename(from, to, ec);
  return !ec;
}

namespace {

bool readOnly(const fs::file_status& status) {
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

bool deleteFolderTree(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status self = fs::symlink_status(folder, ec);
  if (ec || !fs::is_directory(self)) return false;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  if (ec) return false;
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    const fs::file_status status = fs::symlink_status(entry, ec);
    if (ec) return false;
    if (fs::is_directory(status)) {
      if (!deleteFolderTree(entry)) return false;
      continue;
    }
    if (fs::is_regular_file(status) && readOnly(status)) return false;
    if (!fs::remove(entry, ec) || ec) return false;
  }
  return fs::remove(folder, ec) && !ec;
}

}  // namespace host::os
