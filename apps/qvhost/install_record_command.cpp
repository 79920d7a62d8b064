#include "apps/qvhost/install_record_command.h"

#include <cstdio>
#include <filesystem>

#include "host/editor/host_record.h"
#include "host/os/file_search.h"
#include "host/os/ini_file.h"
#include "host/os/registry.h"
#include "runtime/install_record.h"
#include "runtime/write_failure.h"

namespace qvhost {

int runInstallRecord(const InstallRecordOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::absolute(options.folder, ec).lexically_normal();
  if (ec || options.folder.empty() || !fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "%s: 설치 폴더가 없습니다.\n", options.folder.c_str());
    return 1;
  }
  std::string location = folder.string();
  if (location.size() > 1 && location.back() == '/') location.pop_back();

  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine);
  const char* key = qv::kProductKey;
  // ProductType 12 sets the host flags of the R14 host (bit 3) and the 2000 host (bit 2): the
  // start program lists this host's record under both releases.
  const std::string productType = "12";
  for (auto [name, value] : {std::pair<const char*, const std::string*>{"Location", &location},
                             {"ProductName", &options.productName},
                             {"Patch", &options.patch},
                             {"ProductType", &productType}}) {
    if (const host::ErrorStatus es = hklm.setString(key, name, *value);
        es != host::ErrorStatus::eOk) {
      std::fprintf(stderr, "%s 설치 정보를 기록하지 못했습니다.\n",
                   qv::writeFailureText(hklm.file(), es).c_str());
      return 1;
    }
  }
  // The door module finds its symbol drawings through the product's INI file.
  if (const host::ErrorStatus es =
          host::os::writeProfileString("INSTALL", "PATH", location, "Quarvent.ini");
      es != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "%s 설치 폴더를 기록하지 못했습니다.\n",
                 qv::writeFailureText(host::os::profilePath("Quarvent.ini"), es).c_str());
    return 1;
  }
  // The host's own record: where it is, and its current profile's support path. The product's
  // folders come first in the order the start program puts them before this path, so the path
  // is the same however the host is started; R14 (the product's active ACAD.pgp) comes before
  // Support (the host's acad.lin, acad.pat and acad.pgp).
  host::editor::HostRecord hostRecord;
  if (auto existing = host::editor::readHostRecord()) hostRecord.profile = existing->profile;
  hostRecord.location = host::os::programFolder().string();
  hostRecord.supportPath = location;
  for (const char* sub : {"2000", "Lisp", "Common", "Struct", "R14", "Support", "Fonts"})
    hostRecord.supportPath += ";" + (folder / sub).string();
  // New drawings start from the install's template.
  hostRecord.templatePath = (folder / "Template").string();
  hostRecord.lastTemplate = "quarvent.dxf";
  // The product's menu at the top of the install is the one the host loads.
  hostRecord.menuFile = (folder / "QV90R140-KOR").string();
  if (const host::ErrorStatus es = host::editor::writeHostRecord(hostRecord);
      es != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "%s 호스트 정보를 기록하지 못했습니다.\n",
                 qv::writeFailureText(hklm.file(), es).c_str());
    return 1;
  }
  std::printf("HKEY_LOCAL_MACHINE\\%s\n  Location=%s\n", key, location.c_str());
  std::printf("HKEY_LOCAL_MACHINE\\%s\n  AcadLocation=%s\n",
              host::editor::hostProductKey(host::editor::kHostRelease).c_str(),
              hostRecord.location.c_str());
  return 0;
}

}  // namespace qvhost
