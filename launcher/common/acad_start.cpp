/*
 * Starts the chosen host in place of this process and reports what prevents it. StartAcad finds
 * the product's folder, builds the host's arguments and passes them to LaunchProcess, which comes
 * back with false when the start failed. Failures end up as status 1 in the shared CStartApp,
 * whose command line flags also decide whether the system's error text is shown.
 */
#include "launcher/common/acad_start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/os/tree_copy.h"
#include "host/ui/host_dialogs.h"
#include "launcher/common/launcher_strings.h"
#include "runtime/file_copy.h"
#include "runtime/install_record.h"

namespace qv::launch {

namespace fs = std::filesystem;

namespace {

// A folder as the record gives it, as a host path without trailing separators.
std::string folderWithoutSeparators(const std::string& text) {
  std::string folder = host::os::toHostPath(text);
  // Several trailing separators go at once. The root folder "/" comes back empty and so counts as
  // no folder for the callers.
  while (!folder.empty() && folder.back() == '/')
    folder.pop_back();
  return folder;
}

bool isPlainFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file is not accepted as a source.
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

bool isPresent(const fs::path& path) {
  std::error_code ec;
  // A dangling link counts as present, and so does a name differing in case alone, so the copy
  // leaves either in place.
  return fs::exists(fs::symlink_status(path, ec)) || !host::os::findCaseInsensitive(path).empty();
}

}  // namespace

CStartApp::CStartApp(const std::vector<std::string>& args) {
  cmdInfo.ParseCommandLine(args);
  showStartErrors = (cmdInfo.flags & kShowStartErrors) != 0;
}

void ShowStartMessage(CStartApp& app, int message, const std::string& more) {
  app.status = 1;
  std::string text = loadLauncherString(startMessageString(message));
  if (!more.empty()) text += "\n" + more;
  host::ui::messageBox(text, kStartCaption, host::ui::MB_OK | host::ui::MB_ICONERROR);
}

void DeployDebugRuntime(int releaseKind, const std::string& acadFolder) {
  const std::string install = GetInstallFolder();
  if (install.empty() || releaseKind < 0 || releaseKind > 2 || acadFolder.empty()) return;
  // Kinds 1 and 2 share the files of the "2000" folder.
  const fs::path source = fs::path(install) / "Common" / (releaseKind == 0 ? "R14" : "2000");
  const fs::path target = folderWithoutSeparators(acadFolder);
  for (const char* name : kDebugRuntimeFiles) {
    const fs::path from = host::os::findCaseInsensitive(source / name);
    if (from.empty() || !isPlainFile(from) || isPresent(target / name)) continue;
    // The start goes on without it (the host loads none of these); the person is told.
    if (qv::WriteResult copied = qv::copyFileReplacing(from, target / name); !copied.ok()) {
      std::fprintf(stderr, "%s\n", copied.message().c_str());
      copied.shown();
    }
  }
}

void StartAcad(CStartApp& app, int releaseKind, const std::string& acadFolder,
               const std::string& acadSupportPath) {
  QVReg record(kShippedProductVersion);
  const std::string install = folderWithoutSeparators(record.GetLocation());
  if (install.empty()) {
    ShowStartMessage(app, kMsgNoInstall);
    return;
  }
  const std::string productPath = buildProductPath(releaseKind, install, record.GetVersion());
  std::vector<std::string> args = BuildAcadCommandLine(app.cmdInfo, productPath, acadSupportPath);
  // Only an absolute folder names the host: an empty or relative one would start whatever
  // program of that name the current folder holds.
  const std::string folder = folderWithoutSeparators(acadFolder);
  // A relative folder such as "acad" leaves the program empty, which LaunchProcess treats as a
  // file not found.
  const std::string program = fs::path(folder).is_absolute() ? folder + "/qvhost" : std::string();
  if (!LaunchProcess(app, program, args)) app.status = 1;
}

bool LaunchProcess(CStartApp& app, const std::string& program,
                   const std::vector<std::string>& args) {
  if (app.beforeStart) app.beforeStart();
  // A successful replacement discards this process's memory, and buffered output with it, so both
  // streams are written out first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::string reason;
  // Cleared so that a value found after the attempt belongs to it, and saved right after the call
  // before other calls can change it.
  errno = 0;
  const host::ErrorStatus es = program.empty() ? host::ErrorStatus::eFileNotFound
                               : app.replaceProcess
                                   ? app.replaceProcess(program, args, &reason)
                                   : host::os::replaceProcess(program, args, &reason);
  int failure = errno;
  if (es == host::ErrorStatus::eOk) return true;  // a test's stand-in that records the start
  // An attempt that set no errno still needs a number to show: access errors become EACCES, the
  // rest ENOENT. An empty program takes this path, since no start is tried, and on Linux reads
  // "Error>> 2 : No such file or directory".
  if (failure == 0) failure = es == host::ErrorStatus::eFileAccessErr ? EACCES : ENOENT;
  if (app.showStartErrors) {
    char text[512];
    std::snprintf(text, sizeof text, "\nError>> %d : %s", failure, std::strerror(failure));
    host::ui::messageBox(text, kStartCaption, host::ui::MB_OK);
  }
  return false;
}

}  // namespace qv::launch
