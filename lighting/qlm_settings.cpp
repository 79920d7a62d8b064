// The lists, settings file and symbol folder of the lighting dialog library.
#include "lighting/qlm_settings.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/install_record.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"

namespace qv::lumark {

namespace {

std::string installFolder() {
  const std::string location = QVReg().GetLocation();
  return location.empty() ? std::string() : installFolderFromLocation(location);
}

bool endsInSeparator(const std::string& path) {
  return !path.empty() && host::os::isPathSeparator(path.back());
}

// The path with one separator at its end when `folder` had one.
std::string likeFolder(std::string path, bool folder) {
  if (folder && !endsInSeparator(path)) path += '/';
  return path;
}

}  // namespace

std::string storedPath(const std::string& path) {
  const std::string install = installFolder();
  if (install.empty() || path.empty()) return path;
  const std::filesystem::path full =
      std::filesystem::path(host::os::toHostPath(path)).lexically_normal();
  const std::filesystem::path relative =
      full.lexically_relative(std::filesystem::path(install).lexically_normal());
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return path;
  std::string text = relative.generic_string();
  while (text.size() > 1 && text.ends_with("/."))
    text.erase(text.size() - 2);
  if (text.ends_with('/')) text.pop_back();
  return likeFolder(text.empty() ? "." : text, endsInSeparator(path));
}

std::string pathFromStored(const std::string& stored, const std::string& key) {
  const std::string install = installFolder();
  if (stored.empty() || install.empty()) return stored;
  const std::string hostPath = host::os::toHostPath(host::os::withoutDriveLetter(stored));
  const bool folder = endsInSeparator(stored);
  if (!hostPath.starts_with('/')) {
    const std::string full =
        hostPath == "." || hostPath == "./" ? install : host::os::joinPath(install, hostPath);
    return likeFolder(full, folder);
  }
  if (!host::os::findCaseInsensitive(host::os::toHostPath(stored)).empty()) return stored;
  // The longest end of the path this install has: "Libr/Light" of "/old/install/Libr/Light".
  std::vector<std::filesystem::path> parts;
  for (const std::filesystem::path& part : std::filesystem::path(hostPath))
    if (!part.empty() && part != "/") parts.push_back(part);
  for (std::size_t first = 0; first < parts.size(); ++first) {
    std::filesystem::path tail;
    for (std::size_t i = first; i < parts.size(); ++i)
      tail /= parts[i];
    const std::filesystem::path found =
        host::os::findCaseInsensitive(std::filesystem::path(install) / tail);
    if (found.empty()) continue;
    const std::string moved = likeFolder(found.string(), folder);
    print("\nLUMARK.INI의 " + key + " " + stored + "이(가) 없어서 이 설치 폴더의 " + moved +
          "을(를) 씁니다.");
    return moved;
  }
  return stored;
}

void readStoredPath(const IniSettingsFile& file, const std::string& key, std::string& out) {
  file.read("LIGHT SYMBOL DIALOG", key, out, "");
  out = pathFromStored(out, key);
}

std::vector<LayerEntry>& layerList() {
  static std::vector<LayerEntry> layers;
  return layers;
}

std::vector<std::string>& styleList() {
  static std::vector<std::string> styles;
  return styles;
}

const LayerEntry* findLayer(const std::string& name) {
  for (const LayerEntry& entry : layerList())
    if (host::sameIgnoringAsciiCase(entry.name, name)) return &entry;
  return nullptr;
}

std::filesystem::path lumarkIni() {
  const std::string install = installFolder();
  if (install.empty()) return {};
  return infoDataFilePath(install, "LUMARK.INI");
}

void printNotes(const IniSettingsFile& file) {
  for (const std::string& note : file.notes())
    print("\n" + note);
}

void saveSettings(IniSettingsFile& file) {
  if (!file.save()) reportWriteFailure(file.failure());
}

std::string defaultWorkFolder() {
  const std::string install = installFolder();
  return install.empty() ? std::string() : host::os::joinPath(install, "Libr/Light");
}

std::string workFolderSetting() {
  std::string folder;
  const std::filesystem::path ini = lumarkIni();
  if (!ini.empty()) readStoredPath(IniSettingsFile(ini), "WORKPATH", folder);
  if (folder.empty()) folder = defaultWorkFolder();
  sayIfMissing(folder);
  return folder;
}

void sayIfMissing(const std::string& workFolder) {
  std::error_code ec;
  if (workFolder.empty() ||
      std::filesystem::is_directory(host::os::findCaseInsensitive(host::os::toHostPath(workFolder)),
                                    ec))
    return;
  print("\nLUMARK.INI의 WORKPATH " + workFolder + "이(가) 없어서 심볼이 하나도 없습니다.");
}

bool isSymbolDrawingName(const std::string& file) {
  const std::string ext = host::os::fileExtension(file);
  return host::sameIgnoringAsciiCase(ext, ".dwg") || host::sameIgnoringAsciiCase(ext, ".dxf");
}

std::vector<std::string> listSymbolDrawings(const std::string& folder) {
  std::vector<std::string> out;
  if (folder.empty()) return out;
  const std::string hostFolder = host::os::toHostPath(folder);
  std::vector<host::os::FolderEntry> dwg, dxf;
  host::os::listFolder(hostFolder, "*.dwg", dwg, host::os::FolderListing::filesOnly);
  host::os::listFolder(hostFolder, "*.dxf", dxf, host::os::FolderListing::filesOnly);
  std::vector<std::string> titles;
  for (const auto* entries : {&dwg, &dxf})
    for (const host::os::FolderEntry& e : *entries) {
      const std::string title = host::os::fileTitle(e.name);
      if (std::any_of(titles.begin(), titles.end(),
                      [&](const std::string& t) { return host::sameIgnoringAsciiCase(t, title); }))
        continue;
      titles.push_back(title);
      out.push_back(host::os::joinPath(hostFolder, e.name));
    }
  return out;
}

std::string findSymbolDrawing(const std::string& folder, const std::string& symbol) {
  if (folder.empty() || symbol.empty()) return {};
  const std::string hostFolder = host::os::toHostPath(folder);
  for (const char* ext : {".dwg", ".dxf"}) {
    const std::filesystem::path found = host::os::findCaseInsensitive(
        std::filesystem::path(host::os::joinPath(hostFolder, symbol + ext)));
    std::error_code ec;
    if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found.string();
  }
  return {};
}

bool createFolderPath(const std::string& folder) {
  const std::filesystem::path path = host::os::resolveCaseInsensitive(host::os::toHostPath(folder));
  std::filesystem::path sofar;
  for (const std::filesystem::path& part : path) {
    sofar /= part;
    std::error_code ec;
    if (std::filesystem::is_directory(sofar, ec)) continue;
    if (!std::filesystem::create_directory(sofar, ec) && !std::filesystem::is_directory(sofar, ec))
      return false;
  }
  return true;
}

}  // namespace qv::lumark
