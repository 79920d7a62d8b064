// The product's command aliases: the section ";[QUARVENT]" of the host's alias file.
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/product_version.h"
#include "core/version_module.h"
#include "host/editor/command_aliases.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"

namespace qv::core {

namespace {

namespace fs = std::filesystem;

// The alias file of the product type where the host reads its own aliases: the first along
// the support path, so that an alias the product's alias editor adds there is the one the host
// runs at Command:. The bare name when there is none.
fs::path aliasFile(const QVReg& record) {
  const char* name = record.type == 1 ? "ACAD.PGP" : record.type == 2 ? "ACLT.PGP" : "";
  fs::path found = host::editor::findAliasFile(host::editor::Session::current(), name);
  return found.empty() ? fs::path(name) : found;
}

}  // namespace

std::optional<std::string> pgpAliasCommand(std::istream& in, const std::string& alias) {
  return host::editor::aliasCommand(host::editor::readCommandAliases(in), alias, "QUARVENT");
}

bool ResolvePgpAlias(std::string& name) {
  QVReg record(moduleProductVersion());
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

}  // namespace qv::core
