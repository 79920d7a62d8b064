#include "host/base/program_data.h"

#include <cstdlib>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

fs::path programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path programDataFolder(std::string_view name) {
  const fs::path program = programFolder();
  std::error_code ec;
  if (!program.empty() && fs::is_directory(program / name, ec)) return program / name;
  if (const char* source = std::getenv("QV_SOURCE_DIR"); source && *source)
    return fs::path(source) / "data" / name;
  return program / name;
}

}  // namespace host
