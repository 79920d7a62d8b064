#include "runtime/install_record_remedy.h"

#include "host/os/registry.h"
#include "runtime/install_record.h"

namespace qv {

std::string missingInstallRecordRemedy() {
  return "레지스트리 저장소 " + host::os::Registry::defaultFolder().string() +
         "에 설치 기록(HKEY_LOCAL_MACHINE\\" + kProductKey +
         ")이 없습니다 (no install record). 설치를 기록한 저장소를 QV_REGISTRY로, 함께 기록한 "
         "Windows 폴더를 QV_WINDOWS_DIR로 지정하거나 'qvhost install-record <설치 폴더>'로 "
         "기록하십시오.";
}

}  // namespace qv
