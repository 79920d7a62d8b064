// QvProject shows the project manager (starting it when it does not run), QvpOpenDwg opens
// the drawing it sent, DeleteQvDwgInfo removes the drawing's information.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/drawing_info_sync.h"
#include "forms/dwg_info_object.h"
#include "forms/project_link.h"
#include "host/editor/open_document_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/ui/host_dialogs.h"
#include "launcher/common/own_terminal.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"

namespace qv::forms {

using host::editor::Session;
namespace ui = host::ui;

namespace {

// The last live endpoint titled as the project manager, letter case ignored.
bool findProjectManager(host::os::EndpointInfo& out) {
  std::vector<host::os::EndpointInfo> found =
      host::os::findEndpoints(kProjectManagerTitle, host::os::TitleMatch::kExactIgnoreCase);
  if (found.empty()) return false;
  out = found.back();
  return true;
}

// A program that cannot run after all (a shared library missing) ends within this.
constexpr std::chrono::milliseconds kStartWatch(300);

// What the person is told of where the project manager starts, or how to start it by hand:
// without a terminal of its own it would read the end of its input and end at once.
std::string ownTerminalNotice(const qv::launch::OwnTerminal& terminal) {
  switch (terminal.way) {
    case qv::launch::OwnTerminal::Way::kTmuxWindow:
      return "\n>> QvProject를 tmux의 새 창 \"QvProject\"에서 시작합니다. 창을 오갈 때는 "
             "Ctrl-B n, Ctrl-B p를 누르십시오.";
    case qv::launch::OwnTerminal::Way::kTerminalWindow:
      return "\n>> QvProject를 새 터미널 창에서 시작합니다.";
    case qv::launch::OwnTerminal::Way::kByHand:
      break;
  }
  return "\n<*알림*> QvProject는 자기 터미널에서 실행해야 하는데 새 창을 열 tmux나 "
         "x-terminal-emulator가 없어서 시작하지 않았습니다.\n다른 터미널에서 다음 명령으로 "
         "시작하십시오:\n  " +
         terminal.commandLine;
}

// Starts the project manager of the install folder with the two numbers; false, said, when it
// is not started or there is no install record. Beside a person at the host's terminal it gets
// a terminal of its own (the launcher's choice), else it runs on the host's standard files.
bool startProjectManager(std::int64_t frame, std::int64_t window) {
  QVReg record;
  if (!record.IsFound()) {
    ui::messageBox("쿼벤트 설치 정보가 없습니다", {}, ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  const std::string folder = qv::installFolderFromLocation(record.GetLocation());
  std::filesystem::path program =
      host::os::findCaseInsensitive(host::os::joinPath(folder, kProjectManagerProgram));
  if (program.empty()) program = host::os::joinPath(folder, kProjectManagerProgram);
  if (host::os::findProgram(program.string()).empty()) {
    qv::print("\n<*ERROR*> " + program.string() +
              "이(가) 없거나 실행할 수 없어서 QvProject를 시작하지 못했습니다.");
    return false;
  }
  char handles[64];
  std::snprintf(handles, sizeof handles, "%ld,%ld", long(frame), long(window));
  const host::editor::InputSource* in = Session::current().outerInput();
  std::string starter = program.string(), why;
  host::ErrorStatus es;
  if (in && in->interactive()) {
    const qv::launch::OwnTerminal terminal =
        qv::launch::chooseOwnTerminal(program, {handles}, folder, kProjectManagerProgram);
    qv::print(ownTerminalNotice(terminal));
    if (terminal.way == qv::launch::OwnTerminal::Way::kByHand) return false;
    starter = terminal.starter;
    es = qv::launch::startInOwnTerminal(terminal, folder,
                                        qv::launch::ownTerminalLog(kProjectManagerProgram), &why);
  } else {
    host::os::ProcessOptions options;
    options.workingFolder = folder;
    es = host::os::startWatched(starter, {handles}, options, kStartWatch, &why);
  }
  if (es != host::ErrorStatus::eOk) {
    qv::print("\n<*ERROR*> QvProject를 시작하지 못했습니다 (" + starter + "): " + why);
    return false;
  }
  return true;
}

void showProjectManager() {
  SyncDrawingInfo();
  const std::int64_t frame = Session::current().mainFrameHandle();
  if (frame == 0) {
    ui::messageBox("Unable to locate AutoCAD parent window.");
    return;
  }
  CProjectMsgDlg* window = projectMessageWindow();
  if (!window || !window->isOpen()) {
    ui::messageBox("Unable to find a QvProject Message Dialog.");
    return;
  }
  host::os::EndpointInfo manager;
  if (findProjectManager(manager)) {
    host::os::ChannelMessage show;
    show.number = kShowProjectManagerMessage;
    show.wparam = frame;
    show.lparam = window->Handle();
    std::int64_t answer = 0;
    host::os::sendMessage(manager, show, answer);
  } else if (!startProjectManager(frame, window->Handle())) {
    return;
  }
  qv::print("\n>> 잠시 기다리십시요.. QvProject를 Loading중 입니다..");
}

void openSentDrawing() {
  CProjectMsgDlg* window = projectMessageWindow();
  if (!window || !window->isOpen()) return;
  const std::string path = window->takePath();
  Session& session = Session::current();
  if (path.empty()) {
    session.postCommand("PROJECT ");
    return;
  }
  if (!session.currentDocument()) return;
  session.runInApplicationContext([path] {
    Session& s = Session::current();
    if (!s.isApplicationContext()) return;
    const std::string file = host::os::toHostPath(path);
    // A drawing open already is made current: a second copy of it would save over the first.
    if (host::editor::Document* open = host::editor::findOpenDocument(s, file)) {
      s.activateDocument(*open);
      s.print("\n>> QvProject에서 넘겨받은 " + open->path().string() +
              " 도면은 이미 열려 있어서 다시 열지 않고 현재 도면으로 했습니다 (열린 도면 " +
              std::to_string(s.documents().size()) + "개, 목록과 전환은 DRAWINGS).");
      return;
    }
    host::editor::Document* opened = nullptr;
    std::string why;
    if (s.openDocument(file, opened, &why) != host::ErrorStatus::eOk) {
      s.print("\n<*ERROR*> " + path + " 도면을 열지 못했습니다. " + why);
      return;
    }
    // The drawing opens beside the others: the person is told which one is now worked on.
    s.print("\n>> QvProject에서 넘겨받은 " + opened->path().string() +
            " 도면을 열었습니다. 이제 이 도면이 현재 도면입니다 (열린 도면 " +
            std::to_string(s.documents().size()) + "개, 목록과 전환은 DRAWINGS).");
  });
}

void deleteDrawingInfo() {
  switch (RemoveQvDwgInfoDictionary()) {
    case 1:
      qv::print("\n>>> QVDWGINFO dictionary를 delete하였습니다.");
      break;
    case -1:
      qv::print("\n>>> QVDWGINFO dictionary를 delete 실폐하였습니다.");
      break;
    default:
      qv::print("\n>>> QVDWGINFO dictionary가 없습니다.");
      break;
  }
  // The file is found whatever the case of its name.
  const std::filesystem::path file =
      host::os::findCaseInsensitive(dwgInfoFileOf(GetCurrentDrawingPath()));
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
}

}  // namespace

}  // namespace qv::forms

extern "C" void QvProject() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::showProjectManager);
}

extern "C" void QvpOpenDwg() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::openSentDrawing);
}

extern "C" void DeleteQvDwgInfo() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::deleteDrawingInfo);
}
