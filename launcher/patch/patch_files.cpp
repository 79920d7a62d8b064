#include "launcher/patch/patch_files.h"

#include <filesystem>

#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace qv::patch {

namespace fs = std::filesystem;

namespace {

std::string& mediumFolder() {
  static std::string folder;
  return folder;
}

std::string withSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string GetExeFolder() {
  if (!mediumFolder().empty()) return withSeparator(mediumFolder());
  return withSeparator(host::os::programFolder().string());
}

void setPatchMedium(const std::string& folder) {
  std::error_code ec;
  mediumFolder() = folder.empty() ? std::string() : fs::absolute(folder, ec).string();
}

std::string patchTargetFolder(const std::string& location) {
  std::string folder = host::os::toHostPath(location);
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  const fs::path path(folder);
  if (folder.empty() || !path.is_absolute() || path == path.root_path()) return {};
  for (const fs::path& part : path.relative_path())
    if (part == "." || part == "..") return {};
  return folder;
}

void CountTreeKB(const std::string& folder, std::uint64_t& total) {
  std::error_code ec;
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->symlink_status(kind).type() != fs::file_type::regular) continue;
    const std::uintmax_t size = it->file_size(kind);
    if (!kind) total += size / 1024;
  }
}

void MakeDirs(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(fs::path(folder), ec);
}

host::os::CopyReport CopyTree(const std::string& source, const std::string& target,
                              host::os::CopyControl& control,
                              const std::function<void(std::uint64_t kilobytes)>& fileDone) {
  host::os::CopyOptions options;
  options.blockBytes = 1024 * 1024;
  return host::os::copyTree(source, target, options, &control,
                            [&](const host::os::CopyProgress& p) {
                              if (p.fileBytesDone == p.fileBytesTotal && fileDone)
                                fileDone(p.fileBytesTotal / 1024);
                            });
}

}  // namespace qv::patch
