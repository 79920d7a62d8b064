#include "modify/dialogs/library_pictures.h"

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/module_frame.h"

namespace wallres {

LibraryPictures::LibraryPictures(std::string library) : library_(std::move(library)) {
  // Dialog libraries are loaded by name from the module folder, their pictures beside them.
  if (host::editor::Session::exists())
    if (auto* modules = host::editor::ModuleManager::of(host::editor::Session::current()))
      qv::registerModuleBitmaps({library_, modules->folder() / (library_ + ".so")});
  host::editor::pushResourceModule(library_);
}

LibraryPictures::~LibraryPictures() {
  host::editor::popResourceModule();
  host::editor::resources().removeModule(library_);
}

}  // namespace wallres
