// The folder of the module file "QUARVENT", found through the loader from one of its own
// functions.
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "legacy/legacy_module.h"

namespace qv::legacy {

namespace {

// Finds a folder and ends it with a slash, so that a file name can be appended directly.
// GetOwnModuleFolder asks the loader which file holds its own code, and ownModuleFolderOf chooses
// between that file's folder and the program's.
std::string withSlash(const std::filesystem::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::filesystem::path programFile() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace

std::string ownModuleFolderOf(const std::filesystem::path& moduleFile,
                              const std::filesystem::path& program) {
  std::string stem = moduleFile.stem().string();
  // Upper-cased for the comparison alone: /opt/a/quarvent.so still gives /opt/a/.
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return withSlash(stem == "QUARVENT" ? moduleFile.parent_path() : program.parent_path());
}

std::string GetOwnModuleFolder() {
  Dl_info info{};
  std::filesystem::path file;
  // When the lookup fails, file stays empty, its stem cannot match and the program's folder is
  // used.
  if (dladdr(reinterpret_cast<void*>(&GetOwnModuleFolder), &info) && info.dli_fname)
    file = info.dli_fname;
  return ownModuleFolderOf(file, programFile());
}

}  // namespace qv::legacy
