/*
 * Finds where the product is installed from its registry record and vets that folder before
 * modules or data are sought in it. A version is turned into a key path, QVReg reads the values
 * under that key, and GetInstallFolder passes the location on to usableInstallFolder.
 * installedModuleFolder queries the product key directly but applies the same check, then looks
 * for the module folder inside. Folder functions answer with an empty path or text on refusal.
 */
#include "runtime/install_record.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/write_failure.h"

namespace qv {

std::string versionText(const ProductVersion& version) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d", version.major, version.minor);
  return text;
}

// Type 1 version 8.0 gives "\Quarvent" and 10.0 gives "\Quarvent\R10.0"; type 2 version 1.5 gives
// "\Quarvent7ks LT" and 2.0 gives "\QuarventLT\R2.0". On false, `path` already holds the bare
// vendor key.
bool productKeyPath(const ProductVersion& version, std::string& path) {
  path = kVendorKey;
  if (version.type <= 0) return false;
  const std::string text = versionText(version);
  const double number = std::atof(text.c_str());
  if (version.type == 2 && number < 2.0) {
    path += "\\Quarvent7ks LT";
    return true;
  }
  if (version.type == 1) path += "\\Quarvent";
  if (version.type == 2) path += "\\QuarventLT";
  if (!(version.type == 1 && number < 10.0)) path += "\\R" + text;
  return true;
}

// Drops one trailing slash. A folder of just "/" becomes empty, which usableInstallFolder then
// refuses as not absolute.
std::string installFolderFromLocation(const std::string& location) {
  std::string folder = host::os::toHostPath(location);
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string usableInstallFolder(const std::string& location, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return std::string();
  };
  if (location.empty()) return refuse("비어 있습니다");
  const std::string folder = installFolderFromLocation(location);
  const std::filesystem::path path(folder);
  if (!path.is_absolute()) return refuse("절대 경로가 아닙니다");
  // Compares whole path parts, so a folder named "a..b" passes while "/opt/../x" is refused.
  for (const std::filesystem::path& part : path)
    if (part == "..") return refuse("'..'이 들어 있습니다");
  // With the error code overload, a folder that cannot be examined counts as not a directory
  // instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return refuse("있는 폴더가 아닙니다");
  return folder;
}

// An empty path has two meanings, told apart by `why`: it stays empty when no location is
// recorded, and holds the message when the recorded folder is refused.
std::filesystem::path installedModuleFolder(std::string* why) {
  if (why) why->clear();
  const auto registry = host::os::Registry::open(host::os::Hive::kLocalMachine);
  const std::optional<host::os::RegValue> value = registry.query(kProductKey, "Location");
  if (!value) return {};
  // Stored text may carry its terminating zero. The cut is at the first one, and without any the
  // whole value is taken.
  const std::string location(value->bytes.substr(0, value->bytes.find('\0')));
  auto refuse = [&](const std::string& reason) {
    if (why)
      *why = "설치 기록의 폴더 \"" + location + "\"" + reason +
             " 제품 모듈을 하나도 불러오지 않았습니다 (no module folder). 설치 폴더를 옮겼으면 "
             "'qvhost install-record <설치 폴더>'로 다시 기록하십시오.";
    return std::filesystem::path();
  };
  std::string problem;
  const std::string folder = usableInstallFolder(location, &problem);
  if (folder.empty()) return refuse("이(가) " + problem + ":");
  const std::filesystem::path modules =
      host::os::findCaseInsensitive(std::filesystem::path(folder) / kModuleFolderName);
  std::error_code ec;
  if (modules.empty() || !std::filesystem::is_directory(modules, ec))
    return refuse("에 모듈 폴더 " + std::string(kModuleFolderName) + "이(가) 없어");
  return modules;
}

}  // namespace qv

