/*
 * Maps between a drawing's path and the path of its autosave file, and finds a free name for an
 * autosave that is set aside, purely by rewriting names except for one look at the disk for names
 * already taken.
 */
#include "host/editor/autosave_file.h"

#include <string>

#include "host/base/ascii_case.h"
#include "host/os/paths.h"

namespace host::editor {

namespace {

constexpr const char* kExtension = ".sv$";
constexpr const char* kOlder = ".older";

// "plan" for "plan.older" and "plan.older-2"; the stem itself otherwise.
std::string withoutOlder(const std::string& stem) {
  // The last ".older" counts, and one at position 0 is kept, since cutting there would leave an
  // empty name.
  const std::size_t at = stem.rfind(kOlder);
  if (at == std::string::npos || at == 0) return stem;
  const std::string rest = stem.substr(at + std::string(kOlder).size());
  // For "plan.older-2" the rest is "-2", a dash and digits, so "plan" remains; "plan.older-b" is
  // kept whole.
  if (!rest.empty() && (rest[0] != '-' || rest.size() == 1 ||
                        rest.find_first_not_of("0123456789", 1) != std::string::npos))
    return stem;
  return stem.substr(0, at);
}

}  // namespace

std::filesystem::path autosaveFileOf(const std::filesystem::path& drawing) {
  return std::filesystem::path(drawing).replace_extension(kExtension);
}

bool isAutosaveFile(const std::filesystem::path& file) {
  return sameIgnoringAsciiCase(file.extension().string(), kExtension);
}

std::filesystem::path drawingOfAutosave(const std::filesystem::path& autosave) {
  return autosave.parent_path() / (withoutOlder(autosave.stem().string()) + ".dxf");
}

std::filesystem::path olderAutosaveName(const std::filesystem::path& autosave) {
  // Stripping first keeps a second setting aside from making "plan.older.older".
  const std::string stem = withoutOlder(autosave.stem().string());
  for (int n = 1;; ++n) {
    const std::filesystem::path aside =
        autosave.parent_path() /
        (stem + kOlder + (n == 1 ? "" : "-" + std::to_string(n)) + kExtension);
    if (os::findCaseInsensitive(aside).empty()) return aside;
  }
}

}  // namespace host::editor
