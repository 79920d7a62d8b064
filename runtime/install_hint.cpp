/*
 * Composes the hint from the registry's default folder and the recorded install folder, putting
 * instructions in place of an empty folder.
 */
#include "runtime/install_hint.h"

#include "host/os/registry.h"
#include "runtime/quarvent_location.h"

namespace qv {

std::string installFilesLookedIn() {
  const std::string folder = GetQuarventLocation(kRoleInstall);
  return "\n  (레지스트리 저장소: " + host::os::Registry::defaultFolder().string() +
         ", 설치 폴더: " +
         (folder.empty()
              ? std::string("설치 기록 없음, qvhost install-record FOLDER로 기록하십시오")
              : folder) +
         ")";
}

}  // namespace qv
