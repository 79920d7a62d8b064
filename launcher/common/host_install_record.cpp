/*
 * Reads one product's registry entries, from the machine's hive to the current user's, each path
 * built from what was read before it. readHostInstallRecord fills the whole record without
 * stopping at a gap, and firstMissing afterwards turns it into the earliest gap. Keys are opened
 * in local RegKey objects, so calls share no state.
 */
#include "launcher/common/host_install_record.h"

#include "runtime/registry_key.h"

namespace qv::launch {

using host::os::Hive;

// The tests follow the order of HostRecordStep, so when several steps found nothing the earliest
// one is named.
std::optional<HostRecordStep> HostInstallRecord::firstMissing() const {
  auto empty = [](const std::optional<std::string>& value) { return !value || value->empty(); };
  if (!productKey) return HostRecordStep::kProductKey;
  if (empty(productName)) return HostRecordStep::kProductName;
  if (empty(folder)) return HostRecordStep::kFolder;
  if (!profilesKey) return HostRecordStep::kProfilesKey;
  if (empty(profile)) return HostRecordStep::kProfile;
  if (!generalKey) return HostRecordStep::kGeneralKey;
  if (empty(supportPath)) return HostRecordStep::kSupportPath;
  return std::nullopt;
}

std::optional<std::string> hostRecordValue(Hive hive, const std::string& key,
                                           const std::string& name) {
  RegKey k;
  std::string text;
  if (!k.Open(hive, key) || !k.QueryString(text, name)) return std::nullopt;
  return text;
}

// A key that exists without sub-keys gives an empty list, which a caller can tell from the nothing
// of a missing key.
std::optional<std::vector<std::string>> hostRecordSubKeys(Hive hive, const std::string& key) {
  RegKey k;
  if (!k.Open(hive, key)) return std::nullopt;
  std::vector<std::string> names;
  std::string name;
  for (bool more = k.FirstSubKey(name); more; more = k.NextSubKey(name))
    names.push_back(name);
  return names;
}

HostInstallRecord readHostInstallRecord(const std::string& productKey, std::size_t profileLimit) {
  HostInstallRecord record;
  record.key = productKey;
  RegKey product;
  record.productKey = product.Open(Hive::kLocalMachine, productKey);
  record.productName = hostRecordValue(Hive::kLocalMachine, productKey, "ProductName");
  record.folder = hostRecordValue(Hive::kLocalMachine, productKey, "AcadLocation");

  const std::string profilesKey = productKey + "\\Profiles";
  RegKey profiles;
  record.profilesKey = profiles.Open(Hive::kCurrentUser, profilesKey);
  std::string profile;
  if (profiles.QueryDefaultValue(profile)) {
    // The cut name is both stored and looked up: with a limit of 4, "Default" becomes "Defa" and
    // the next key is "Profiles\Defa\General".
    if (profile.size() > profileLimit) profile.resize(profileLimit);
    record.profile = profile;
  }

  const std::string generalKey = profilesKey + "\\" + profile + "\\General";
  RegKey general;
  record.generalKey = general.Open(Hive::kCurrentUser, generalKey);
  record.supportPath = hostRecordValue(Hive::kCurrentUser, generalKey, "ACAD");
  return record;
}

}  // namespace qv::launch
