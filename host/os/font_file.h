// The font file the system gives for a family name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::os {

struct FontFile {
  std::string path;
  int index = 0;  // the face's index within a collection file
};

// The file of the face the system's font matching chooses for `family` (a substitute when the
// family itself is missing); nothing when no font can be found.
std::optional<FontFile> fontFileOfFamily(std::string_view family);

}  // namespace host::os
