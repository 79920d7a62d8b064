#include "host/editor/file_search.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "host/base/ascii_case.h"
#include "host/editor/session.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace host::editor {

namespace fs = std::filesystem;

std::vector<fs::path> supportPathFolders(Session& session) {
  std::vector<fs::path> folders =
      os::splitFolderList(session.sysvars().getString(nullptr, "ACADPREFIX"));
  if (const char* support = std::getenv("QV_SUPPORT_DIR"); support && *support) {
    fs::path folder(support);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  return folders;
}

fs::path findAliasFile(Session& session, std::string_view name) {
  std::vector<fs::path> folders = supportPathFolders(session);
  folders.push_back(os::supportFolder());
  for (const fs::path& folder : folders) {
    fs::path file = os::findCaseInsensitive(folder / std::string(name));
    std::error_code ec;
    if (!file.empty() && fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::vector<fs::path> fileSearchFolders(Session& session) {
  std::error_code ec;
  std::vector<fs::path> folders{fs::current_path(ec)};
  if (const Document* doc = session.currentDocument(); doc && !doc->path().empty())
    folders.push_back(doc->path().parent_path());
  for (fs::path& folder : supportPathFolders(session))
    folders.push_back(std::move(folder));
  if (fs::path program = os::programFolder(); !program.empty()) folders.push_back(program);
  return folders;
}

fs::path findFile(std::string_view name) {
  if (!Session::exists()) return os::findFileAlong(name, {});
  return os::findFileAlong(name, fileSearchFolders(Session::current()));
}

namespace {

std::string asDxfName(std::string_view path) {
  std::string ext = upperAscii(os::fileExtension(path));
  std::string text(path);
  if (ext == ".DWG") return text.substr(0, text.size() - 4) + ".dxf";
  if (ext.empty()) return text + ".dxf";
  return text;
}

}  // namespace

fs::path findDrawingFile(std::string_view path) {
  return findFile(asDxfName(path));
}

}  // namespace host::editor
