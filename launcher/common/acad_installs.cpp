#include "launcher/common/acad_installs.h"

#include "host/editor/host_record.h"
#include "launcher/common/launcher_strings.h"
#include "runtime/install_record.h"
#include "runtime/registry_key.h"

namespace qv::launch {

namespace {

using host::os::Hive;

// A value of a key, "" when the key or the value is missing.
std::string valueOf(Hive root, const std::string& key, const std::string& name) {
  RegKey k;
  std::string text;
  if (k.Open(root, key)) k.QueryString(text, name);
  return text;
}

}  // namespace

int classifyRelease(const std::string& release, const std::string& productName,
                    const QVReg& record) {
  auto holds = [&](const char* word) { return productName.find(word) != std::string::npos; };
  if (release == "R14.0") return record.GetTypeBit3() ? 0 : -1;
  if (release != "R15.0") return -1;
  if (holds("Architectural Desktop")) return record.GetTypeBit0() ? 2 : -1;
  if (holds("AutoCAD") || holds("Map")) return record.GetTypeBit2() ? 1 : -1;
  return -1;
}

std::optional<std::vector<AcadInstall>> readAcadInstalls(const QVReg& record) {
  const std::string root = host::editor::kHostProductRoot;
  RegKey hosts;
  if (!hosts.Open(Hive::kCurrentUser, root)) return std::nullopt;
  std::vector<AcadInstall> installs;
  std::string release;
  for (bool more = hosts.FirstSubKey(release); more; more = hosts.NextSubKey(release)) {
    RegKey releaseKey;
    if (!releaseKey.Open(Hive::kCurrentUser, root + "\\" + release)) continue;
    std::string product;
    for (bool next = releaseKey.FirstSubKey(product); next; next = releaseKey.NextSubKey(product)) {
      if (installs.size() >= kMaxAcadInstalls) return installs;
      const std::string key = root + "\\" + release + "\\" + product;
      AcadInstall entry;
      entry.productName = valueOf(Hive::kLocalMachine, key, "ProductName");
      entry.folder = valueOf(Hive::kLocalMachine, key, "AcadLocation");
      RegKey profiles;
      if (!profiles.Open(Hive::kCurrentUser, key + "\\Profiles")) continue;
      std::string profile;
      profiles.QueryDefaultValue(profile);
      if (profile.size() > 249) profile.resize(249);
      entry.supportPath =
          valueOf(Hive::kCurrentUser, key + "\\Profiles\\" + profile + "\\General", "ACAD");
      entry.releaseKind = classifyRelease(release, entry.productName, record);
      if (entry.releaseKind < 0) continue;
      bool listed = false;
      for (const AcadInstall& other : installs)
        listed = listed || other.folder == entry.folder;
      if (listed) continue;
      entry.icon = kIconQuarvent;
      installs.push_back(std::move(entry));
    }
  }
  return installs;
}

}  // namespace qv::launch
