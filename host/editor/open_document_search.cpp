#include "host/editor/open_document_search.h"

#include "host/base/ascii_case.h"
#include "host/editor/document.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace host::editor {

namespace {

// The file a drawing's name reads: a ".dwg" name that is no file is its ".dxf".
std::filesystem::path drawingFileOf(std::filesystem::path path) {
  std::error_code ec;
  if (sameIgnoringAsciiCase(path.extension().string(), ".dwg") &&
      !std::filesystem::exists(path, ec))
    path.replace_extension(".dxf");
  return path;
}

}  // namespace

std::filesystem::path drawingNameOnDisk(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::exists(drawingFileOf(path), ec)) return path;
  if (std::filesystem::path found = os::findInEitherHangulForm(path); !found.empty()) return found;
  if (sameIgnoringAsciiCase(path.extension().string(), ".dwg")) {
    std::filesystem::path dxf = path;
    if (std::filesystem::path found = os::findInEitherHangulForm(dxf.replace_extension(".dxf"));
        !found.empty())
      return found.replace_extension(path.extension());
  }
  return path;
}

Document* findOpenDocument(const Session& session, const std::filesystem::path& path) {
  const std::filesystem::path wanted = drawingFileOf(drawingNameOnDisk(path));
  std::error_code ec;
  const std::filesystem::path written = std::filesystem::weakly_canonical(wanted, ec);
  for (Document* doc : session.documents()) {
    if (doc->path().empty()) continue;
    const std::filesystem::path file = drawingFileOf(doc->path());
    // One file under two names (a link, "..", another spelling of the folder) is one drawing.
    if (std::filesystem::equivalent(file, wanted, ec)) return doc;
    std::error_code other;
    if (!written.empty() && std::filesystem::weakly_canonical(file, other) == written && !other)
      return doc;
  }
  return nullptr;
}

}  // namespace host::editor
