#include "runtime/library_pictures.h"

#include <filesystem>
#include <utility>

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/os/module_library.h"
#include "runtime/module_frame.h"

namespace qv {

LibraryPictures::LibraryPictures(std::string name, const void* anyExport) : name_(std::move(name)) {
  const std::filesystem::path file = host::os::fileOfAddress(anyExport);
  if (!file.empty()) registerModuleBitmaps({name_, file});
  host::editor::pushResourceModule(name_);
}

LibraryPictures::~LibraryPictures() {
  host::editor::popResourceModule();
  host::editor::resources().removeModule(name_);
}

}  // namespace qv
