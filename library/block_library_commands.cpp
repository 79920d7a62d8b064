// The library commands: each opens the browser on its row of the command table; the last-icon
// command replays the last of them through the script ii.scr. The wall module's exports they
// reach for door and window plan symbols are bound here.
#include <cstdio>
#include <fstream>

#include "host/base/status.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "library/block_library.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/write_failure.h"

namespace qv::lib {

namespace {

// Every LibNN command passes a fixed category and subcategory to one helper, which runs the block
// library inside a command frame. Two wall module function pointers sit in one shared static: the
// binders write it and the forwarding functions read it, so until a binding succeeds the
// forwarders return fallback values. The last-icon command builds a script line from the saved
// category pair, writes it to disk, and only then has the host run it.
constexpr const char* kWallModule = "Qv90Wall";

struct WallExports {
  ForExportFn* forExport = nullptr;
  Wot4ExportFn* wot4Export = nullptr;
};
WallExports& wallExports() {
  static WallExports exports;
  return exports;
}

void library(int category, int subCategory) {
  qv::runCommand({.keepVars = false}, [&] { RunBlockLibrary(category, subCategory); });
}

}  // namespace

// True only when both exports are found. Clearing the pair first means a failure at the session,
// manager or load step leaves no pointers from an earlier binding.
bool bindWallExports() {
  WallExports& w = wallExports();
  w = {};
  if (!host::editor::Session::exists()) return false;
  auto* modules = host::editor::ModuleManager::of(host::editor::Session::current());
  if (!modules) return false;
  if (!modules->isLoaded(kWallModule) && modules->load(kWallModule) != host::ErrorStatus::eOk)
    return false;
  // The compiler cannot check these casts, so both function types must match what the module
  // exports under these exact names.
  w.forExport = reinterpret_cast<ForExportFn*>(modules->findExport(kWallModule, "ForExport"));
  w.wot4Export = reinterpret_cast<Wot4ExportFn*>(modules->findExport(kWallModule, "Wot4Export"));
  return w.forExport && w.wot4Export;
}

// Replaces both pointers together without loading a module; a null one makes its forwarder return
// the fallback.
void bindWallExports(ForExportFn* forExport, Wot4ExportFn* wot4Export) {
  wallExports() = {forExport, wot4Export};
}

// Gives -1 while unbound.
int forExport(int width, bool showDialog) {
  ForExportFn* f = wallExports().forExport;
  return f ? f(width, showDialog) : -1;
}

// Gives 0 while unbound and leaves side, angle and point unwritten.
int wot4Export(int mode, int* side, double* angle, double* point) {
  Wot4ExportFn* f = wallExports().wot4Export;
  return f ? f(mode, side, angle, point) : 0;
}

}  // namespace qv::lib

void Lib00() {
  qv::lib::library(0, 0);
}
void Lib10() {
  qv::lib::library(1, 0);
}
void Lib11() {
  qv::lib::library(1, 1);
}
void Lib12() {
  qv::lib::library(1, 2);
}
void Lib13() {
  qv::lib::library(1, 3);
}
void Lib20() {
  qv::lib::library(2, 0);
}
void Lib21() {
  qv::lib::library(2, 1);
}
void Lib22() {
  qv::lib::library(2, 2);
}
void Lib23() {
  qv::lib::library(2, 3);
}
void Lib30() {
  qv::lib::library(3, 0);
}
void Lib31() {
  qv::lib::library(3, 1);
}
void Lib32() {
  qv::lib::library(3, 2);
}
void Lib33() {
  qv::lib::library(3, 3);
}
void Lib34() {
  qv::lib::library(3, 4);
}
void Lib35() {
  qv::lib::library(3, 5);
}
void Lib40() {
  qv::lib::library(4, 0);
}
void Lib41() {
  qv::lib::library(4, 1);
}
void Lib50() {
  qv::lib::library(5, 0);
}
void Lib51() {
  qv::lib::library(5, 1);
}
void Lib52() {
  qv::lib::library(5, 2);
}
void Lib53() {
  qv::lib::library(5, 3);
}
void Lib60() {
  qv::lib::library(6, 0);
}
void Lib70() {
  qv::lib::library(7, 0);
}
void Lib80() {
  qv::lib::library(8, 0);
}
void Lib90() {
  qv::lib::library(9, 0);
}
// The last digit is the subcategory and the digits before it the category, so Lib100 is 10 and 0.
void Lib100() {
  qv::lib::library(10, 0);
}
void Lib101() {
  qv::lib::library(10, 1);
}

void LastIconAction() {
  qv::runCommand({.banner = ">>  Last icon action", .guard = false}, [] {
    const qv::lib::LibrarySettings& s = qv::lib::librarySettings();
    const std::string path = qv::infoDataFilePath("ii.scr").string();
    const std::string line = qv::lib::lastIconScriptLine(s.lastCategory, s.lastSubCategory) + "\n";
    const std::filesystem::path file = host::os::toHostPath(path);
    qv::WriteResult written = qv::WriteResult::of(file, host::os::writeFileReplacing(file, line));
    if (!written.ok()) {
      // A very long path is cut to fit the buffer, terminator included.
      char message[512];
      std::snprintf(message, sizeof message, "\n<*ERROR*> '%s' 파일을 열 수 없습니다.",
                    path.c_str());
      qv::print(message);
      written.report();
      // Leaving here keeps a script file from an earlier run from being replayed.
      return;
    }
    qv::command({qv::word("script"), qv::word(path)});
  });
}
