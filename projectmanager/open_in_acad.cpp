// Command 194: the selected drawing handed over to the host, or the host started with it.
#include "projectmanager/open_in_acad.h"

#include <filesystem>
#include <vector>

#include "host/os/message_channel.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "launcher/common/host_install_record.h"
#include "launcher/common/own_terminal.h"
#include "projectmanager/project_message.h"
#include "runtime/install_record.h"

namespace qv::pm {
namespace {

using launch::HostRecordStep;

// Each subkey of this key is read as one installed product.
constexpr const char* kInstallKey = "SOFTWARE\\AUTODESK\\AutoCAD\\R14.0";

// The code of the first step of the taken product's record that found nothing.
int missingStepCode(HostRecordStep step) {
  // These codes are turned into messages by AcadInstallErrorText, so both must change together. A
  // missing support path gives 1, the code of success: the host can be started without one.
  switch (step) {
    case HostRecordStep::kProductKey:
      return 5;
    case HostRecordStep::kProductName:
    case HostRecordStep::kFolder:
      return 6;
    case HostRecordStep::kProfilesKey:
      return 7;
    case HostRecordStep::kProfile:
      return 8;
    case HostRecordStep::kGeneralKey:
      return 9;
    case HostRecordStep::kSupportPath:
      break;
  }
  return 1;
}

// The live endpoint named by a handle of the protocol.
bool liveEndpoint(std::int64_t handle, host::os::EndpointInfo& out) {
  return handle != 0 && host::os::findEndpointByHandle(handle, out) == host::ErrorStatus::eOk;
}

}  // namespace

// Answers 1 when a usable product is found, otherwise a code for AcadInstallErrorText. Codes 2, 3
// and 4 leave both outputs untouched. Once a product is taken acadFolder is set, even if a later
// step is missing; supportPath is set only with code 1.
int DetectAcadR14Install(std::string& acadFolder, std::string& supportPath) {
  const std::optional<std::vector<std::string>> products =
      launch::hostRecordSubKeys(host::os::Hive::kLocalMachine, kInstallKey);
  if (!products) return 2;
  std::optional<launch::HostInstallRecord> taken;
  for (const std::string& sub : *products) {
    launch::HostInstallRecord record =
        launch::readHostInstallRecord(std::string(kInstallKey) + "\\" + sub);
    // A subkey whose product key is absent ends the search with 3; the subkeys after it are not
    // looked at.
    if (!record.productKey) return 3;
    // The first name containing "R14" wins. A product without a name reads as empty and is passed
    // over.
    if (record.productName.value_or("").find("R14") != std::string::npos) {
      taken = std::move(record);
      break;
    }
  }
  if (!taken) return 4;
  acadFolder = taken->folder.value_or("");
  const std::optional<HostRecordStep> missing = taken->firstMissing();
  const int code = missing ? missingStepCode(*missing) : 1;
  if (code == 1) supportPath = taken->supportPath.value_or("");
  return code;
}

std::string AcadInstallErrorText(int code) {
  switch (code) {
    case 2:
      return "AutoCAD R14이 설치되어 있지 않습니다.";
    case 3:
    case 5:
    case 7:
      return "AutoCAD R14 레지스트리 정보를 열지 못했습니다.";
    case 4:
      return "AutoCAD R14 Version 정보가 없습니다.";
    case 6:
      return "AutoCAD R14이 설치된 경로가 등록되어 있지 않습니다.";
    case 8:
      return "Profile 정보를 가져오지 못했습니다.";
    case 9:
      return "AutoCAD R14 레지스트리 정보를 열지 못했습니다.\nAutoCAD R14이 설치된 후 실행되지 "
             "않았습니다.\n한번 실행/종류후 쿼벤트를 실행해 주십시요";
    default:
      return "알수 없는 에러 코드 입니다.";
  }
}

// Each failure shows its own box before false is returned, so the caller adds no message.
// `started` may be null; it is written only on success.
bool StartAcadWithDrawing(const std::string& acadFolder, const std::string& supportPath,
                          const std::string& drawing, std::string* started) {
  const std::string install = GetInstallFolder();
  if (install.empty()) {
    projectMessage("쿼벤트 설치 정보가 없습니다.[QUARVENT.INI]",
                   host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  // With install folder /q and support path /s this is "/q;/q/R14;/q/Lisp;/q/Struct;/s". An empty
  // support path leaves a ";" at the end.
  const std::string folders =
      install + ";" + install + "/R14;" + install + "/Lisp;" + install + "/Struct;" + supportPath;
  const std::string folder = host::os::toHostPath(acadFolder);
  std::filesystem::path program =
      host::os::findCaseInsensitive(host::os::joinPath(folder, kHostProgram));
  // When no file matches in any letter case, the plain path is kept so that the message below can
  // name it.
  if (program.empty()) program = host::os::joinPath(folder, kHostProgram);
  if (host::os::findProgram(program.string()).empty()) {
    projectMessage(program.string() +
                       "이(가) 없거나 실행할 수 없어서 QuarVent를 시작하지 "
                       "못했습니다.",
                   host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  // Each part is an argument of its own: nothing of the path reaches a shell. The host reads
  // a person's terminal: it never shares this program's.
  const launch::OwnTerminal terminal =
      launch::chooseOwnTerminal(program, {drawing, "/s", folders}, folder, kHostProgram);
  // The person is given the command line to run. Nothing was started, so false keeps this program
  // open.
  if (terminal.way == launch::OwnTerminal::Way::kByHand) {
    projectMessage(formatted(kStartHostByHand, drawing, terminal.commandLine),
                   host::ui::MB_OK | host::ui::MB_ICONINFORMATION);
    return false;
  }
  std::string why;
  if (launch::startInOwnTerminal(terminal, folder, launch::ownTerminalLog(kHostProgram), &why) !=
      host::ErrorStatus::eOk) {
    projectMessage(terminal.starter + "(으)로 QuarVent를 시작하지 못했습니다.\n" + why,
                   host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  if (started)
    *started = terminal.way == launch::OwnTerminal::Way::kTmuxWindow
                   ? formatted(kHostInTmuxWindow, drawing, kHostProgram)
                   : formatted(kHostInTerminalWindow, drawing);
  return true;
}

// For a frame titled T with process 42 reading /dev/pts/3 the text is "T, 프로세스 42, 터미널
// /dev/pts/3". Without a process number it is the title alone.
std::string describeHost(const host::os::EndpointInfo& frame) {
  std::string text = frame.title;
  if (frame.pid <= 0) return text;
  text += ", 프로세스 " + std::to_string(frame.pid);
  // The terminal its input comes from, when it reads one.
  std::error_code ec;
  // On Linux this link names what the process has as standard input. The error code form does not
  // throw when the process has ended or may not be read; the text then says there is no terminal.
  const std::filesystem::path input =
      std::filesystem::read_symlink("/proc/" + std::to_string(frame.pid) + "/fd/0", ec);
  const std::string device = ec ? std::string() : input.string();
  const bool terminal = device.starts_with("/dev/pts/") || device.starts_with("/dev/tty");
  return text + (terminal ? ", 터미널 " + device : ", 터미널 없음");
}

// A frame already known ends the search, and the message window is then not looked up either.
// Frames are matched by the start of their title, the link by its whole title; of several matches
// the last one listed is taken.
void findAcadWindows(CadWindows& windows) {
  if (windows.frame != 0) return;
  const std::vector<host::os::EndpointInfo> frames =
      host::os::findEndpoints(kHostFramePrefix, host::os::TitleMatch::kPrefix);
  if (!frames.empty()) windows.frame = frames.back().handle;
  const std::vector<host::os::EndpointInfo> links =
      host::os::findEndpoints(kLinkWindowTitle, host::os::TitleMatch::kExact);
  if (!links.empty()) windows.messageWindow = links.back().handle;
}

// Hands the drawing to a running host, or starts one when no live frame is found. ended_ is set
// only after the host accepted the path or was started; each other way out shows a box and leaves
// the program running.
void CMainFrame::OpenSelectedInAcad() {
  if (view_.selectedFocusedRow() < 0 || !view_.currentEntry()) {
    projectMessage("선택된 도면이 없습니다.!");
    return;
  }
  // The memo and the edited cells are written before the host reads the drawing.
  view_.commitPending();
  const std::string path = drawingFile(*view_.currentEntry());
  findAcadWindows(windows_);
  host::os::EndpointInfo frame;
  // A stored handle may belong to a host that has since ended, so it is looked up again before
  // use. If it is gone, both handles are cleared below and the next command searches afresh.
  if (liveEndpoint(windows_.frame, frame)) {
    host::os::EndpointInfo link;
    // A live host without its link gets a refusal; no second host is started beside it.
    if (!liveEndpoint(windows_.messageWindow, link)) {
      projectMessage("QuarVent가 load되지 않아서 지원되지 않습니다.");
      return;
    }
    host::os::ChannelMessage message;
    message.number = host::os::kCopyDataMessage;
    message.dataTag = 1;
    // The closing zero byte is part of the message: a path of 8 bytes is sent as 9.
    message.bytes = path + '\0';
    std::int64_t answer = 0;
    std::string why;
    const host::ErrorStatus sent = host::os::sendMessage(link, message, answer, {}, &why);
    // The host answers at its prompts; busy with a command's work it answers nobody.
    if (sent == host::ErrorStatus::eFileAccessErr) {
      projectMessage(kHostBusy);
      return;
    }
    // Delivery alone is not enough: an answer of 0 also counts as failure, so the program does not
    // end on a drawing the host did not take.
    if (sent != host::ErrorStatus::eOk || answer == 0) {
      projectMessage("QuarVent가 load되지 않아서 지원되지 않습니다." +
                     (why.empty() ? std::string() : "\n" + why));
      return;
    }
    // The line is reported before ended_ is set, so the person learns which host and terminal has
    // the drawing.
    say(formatted(kHandedOver, path, describeHost(frame)));
    ended_ = true;
    return;
  }
  // The host remembered is gone: a new one is started.
  windows_ = {};
  std::string folder, support;
  const int code = DetectAcadR14Install(folder, support);
  if (code != 1) {
    projectMessage(AcadInstallErrorText(code), host::ui::MB_OK | host::ui::MB_ICONERROR);
    return;
  }
  std::string started;
  if (!StartAcadWithDrawing(folder, support, path, &started)) return;
  say(started);
  ended_ = true;
}

}  // namespace qv::pm
