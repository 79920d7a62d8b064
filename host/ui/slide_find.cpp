// Finding a slide in a slide file or a slide library by the name a module gives.
#include "host/ui/slide_find.h"

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/ui/dcl_paths.h"

namespace host::ui {

namespace {

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         sameIgnoringAsciiCase(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace

ErrorStatus findSlide(std::string_view reference, const std::vector<std::filesystem::path>& folders,
                      Slide& out) {
  std::size_t open = reference.find('(');
  if (open != std::string_view::npos && !reference.empty() && reference.back() == ')') {
    std::string library(reference.substr(0, open));
    std::string_view name = reference.substr(open + 1, reference.size() - open - 2);
    if (!endsWithNoCase(library, ".slb")) library += ".slb";
    std::optional<std::filesystem::path> path = findFileInFolders(folders, library);
    if (!path) return ErrorStatus::eFileNotFound;
    std::string text;
    if (ErrorStatus s = os::readWholeFile(*path, text); !ok(s)) return s;
    std::vector<Slide> slides;
    SlideError error;
    if (!readSlideLibrary(text, slides, error)) return ErrorStatus::eInvalidInput;
    for (Slide& s : slides) {
      if (sameIgnoringAsciiCase(s.name, name)) {
        out = std::move(s);
        return ErrorStatus::eOk;
      }
    }
    return ErrorStatus::eFileNotFound;
  }
  std::string file(reference);
  if (!endsWithNoCase(file, ".sld")) file += ".sld";
  std::optional<std::filesystem::path> path = findFileInFolders(folders, file);
  if (!path) return ErrorStatus::eFileNotFound;
  std::string text;
  if (ErrorStatus s = os::readWholeFile(*path, text); !ok(s)) return s;
  SlideError error;
  if (!readSlide(text, out, error)) return ErrorStatus::eInvalidInput;
  out.name = path->stem().string();
  return ErrorStatus::eOk;
}

}  // namespace host::ui
