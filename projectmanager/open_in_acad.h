// Handing a drawing to the host: to a running host through its project link, or to a new host
// started with the drawing and the product's support folders; and the readers of the host's
// install record that find it.
#pragma once

#include <string>

#include "host/os/message_channel.h"
#include "projectmanager/main_frame.h"

namespace qv::pm {

inline constexpr const char* kHostProgram = "qvhost";
inline constexpr const char* kHostFramePrefix = "AutoCAD";
inline constexpr const char* kLinkWindowTitle = "QvProjectMsgDlg";
// What the program says when the drawing has gone: to a running host ("%s" the drawing, then
// the host), or with a host started in a tmux window (the drawing, the window's name) or in a
// terminal window (the drawing); and the command a person types when there is neither.
inline constexpr const char* kHandedOver = ">> %s 도면을 실행 중인 QuarVent에 넘겼습니다: %s";
inline constexpr const char* kHostInTmuxWindow =
    ">> %s 도면을 열 QuarVent를 tmux의 새 창 \"%s\"에서 시작했습니다. 창을 오갈 때는 Ctrl-B n, "
    "Ctrl-B p를 누르십시오.";
inline constexpr const char* kHostInTerminalWindow =
    ">> %s 도면을 열 QuarVent를 새 터미널 창에서 시작했습니다.";
inline constexpr const char* kStartHostByHand =
    "실행 중인 QuarVent가 없습니다. QuarVent는 자기 터미널에서 실행해야 하는데 새 창을 열 tmux나 "
    "x-terminal-emulator가 없어서 시작하지 않았습니다.\n%s 도면은 다른 터미널에서 다음 명령으로 "
    "QuarVent를 시작하면 열립니다:\n  %s";
// The host took no message in time: it is working, not waiting at a prompt.
inline constexpr const char* kHostBusy =
    "QuarVent가 작업 중이어서 도면을 넘기지 못했습니다. 명령을 마친 뒤 다시 시도하십시오.";

// 1 with the host's folder and support path, or the code of what is missing (2 to 9).
int DetectAcadR14Install(std::string& acadFolder, std::string& supportPath);
std::string AcadInstallErrorText(int code);
// Starts the host of `acadFolder` with the drawing and "/s" and the five folders in a terminal
// of its own (a tmux window, a terminal window), never on this program's terminal; true with
// `started`, the line that says where. False, said in a message box, when nothing was started:
// no install record, no host program, a start that failed, or nothing to start it in (the box
// then gives the command that starts it by hand).
bool StartAcadWithDrawing(const std::string& acadFolder, const std::string& supportPath,
                          const std::string& drawing, std::string* started = nullptr);
// The host behind a live endpoint as a person finds it: its title, process and terminal.
std::string describeHost(const host::os::EndpointInfo& frame);
// Fills the CAD-side windows from the live endpoints when the frame is not known: the last
// whose title begins with "AutoCAD", and the last titled exactly "QvProjectMsgDlg".
void findAcadWindows(CadWindows& windows);

}  // namespace qv::pm
