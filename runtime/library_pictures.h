// Pictures made the current resources for one call: a dialog library's, loaded by name for the
// call (registered from the library's folder, dropped afterwards), or a module's own.
#pragma once

#include <string>

#include "host/editor/resource_store.h"

namespace qv {

class LibraryPictures {
 public:
  // `name` is the library's module name, `anyExport` the address of one of its functions.
  LibraryPictures(std::string name, const void* anyExport);
  // The library of that name in the session's module folder.
  explicit LibraryPictures(std::string name);
  ~LibraryPictures();
  LibraryPictures(const LibraryPictures&) = delete;
  LibraryPictures& operator=(const LibraryPictures&) = delete;

 private:
  std::string name_;
};

// The running module's own pictures, registered at its load, current for the scope's life; the
// previous resources after it.
class ModulePictures {
 public:
  ModulePictures();

 private:
  host::editor::ResourceModuleScope scope_;
};

}  // namespace qv
