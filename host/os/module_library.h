// Shared libraries loaded by module name from a folder, and their exports found by name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/base/status.h"

namespace host::os {

// The file of module `name` in `folder`: "<name>.so" or "lib<name>.so", the name matched
// without regard to case; a name given with ".arx", ".dll" or ".so" loses that ending first.
// Empty when there is no such file.
std::filesystem::path findModuleFile(const std::filesystem::path& folder, std::string_view name);

// The file of the loaded library (or program) that holds `address`; empty when none does. A
// library finds the files it ships beside itself so.
std::filesystem::path fileOfAddress(const void* address);

// A loaded shared library; unloaded when destroyed. Its symbols stay private to it, so
// several modules can export the same names (each has its own `acrxEntryPoint`).
class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  ~ModuleLibrary();
  ModuleLibrary(ModuleLibrary&& other) noexcept;
  ModuleLibrary& operator=(ModuleLibrary&& other) noexcept;
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // Loads module `name` from `folder` (see findModuleFile). eFileNotFound when there is no
  // such file, eInvalidInput when the loader refuses it or the file is cut short of its
  // segments (never handed to the loader, which would die of it); `error` then holds the reason.
  ErrorStatus load(const std::filesystem::path& folder, std::string_view name,
                   std::string* error = nullptr);
  // Loads the library at `file`.
  ErrorStatus loadFile(const std::filesystem::path& file, std::string* error = nullptr);
  // Unloads the library; eInvalidInput with the loader's reason when it refuses.
  ErrorStatus unload(std::string* error = nullptr);

  bool isLoaded() const { return handle_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  // The address of the library's own export `name` (not one of a library it depends on);
  // null when it has none.
  void* findExport(const std::string& name) const;

  // Whether `address` (code or data) lies in the library itself, not in one it depends on.
  bool holds(const void* address) const;

  template <class Function>
  Function* findFunction(const std::string& name) const {
    return reinterpret_cast<Function*>(findExport(name));
  }

 private:
  void* handle_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace host::os
