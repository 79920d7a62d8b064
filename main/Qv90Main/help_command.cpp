// QvHelp: opens the product's help, or brings the open help viewer forward.
#include <cstdlib>

#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/quarvent_location.h"

namespace {

// The viewer this module started; it stands for the window titled "QUARVENT HELP".
host::os::Process& helpViewer() {
  static host::os::Process viewer;
  return viewer;
}

// The program that opens a file as the desktop's "open" verb does (QV_HELP_VIEWER overrides).
std::string openProgram() {
  const char* viewer = std::getenv("QV_HELP_VIEWER");
  return viewer && *viewer ? viewer : "xdg-open";
}

}  // namespace

extern "C" void QvHelp() {
  host::editor::Session& session = host::editor::Session::current();
  host::os::Process& viewer = helpViewer();
  if (viewer.isStarted() && viewer.isRunning()) {
    session.print("\nQUARVENT HELP 창이 이미 열려 있습니다.");
    return;
  }
  viewer = host::os::Process();
  std::string folder = qv::GetQuarventLocation(qv::kRoleInstall);
  std::filesystem::path help = host::os::findCaseInsensitive(folder + "/QuarVent.CHM");
  if (help.empty()) help = folder + "/QuarVent.CHM";
  host::os::ProcessOptions options;
  options.workingFolder = folder;
  std::string error;
  if (viewer.start(openProgram(), {help.string()}, options, &error) != host::ErrorStatus::eOk)
    session.print("\n<*ERROR*> " + help.string() + " 파일을 열지 못했습니다: " + error);
}
