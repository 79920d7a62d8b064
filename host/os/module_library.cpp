// Loading shared libraries with the dynamic loader.
#include "host/os/module_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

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

// A library cut short (a copy that stopped, a full disk) has segments reaching past its end; the
// loader maps them anyway and the first touch of such a page kills the process with SIGBUS, so
// they are measured against the file first. "" when every segment lies inside the file, and for
// what is no library of this machine at all, which the loader refuses with its own reason.
std::string segmentsPastTheEnd(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  ElfW(Ehdr) header{};
  if (ec || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_phentsize != sizeof(ElfW(Phdr)))
    return {};
  const std::uintmax_t tableEnd =
      std::uintmax_t(header.e_phoff) + std::uintmax_t(header.e_phnum) * sizeof(ElfW(Phdr));
  auto cutShort = [&](std::uintmax_t end) {
    return file.string() + ": cut short: its segments reach byte " + std::to_string(end) +
           " of a file of " + std::to_string(size) + " bytes; not loaded";
  };
  if (tableEnd > size) return cutShort(tableEnd);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  in.seekg(std::streamoff(header.e_phoff));
  if (!in.read(reinterpret_cast<char*>(segments.data()),
               std::streamsize(segments.size() * sizeof(ElfW(Phdr)))))
    return cutShort(tableEnd);
  std::uintmax_t needed = 0;
  for (const ElfW(Phdr) & segment : segments)
    if (segment.p_filesz > 0)
      needed = std::max(needed, std::uintmax_t(segment.p_offset) + segment.p_filesz);
  return needed > size ? cutShort(needed) : std::string();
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
  if (std::string problem = segmentsPastTheEnd(absolute); !problem.empty()) {
    if (error) *error = std::move(problem);
    return ErrorStatus::eInvalidInput;
  }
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
