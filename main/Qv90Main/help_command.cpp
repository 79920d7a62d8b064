// QvHelp: opens the product's help pages, or says the help viewer it started is open.
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "host/editor/command_stack.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/command_frame.h"
#include "runtime/quarvent_location.h"

namespace qv::main {

namespace {

// The viewer this module started; it stands for the window titled "QUARVENT HELP".
host::os::Process& helpViewer() {
  static host::os::Process viewer;
  return viewer;
}

// The program named by QV_HELP_VIEWER (one program, its name or path, run without a shell with
// the page as its one argument), else the desktop's opener.
std::string viewerProgram() {
  const char* viewer = std::getenv("QV_HELP_VIEWER");
  return viewer && *viewer ? viewer : "xdg-open";
}

// How long a viewer that fails at once is waited for, so that its failure is said before the
// next prompt.
constexpr auto kStartWait = std::chrono::milliseconds(1000);

}  // namespace

std::filesystem::path helpFolder() {
  return std::filesystem::path(GetQuarventLocation(kRoleInstall)) / "Help";
}

void describeProductCommands() {
  // Edited by hand: code page 949 or UTF-8, with or without its mark.
  std::string text;
  const std::filesystem::path file = host::os::findCaseInsensitive(helpFolder() / "commands.txt");
  if (file.empty() || host::os::readTextFile(file, text) != host::ErrorStatus::eOk) return;
  std::istringstream in(text);
  host::editor::CommandStack& commands = host::editor::Session::current().commands();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    commands.describe(line.substr(0, tab), line.substr(line.find_first_not_of('\t', tab)));
  }
}

namespace {

void openHelp() {
  host::editor::Session& session = host::editor::Session::current();
  host::os::Process& viewer = helpViewer();
  if (viewer.isStarted() && viewer.isRunning()) {
    session.print("\nQUARVENT HELP 창이 이미 열려 있습니다.");
    return;
  }
  viewer = host::os::Process();
  const std::filesystem::path wanted = helpFolder() / "index.html";
  std::filesystem::path page = host::os::findCaseInsensitive(wanted);
  std::error_code ec;
  if (page.empty() || !std::filesystem::is_regular_file(page, ec)) {
    session.print("\n<*ERROR*> 도움말 파일이 없습니다: " + wanted.string());
    return;
  }
  const std::string program = viewerProgram();
  host::os::ProcessOptions options;
  options.workingFolder = page.parent_path();
  std::string error;
  if (viewer.start(program, {page.string()}, options, &error) != host::ErrorStatus::eOk) {
    session.print("\n<*ERROR*> 도움말 보기 프로그램 " + program +
                  "을(를) 실행하지 못했습니다: " + error + "\n도움말 파일은 " + page.string() +
                  " 에 있습니다 (QV_HELP_VIEWER로 보기 프로그램을 지정하십시오).");
    return;
  }
  // A viewer that cannot show the page ends at once with a failure: said now, not after the
  // next prompt.
  const auto until = std::chrono::steady_clock::now() + kStartWait;
  while (viewer.isRunning() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  int code = 0;
  if (!viewer.isRunning() && viewer.wait(code) == host::ErrorStatus::eOk && code != 0) {
    session.print("\n<*ERROR*> " + program + "이(가) 도움말을 열지 못했습니다 (종료 코드 " +
                  std::to_string(code) + "). 도움말 파일은 " + page.string() + " 에 있습니다.");
    return;
  }
  session.print("\n도움말: " + page.string());
}

}  // namespace

}  // namespace qv::main

extern "C" void QvHelp() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::main::openHelp);
}
