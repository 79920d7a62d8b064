// A folder of its own for a fuzz target's files: made at the first use, removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix)
      : path_((std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string()) {
    if (!mkdtemp(path_.data())) std::abort();
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The process's scratch folder, named after the prefix of its first use.
inline const std::string& scratchFolder(const std::string& prefix) {
  static const ScratchFolder folder(prefix);
  return folder.path();
}

}  // namespace fuzz
