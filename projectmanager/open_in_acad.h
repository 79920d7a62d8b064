// Handing a drawing to the host: to a running host through its project link, or to a new host
// started with the drawing and the product's support folders; and the readers of the host's
// install record that find it.
#pragma once

#include <string>

#include "projectmanager/main_frame.h"

namespace qv::pm {

inline constexpr const char* kHostProgram = "qvhost";
inline constexpr const char* kHostFramePrefix = "AutoCAD";
inline constexpr const char* kLinkWindowTitle = "QvProjectMsgDlg";
// The host took no message in time: it is working, not waiting at a prompt.
inline constexpr const char* kHostBusy =
    "QuarVent가 작업 중이어서 도면을 넘기지 못했습니다. 명령을 마친 뒤 다시 시도하십시오.";

// 1 with the host's folder and support path, or the code of what is missing (2 to 9).
int DetectAcadR14Install(std::string& acadFolder, std::string& supportPath);
std::string AcadInstallErrorText(int code);
// Starts the host of `acadFolder` with the drawing and "/s" and the five folders; false, said
// in a message box, when there is no install record or the host cannot be started.
bool StartAcadWithDrawing(const std::string& acadFolder, const std::string& supportPath,
                          const std::string& drawing);
// Fills the CAD-side windows from the live endpoints when the frame is not known: the last
// whose title begins with "AutoCAD", and the last titled exactly "QvProjectMsgDlg".
void FindAcadWindows(CadWindows& windows);

}  // namespace qv::pm
