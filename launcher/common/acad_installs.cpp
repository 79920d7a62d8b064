/*
 * Walks the host's release and product keys in the registry and turns each usable record into a
 * list entry. A product is dropped when it has no profiles key, when the product record's flags do
 * not admit its release, or when its folder is already listed.
 */
#include "launcher/common/acad_installs.h"

#include "host/editor/host_record.h"
#include "launcher/common/host_install_record.h"
#include "launcher/common/launcher_strings.h"
#include "runtime/install_record.h"

namespace qv::launch {

namespace {

using host::os::Hive;

// The current profile's name is read into a buffer of 250 bytes.
constexpr std::size_t kProfileNameLimit = 249;

}  // namespace

int classifyRelease(const std::string& release, const std::string& productName,
                    const QVReg& record) {
  auto holds = [&](const char* word) { return productName.find(word) != std::string::npos; };
  if (release == "R14.0") return record.GetTypeBit3() ? 0 : -1;
  if (release != "R15.0") return -1;
  // Tested before "AutoCAD" because a name may hold both: "AutoCAD Architectural Desktop" is kind
  // 2 with bit 0 set, and without it is refused even when bit 2 is set.
  if (holds("Architectural Desktop")) return record.GetTypeBit0() ? 2 : -1;
  if (holds("AutoCAD") || holds("Map")) return record.GetTypeBit2() ? 1 : -1;
  return -1;
}

std::optional<std::vector<AcadInstall>> readAcadInstalls(const QVReg& record) {
  const std::string root = host::editor::kHostProductRoot;
  const std::optional<std::vector<std::string>> releases =
      hostRecordSubKeys(Hive::kCurrentUser, root);
  if (!releases) return std::nullopt;
  std::vector<AcadInstall> installs;
  for (const std::string& release : *releases) {
    const std::string releaseKey = root + "\\" + release;
    for (const std::string& product :
         hostRecordSubKeys(Hive::kCurrentUser, releaseKey).value_or(std::vector<std::string>())) {
      if (installs.size() >= kMaxAcadInstalls) return installs;
      const HostInstallRecord found =
          readHostInstallRecord(releaseKey + "\\" + product, kProfileNameLimit);
      if (!found.profilesKey) continue;
      AcadInstall entry;
      entry.productName = found.productName.value_or("");
      entry.folder = found.folder.value_or("");
      entry.supportPath = found.supportPath.value_or("");
      entry.releaseKind = classifyRelease(release, entry.productName, record);
      // Refused before the folder comparison, so an installation that is not admitted cannot hide
      // a later admitted one in the same folder. Missing folders compare as equal empty texts, so
      // one such entry at most is listed.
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
