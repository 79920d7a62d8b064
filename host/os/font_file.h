// The font file the system gives for a family name, and the file Windows keeps a face in.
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

// The name of the file Windows keeps a face in ("굴림" -> "gulim.ttc", "Arial" -> "arial.ttf"),
// as drawings record a TrueType face for other programs: the system faces' own files, else the
// face's name with ".ttf" (never a substitute's file, which holds another face); empty for none.
std::string fontFileNameOfFace(std::string_view face);

}  // namespace host::os
