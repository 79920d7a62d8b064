// Loading shared libraries with the dynamic loader.
#include "host/os/module_library.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace host::os {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view withoutModuleExtension(std::string_view name) {
  for (std::string_view ext : {".arx", ".dll", ".so"}) {
    if (name.size() > ext.size() && lower(name.substr(name.size() - ext.size())) == ext)
      return name.substr(0, name.size() - ext.size());
  }
  return name;
}

std::string loaderError() {
  const char* text = dlerror();
  return text ? text : "unknown loader error";
}

}  // namespace

std::filesystem::path findModuleFile(const std::filesystem::path& folder, std::string_view name) {
  std::string_view stem = withoutModuleExtension(name);
  if (stem.empty()) return {};
  const std::array<std::string, 2> wanted = {std::string(stem) + ".so",
                                             "lib" + std::string(stem) + ".so"};
  // An exact match wins over one that differs in case.
  for (const std::string& file : wanted) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
  }
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return {};
  std::filesystem::path found;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string file = lower(it->path().filename().string());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (file != lower(wanted[i]) || !it->is_regular_file(ec)) continue;
      // Prefer "<name>.so" over "lib<name>.so"; among equals the first in name order.
      if (found.empty() || i == 0 || it->path() < found) found = it->path();
    }
  }
  return found;
}

ModuleLibrary::~ModuleLibrary() {
  unload();
}

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle_(other.handle_), file_(std::move(other.file_)) {
  other.handle_ = nullptr;
}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
  if (this != &other) {
    unload();
    handle_ = other.handle_;
    file_ = std::move(other.file_);
    other.handle_ = nullptr;
  }
  return *this;
}

ErrorStatus ModuleLibrary::load(const std::filesystem::path& folder, std::string_view name,
                                std::string* error) {
  std::filesystem::path file = findModuleFile(folder, name);
  if (file.empty()) {
    if (error) *error = "no module \"" + std::string(name) + "\" in " + folder.string();
    return ErrorStatus::eFileNotFound;
  }
  return loadFile(file, error);
}

ErrorStatus ModuleLibrary::loadFile(const std::filesystem::path& file, std::string* error) {
  if (ErrorStatus es = unload(error); es != ErrorStatus::eOk) return es;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = file.string() + ": no such file";
    return ErrorStatus::eFileNotFound;
  }
  // A path with a slash keeps the loader from searching its own folders.
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec) absolute = file;
  dlerror();
  handle_ = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    if (error) *error = loaderError();
    return ErrorStatus::eInvalidInput;
  }
  file_ = absolute;
  return ErrorStatus::eOk;
}

ErrorStatus ModuleLibrary::unload(std::string* error) {
  if (!handle_) return ErrorStatus::eOk;
  void* handle = handle_;
  handle_ = nullptr;
  file_.clear();
  dlerror();
  if (dlclose(handle) != 0) {
    if (error) *error = loaderError();
    return ErrorStatus::eInvalidInput;
  }
  return ErrorStatus::eOk;
}

void* ModuleLibrary::findExport(const std::string& name) const {
  if (!handle_ || name.empty()) return nullptr;
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  if (!address) return nullptr;
  // dlsym also searches the libraries this one depends on; keep only its own exports.
  link_map* own = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 || !own) return nullptr;
  Dl_info info{};
  link_map* holder = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0)
    return nullptr;
  return holder == own ? address : nullptr;
}

bool ModuleLibrary::holds(const void* address) const {
  if (!handle_ || !address) return false;
  link_map* own = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 || !own) return false;
  Dl_info info{};
  link_map* holder = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0)
    return false;
  return holder == own;
}

std::filesystem::path fileOfAddress(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return {};
  return std::filesystem::path(info.dli_fname);
}

}  // namespace host::os
