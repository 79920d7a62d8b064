/*
 * Pushes a module's name as the host's current resource module and undoes that on destruction. The
 * push happens even when no pictures were registered, because the destructor pops in every case.
 * The pop names no module, so these scopes must end in the reverse order of their construction.
 */
#include "runtime/library_pictures.h"

#include <filesystem>
#include <utility>

#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "host/os/module_library.h"
#include "runtime/module_frame.h"

namespace qv {

LibraryPictures::LibraryPictures(std::string name, const void* anyExport) : name_(std::move(name)) {
  const std::filesystem::path file = host::os::fileOfAddress(anyExport);
  if (!file.empty()) registerModuleBitmaps({name_, file});
  host::editor::pushResourceModule(name_);
}

LibraryPictures::LibraryPictures(std::string name) : name_(std::move(name)) {
  // Dialog libraries are loaded by name from the module folder, their pictures beside them.
  if (host::editor::Session::exists())
    if (auto* modules = host::editor::ModuleManager::of(host::editor::Session::current()))
      registerModuleBitmaps({name_, modules->folder() / (name_ + ".so")});
  host::editor::pushResourceModule(name_);
}

LibraryPictures::~LibraryPictures() {
  // Popped first, so that the name is no longer current when its pictures are dropped.
  host::editor::popResourceModule();
  host::editor::resources().removeModule(name_);
}

ModulePictures::ModulePictures() : scope_(moduleName()) {}

}  // namespace qv
