// Starting the chosen host: the run-time files its folder needs, its argument list, and the
// hand-over, in which the start program replaces itself by the host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "launcher/common/start_command_line.h"

namespace qv::launch {

// The five run-time files deployed into a host's folder, in the order they are copied.
inline constexpr const char* kDebugRuntimeFiles[] = {"MFC42D.DLL", "MFCD42D.DLL", "MFCO42D.DLL",
                                                     "MSVCIRTD.DLL", "MSVCRTD.DLL"};

// One run of the start program: its parsed arguments, what it has shown, and how it hands over.
struct CStartApp {
  using Replace = std::function<host::ErrorStatus(
      const std::string& program, const std::vector<std::string>& args, std::string* error)>;

  CStartApp() = default;
  explicit CStartApp(const std::vector<std::string>& args);

  CStartCommandLineInfo cmdInfo;
  bool showStartErrors = false;  // switch d
  int status = 0;                // 1 once an error was shown or the start failed
  // Replaces the running program (the host's start); returns only when that fails.
  Replace replaceProcess;
  // Runs just before the hand-over, when nothing after it may still print.
  std::function<void()> beforeStart;

  // The whole run: record check, choice, deployment and start. The exit status: 0 when the
  // host was started or the user cancelled, 1 after an error message or a failed start.
  int InitInstance();
};

// Shows message 0 (102), 5 (107) or 6 (108) in the program's error box, `more` on a line of its
// own after it.
void ShowStartMessage(CStartApp& app, int message, const std::string& more = {});

// Copies each of the five run-time files from <install>/Common/R14 (kind 0) or Common/2000
// (kinds 1 and 2) into the host's folder when it is there and the host's folder lacks it. A
// file already there is never replaced; links are not followed; failures are silent.
void DeployDebugRuntime(int releaseKind, const std::string& acadFolder);

// Starts `qvhost` of the host's folder with the product's folders on its search path; message
// 108 when the install record names no folder.
void StartAcad(CStartApp& app, int releaseKind, const std::string& acadFolder,
               const std::string& acadSupportPath);

// Replaces the running program by `program` with `args` (exec, never through a shell); false
// when that failed, after "Error>> %d : %s" when start errors are shown.
bool LaunchProcess(CStartApp& app, const std::string& program,
                   const std::vector<std::string>& args);

}  // namespace qv::launch
