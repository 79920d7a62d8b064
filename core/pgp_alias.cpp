// The product's command aliases: the section ";[QUARVENT]" of the host's alias file.
#include <strings.h>

#include <cstring>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/product_version.h"
#include "core/version_module.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/module_frame.h"

namespace {

namespace fs = std::filesystem;

// The alias file of the product type: beside the version module, else in the install folder's
// Support folder (where the host keeps its own support files).
fs::path aliasFile(const QVReg& record) {
  const char* name = record.type == 1 ? "ACAD.PGP" : record.type == 2 ? "ACLT.PGP" : "";
  std::vector<fs::path> folders;
  if (auto* modules = host::editor::ModuleManager::of(host::editor::Session::current())) {
    fs::path own = modules->fileOf(qv::moduleName());
    if (!own.empty()) folders.push_back(own.parent_path());
  }
  folders.push_back(fs::path(qv::installFolderFromLocation(record.GetLocation())) / "Support");
  for (const fs::path& folder : folders)
    if (fs::path found = host::os::findCaseInsensitive(folder / name); !found.empty()) return found;
  return folders.front() / name;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  for (char c : line) {
    if (std::strchr(", \t\r\n", c)) {
      if (!field.empty()) out.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) out.push_back(std::move(field));
  return out;
}

}  // namespace

std::optional<std::string> pgpAliasCommand(std::istream& in, const std::string& alias) {
  bool inProduct = false;
  std::string raw;
  while (std::getline(in, raw)) {
    if (raw.size() > 1999) raw.resize(1999);
    std::string line;
    if (!host::os::cp949ToUtf8(raw, line)) line = raw;
    if (line.rfind(";[", 0) == 0) {
      if (auto close = line.find(']', 2); close != std::string::npos)
        inProduct = strcasecmp(line.substr(2, close - 2).c_str(), "QUARVENT") == 0;
      continue;
    }
    if (!inProduct || line.rfind(';', 0) == 0) continue;
    const std::vector<std::string> f = fields(line);
    if (f.size() < 2 || f[1].front() != '*') continue;
    if (strcasecmp(f[0].c_str(), alias.c_str()) == 0) return f[1].substr(1);
  }
  return std::nullopt;
}

bool ResolvePgpAlias(std::string& name) {
  QVReg record(qv::moduleProductVersion());
  if (!record.IsFound()) {
    host::editor::Session::current().print("\nType 정보를 가져오는 데 실패하였습니다.");
    return false;
  }
  const fs::path file = aliasFile(record);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    host::ui::messageBox("PGP 파일을 열지 못했습니다.\n" + file.string(), {},
                         host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  if (std::optional<std::string> command = pgpAliasCommand(in, name)) name = std::move(*command);
  return true;
}
