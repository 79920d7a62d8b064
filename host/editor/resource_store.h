// The resources of loaded modules (string tables, dialogs, bitmaps by id) and the module whose
// resources are looked up now.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::editor {

// Resources by module and id. A module registers its own when it is initialised; the module
// manager drops them when the module is unloaded. One store for the process, as a loaded
// library is one per process.
class ResourceStore {
 public:
  static ResourceStore& instance();

  void addString(std::string_view module, int id, std::string text);
  void addDialog(std::string_view module, int id, std::string name);
  void addBitmap(std::string_view module, int id, std::filesystem::path file);
  // Null when the module has no resource of that id.
  const std::string* string(std::string_view module, int id) const;
  const std::string* dialog(std::string_view module, int id) const;
  const std::filesystem::path* bitmap(std::string_view module, int id) const;
  // Every dialog the module registered, by id; empty for a module with none.
  std::map<int, std::string> dialogs(std::string_view module) const;
  // The same in the current resource module.
  const std::string* string(int id) const { return string(currentModule(), id); }
  const std::string* dialog(int id) const { return dialog(currentModule(), id); }
  const std::filesystem::path* bitmap(int id) const { return bitmap(currentModule(), id); }

  // A bitmap of the current module, else of a module whose resources every module shares; null
  // otherwise: another module's bitmap of the same id is never taken for it.
  const std::filesystem::path* findBitmap(int id) const;
  // What findBitmap(id) failing means, in words: "no bitmap 640 in Qv90WallDraw".
  std::string missingBitmap(int id) const;
  // The module's resources are looked up after the current module's, by every module.
  void shareModule(std::string_view module);
  // Raw resources by type number (241 toolbar, ...) and id, found the same way as bitmaps: the
  // current module's, else a shared module's, never another module's.
  void addData(std::string_view module, int type, int id, std::string bytes);
  const std::string* findData(int type, int id) const;

  // Drops every resource of the module.
  void removeModule(std::string_view module);
  bool hasModule(std::string_view module) const;

  // The module whose resources plain ids refer to; "" (the host's own) when none is pushed.
  // pushModule answers a mark that pops that entry wherever it stands, so that a command left
  // pending on its own stack cannot pop its caller's module.
  std::size_t pushModule(std::string module);
  void popModule();
  void popModule(std::size_t mark);
  const std::string& currentModule() const;

 private:
  struct Resources {
    std::map<int, std::string> strings;
    std::map<int, std::string> dialogs;
    std::map<int, std::filesystem::path> bitmaps;
    std::map<std::pair<int, int>, std::string> data;
  };
  const Resources* find(std::string_view module) const;
  Resources& at(std::string_view module);

  // Keyed by the upper-case module name: module names are matched without regard to case.
  std::map<std::string, Resources, std::less<>> modules_;
  std::vector<std::pair<std::size_t, std::string>> current_;
  std::size_t marks_ = 0;
  std::vector<std::string> shared_;
};

// The process's store.
inline ResourceStore& resources() {
  return ResourceStore::instance();
}

// Makes `module` the current resource module until the matching pop.
std::size_t pushResourceModule(std::string module);
void popResourceModule();
const std::string& currentResourceModule();

// Pushes the module for the lifetime of the object.
class ResourceModuleScope {
 public:
  explicit ResourceModuleScope(std::string module) : mark_(pushResourceModule(std::move(module))) {}
  ~ResourceModuleScope() { resources().popModule(mark_); }
  ResourceModuleScope(const ResourceModuleScope&) = delete;
  ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

 private:
  std::size_t mark_;
};

}  // namespace host::editor
