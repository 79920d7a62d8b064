/*
 * Turns a message number into a string id, and a string id into the text shown.
 */
#include "launcher/common/launcher_strings.h"

namespace qv::launch {

std::string loadLauncherString(int id) {
  switch (id) {
    case 101:
      return "Quarvent 정보(&A)...";
    case 102:
      return "AutoCAD가 설치되어 있지 않습니다.";
    case 107:
      return "쿼벤트 설치 정보에 오류가 있습니다.";
    case 108:
      return "쿼벤트 설치 정보가 없습니다.";
    default:
      return {};
  }
}

int startMessageString(int message) {
  switch (message) {
    case kMsgNoHost:
      return 102;
    case kMsgBadSelection:
      return 107;
    case kMsgNoInstall:
      return 108;
    default:
      // No text has id 0, so an unknown message number ends as an empty string.
      return 0;
  }
}

}  // namespace qv::launch
