#include "host/editor/open_document_search.h"

#include "host/base/ascii_case.h"
#include "host/editor/document.h"
#include "host/editor/session.h"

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

Document* findOpenDocument(const Session& session, const std::filesystem::path& path) {
  const std::filesystem::path wanted = drawingFileOf(path);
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
