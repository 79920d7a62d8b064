// The project manager's private messages, the frame's control ids and its fixed texts.
#pragma once

namespace qv::pm {

// Messages between the parts of the program (wParam in the comment).
enum Message : int {
  kMsgFolderChosen = 1124,     // the folder's path (a std::string's address)
  kMsgListSelection = 1126,    // index in the current list
  kMsgRecentSelection = 1127,  // index in the recent list
  kMsgAcadWindows = 1147,      // the CAD frame window; lParam the link's message window
  kMsgTabChanged = 2024,       // 0 recent drawings, 1 work folder
  kMsgPreviewPath = 1225,      // a drawing's path (a std::string's address)
};

// Controls of the preview bar and the memo bar.
enum FrameControl : int {
  kThumbnail = 164,
  kPathLabel = 171,
  kMemoEdit = 176,
  kNoPreviewText = 180,
};

inline constexpr const char* kMainTitle = "QuarVENT Portavo for AutoCAD R14";
inline constexpr const char* kProfileKey = "Software\\Telvaro\\Quarvent\\9.0\\QvProject";
// The profile's section of the window placement and of the work folder last chosen.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kWorkFolderValue = "WorkFolder";
inline constexpr const char* kNoPreview = "AutoCAD R12 이하 Drawing 이거나 Bitmap 정보가 없습니다.";
inline constexpr const char* kBanner =
    "QUARVENT Portavo - 건축 도면 관리 프로그램 · Telvaro Quarvent 9.0";

}  // namespace qv::pm
