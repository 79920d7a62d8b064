#include "projectmanager/acad_registry.h"

#include <optional>
#include <vector>

#include "host/os/registry.h"

namespace qv::pm {
namespace {

using host::os::Hive;
using host::os::Registry;

std::optional<std::string> registryText(Hive hive, const std::string& key,
                                        const std::string& name) {
  const std::optional<host::os::RegValue> value = Registry::open(hive).query(key, name);
  if (!value) return std::nullopt;
  std::string out = value->bytes;
  if (const std::size_t zero = out.find('\0'); zero != std::string::npos) out.resize(zero);
  return out;
}

}  // namespace

bool GetAcadVersionKey(std::string& key) {
  if (!Registry::open(Hive::kLocalMachine).keyExists(kAcadReleaseKey)) return false;
  key = std::string(kAcadReleaseKey) + "\\" +
        registryText(Hive::kLocalMachine, kAcadReleaseKey, "CurVer").value_or("");
  return true;
}

bool GetAcadTemplatePath(std::string& path) {
  std::string version;
  if (!GetAcadVersionKey(version)) return false;
  const std::vector<std::string> profiles =
      Registry::open(Hive::kCurrentUser).enumKeys(version + "\\Profiles");
  if (profiles.empty()) return false;
  const std::optional<std::string> value =
      registryText(Hive::kCurrentUser, version + "\\Profiles\\" + profiles.front() + "\\General",
                   "TemplatePath");
  if (!value) return false;
  path = *value;
  return true;
}

bool GetAcadLastTemplate(std::string& file) {
  std::string version;
  if (!GetAcadVersionKey(version)) return false;
  const std::optional<std::string> value =
      registryText(Hive::kCurrentUser, version + "\\FixedProfile\\General", "LastTemplate");
  if (!value) return false;
  file = *value;
  return true;
}

bool GetAcadRecentKey(std::string& key) {
  if (!GetAcadVersionKey(key)) return false;
  key += "\\Recent File List";
  return true;
}

}  // namespace qv::pm
