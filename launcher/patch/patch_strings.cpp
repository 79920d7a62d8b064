#include "launcher/patch/patch_strings.h"

namespace qv::patch {

std::string preparingTitle() {
  return std::string(kProductLabel) + " Patch 설치 준비중...";
}

std::string startingTitle() {
  return std::string(kProductLabel) + " Patch 설치를 시작합니다.";
}

std::string succeededTitle() {
  return std::string(kProductLabel) + " Patch 설치에 성공하였습니다.";
}

std::string failedTitle(int n) {
  return std::string(kProductLabel) + " Patch 설치 중 " + std::to_string(n) +
         "개의 파일을 복사하지 못했습니다.";
}

}  // namespace qv::patch