namespace {

std::string readText(const host::os::Registry& registry, const std::string& key, const char* name) {
  auto value = registry.query(key, name);
  if (!value) return {};
  std::string text = value->bytes;
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

// ProductType as decimal text, or as a number; 0 when missing or unreadable.
unsigned readProductType(const host::os::Registry& registry, const std::string& key) {
  auto value = registry.query(key, "ProductType");
  if (!value) return 0;
  if (value->type == host::os::RegType::kDword && value->bytes.size() == 4) {
    // The four bytes are stored lowest first, so the loop starts at the last: 01 02 00 00 gives
    // 0x0201, which is 513.
    unsigned number = 0;
    for (int i = 3; i >= 0; --i)
      number = number << 8 | static_cast<unsigned char>(value->bytes[std::size_t(i)]);
    return number;
  }
  const std::string text = readText(registry, key, "ProductType");
  char* end = nullptr;
  const unsigned long number = std::strtoul(text.c_str(), &end, 10);
  // `end` still at the start means no digits were read. Digits followed by other text count, so
  // "12a" gives 12.
  return end != text.c_str() ? static_cast<unsigned>(number) : 0;
}

}  // namespace

// The short read: product name and patch are not fetched, only type and location.
QVReg::QVReg() : keyPath_(qv::kProductKey) {
  read(false);
}

// The key path has to be built before read, which looks the record up under it.
QVReg::QVReg(const qv::ProductVersion& version) : versionText_(qv::versionText(version)) {
  type = version.type;
  if (!qv::productKeyPath(version, keyPath_)) host::ui::messageBox("QVReg : 치명적인 에러 발생!!!");
  read(true);
}

// A missing key ends the read early with `found` 0 and an empty location, leaving the other fields
// untouched. The registry's warnings decide which message the session gets: none means no record,
// otherwise the first one is quoted as the damage.
void QVReg::read(bool allValues) {
  auto registry = host::os::Registry::open(root_);
  if (!registry.keyExists(keyPath_)) {
    location_.clear();
    found = 0;
    // Without its record no module finds its data files: the session is told once, and told
    // apart from a store that is there but damaged.
    if (host::editor::Session::exists()) {
      const std::vector<std::string>& problems = registry.warnings();
      host::editor::Session::current().reportStartFailure(
          problems.empty()
              ? "설치 기록을 찾지 못했습니다: 레지스트리 저장소 " +
                    host::os::Registry::defaultFolder().string() + "의 HKEY_LOCAL_MACHINE\\" +
                    keyPath_ +
                    ". 설치 폴더를 만든 뒤 'qvhost install-record <설치 폴더>'로 기록하거나, "
                    "QV_REGISTRY에 설치 기록이 있는 저장소를 지정하십시오."
              : "설치 기록을 읽을 수 없습니다 (unreadable): 레지스트리 저장소 " +
                    registry.file().string() + "가 손상되었습니다 (" + problems.front() +
                    "). 'qvhost install-record <설치 폴더>'로 다시 기록하십시오.");
    }
    return;
  }
  productType_ = readProductType(registry, keyPath_);
  if (allValues) {
    productName_ = readText(registry, keyPath_, "ProductName");
    patch_ = readText(registry, keyPath_, "Patch");
  }
  // Only a text names a folder: a number or bytes stored there name nothing.
  auto location = registry.query(keyPath_, "Location");
  const bool text = location && (location->type == host::os::RegType::kString ||
                                 location->type == host::os::RegType::kExpandString);
  location_ = text ? readText(registry, keyPath_, "Location") : std::string();
  found = 1;
}

// 0 when the patch is the one held, 1 when it differs and the record exists, -1 without a record.
// The key is looked up afresh, not taken from `found`.
int QVReg::CheckPatch(const std::string& version) const {
  if (version == patch_) return 0;
  return host::os::Registry::open(root_).keyExists(keyPath_) ? 1 : -1;
}

// Writes only when CheckPatch answers 1, and passes its 0 or -1 straight back. A failed write also
// gives -1; its details go to `failed` when given, else they are reported here.
int QVReg::SetPatch(const std::string& version, qv::WriteResult* failed) {
  const int answer = CheckPatch(version);
  if (answer != 1) return answer;
  host::os::Registry registry = host::os::Registry::open(root_);
  qv::WriteResult written =
      qv::WriteResult::of(registry.file(), registry.setString(keyPath_, "Patch", version));
  if (!written.ok()) {
    if (failed)
      *failed = std::move(written);
    else
      written.report();
    return -1;
  }
  // Updated only after the store took the value, so a failed write leaves CheckPatch still seeing
  // a difference.
  patch_ = version;
  return 1;
}

// No record and an unusable folder both come back empty, as no reason is asked for.
std::string GetInstallFolder() {
  QVReg record;
  if (!record.IsFound()) return {};
  return qv::usableInstallFolder(record.GetLocation());
}
