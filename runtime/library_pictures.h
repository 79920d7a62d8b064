// The pictures of a dialog library loaded by name for one call: registered from the library's
// folder and made the current resources while its dialog runs, dropped afterwards.
#pragma once

#include <string>

namespace qv {

class LibraryPictures {
 public:
  // `name` is the library's module name, `anyExport` the address of one of its functions.
  LibraryPictures(std::string name, const void* anyExport);
  ~LibraryPictures();
  LibraryPictures(const LibraryPictures&) = delete;
  LibraryPictures& operator=(const LibraryPictures&) = delete;

 private:
  std::string name_;
};

}  // namespace qv
