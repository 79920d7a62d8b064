// The patch program's string table and the messages between its worker and its dialogs.
#pragma once

#include <cstdint>
#include <string>

namespace qv::patch {

inline constexpr const char* kProductLabel = "QUARVENT 2002";  // string 1
inline constexpr const char* kPatchDate = "2002/03/30";        // string 4
inline constexpr const char* kPatchVersion = "1.0";            // string 5
// String 6: this level is recorded already.
inline constexpr const char* kSameVersionText =
    "이미 같은 버전의 Patch가 설치되어 있습니다.\n설치를 계속하시겠습니까?";
// String 7: no usable installation.
inline constexpr const char* kBrokenInstallText =
    "QUARVENT 설치가 올바르지 않습니다.\nPatch 설치를 종료합니다.";
// The maker's address the notes dialog links to.
inline constexpr const char* kMakerAddress = "https://quarvent.example/patch";
inline constexpr const char* kNotesMissingText = "Information file not found.";

// Titles of the installation's stages.
std::string preparingTitle();  // QUARVENT 2002 Patch 설치 준비중...
std::string startingTitle();   // QUARVENT 2002 Patch 설치를 시작합니다.
std::string succeededTitle();  // QUARVENT 2002 Patch 설치에 성공하였습니다.
std::string failedTitle(int n);  // QUARVENT 2002 Patch 설치 중 n개의 파일을 복사하지 못했습니다.

// What the worker sends its dialog, as the window messages of the original did.
enum PatchMessage : int {
  WM_COPYDATA = 0x004A,     // lParam: the COPYDATASTRUCT
  PBM_SETPOS = 0x0402,      // wParam: the position
  PBM_DELTAPOS = 0x0403,    // wParam: the step
  PBM_SETRANGE32 = 0x0406,  // wParam: low end, lParam: high end
};
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;  // 1 the title, 2 the end, 3 a file not copied
  std::uint32_t cbData = 0;
  // dwData 1: the title's text; 2: the number of failures; 3: the message naming the file and
  // why it was not copied.
  const void* lpData = nullptr;
};

}  // namespace qv::patch
