/*
 * Looks up the host's install record in two steps: GetAcadVersionKey builds the version key from
 * the machine-wide hive, and the other functions append their own subkeys to it. The template
 * settings are then read under that same path in the current user's hive. Each function returns
 * false as soon as a step finds nothing, and the two template getters leave their output string
 * untouched in that case.
 */
#include "projectmanager/acad_registry.h"

#include <optional>
#include <vector>

#include "launcher/common/host_install_record.h"

namespace qv::pm {

using host::os::Hive;
using launch::hostRecordValue;

bool GetAcadVersionKey(std::string& key) {
  if (!host::os::Registry::open(Hive::kLocalMachine).keyExists(kAcadReleaseKey)) return false;
  key = std::string(kAcadReleaseKey) + "\\" +
        hostRecordValue(Hive::kLocalMachine, kAcadReleaseKey, "CurVer").value_or("");
  return true;
}

bool GetAcadTemplatePath(std::string& path) {
  std::string version;
  if (!GetAcadVersionKey(version)) return false;
  const std::vector<std::string> profiles =
      launch::hostRecordSubKeys(Hive::kCurrentUser, version + "\\Profiles")
          .value_or(std::vector<std::string>());
  // A missing Profiles key was turned into an empty list above, so it ends here just like a key
  // without profiles, and front() below has an element.
  if (profiles.empty()) return false;
  const std::optional<std::string> value =
      hostRecordValue(Hive::kCurrentUser, version + "\\Profiles\\" + profiles.front() + "\\General",
                      "TemplatePath");
  if (!value) return false;
  path = *value;
  return true;
}

bool GetAcadLastTemplate(std::string& file) {
  std::string version;
  if (!GetAcadVersionKey(version)) return false;
  const std::optional<std::string> value =
      hostRecordValue(Hive::kCurrentUser, version + "\\FixedProfile\\General", "LastTemplate");
  if (!value) return false;
  file = *value;
  return true;
}

bool getAcadRecentKey(std::string& key) {
  if (!GetAcadVersionKey(key)) return false;
  key += "\\Recent File List";
  return true;
}

}  // namespace qv::pm
