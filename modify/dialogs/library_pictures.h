// A dialog library's pictures for one call: "<id>.bmp" in the folder of the library's name in
// the session's module folder, registered and made the current resources until the call ends.
#pragma once

#include <string>

namespace wallres {

class LibraryPictures {
 public:
  explicit LibraryPictures(std::string library);
  ~LibraryPictures();
  LibraryPictures(const LibraryPictures&) = delete;
  LibraryPictures& operator=(const LibraryPictures&) = delete;

 private:
  std::string library_;
};

}  // namespace wallres
