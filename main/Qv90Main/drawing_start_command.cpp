// DDSTART: the drawing start dialog, then the drawing's scale, limits, file and form drawing,
// or the project manager or the drawing forms command.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/commands/module_services.h"
#include "host/editor/file_search.h"
#include "host/editor/open_document_search.h"
#include "host/editor/session.h"
#include "host/os/module_library.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "main/Qv90Main/ddstart_dialog_call.h"
#include "main/Qv90Main/drawing_start.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/command_frame.h"
#include "runtime/drawing_info.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"
#include "rxSysVarStack.h"

namespace qv::main {

namespace {

using host::editor::InputToken;
using host::editor::Session;

std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

void copyText(char* buffer, std::size_t size, const std::string& text) {
  std::snprintf(buffer, size, "%s", text.c_str());
}

void answerFolder(int role, char* folder) {
  copyText(folder, kDDStartLocationSize, GetQuarventLocation(role));
}

// The scale offered: LTSCALE above 1, else the drawing-information file's scale (none when it
// is 0 or missing), else 50 when there is no such file.
std::string offeredScale(const std::string& drawingName) {
  char text[64];
  double ltScale = sysReal("LTSCALE");
  if (ltScale > 1) {
    std::snprintf(text, sizeof text, "%.0f", ltScale);
    return text;
  }
  DrawingInfoRecord info;
  info.folder = sysString("DWGPREFIX");
  info.fileTitle = drawingName;
  std::string file = dwgInfoPath(info);
  if (host::os::findCaseInsensitive(file).empty()) return "50";
  std::vector<std::string> badLines;
  ReadDwgInfoFile(info, &badLines);
  for (const std::string& line : badLines)
    print("\n" + line);
  std::snprintf(text, sizeof text, "%.0f", info.scale);
  return text[0] == '0' ? std::string() : std::string(text);
}

// True when the drawing's file (or the DXF the host writes for it) exists.
bool drawingFileExists(const std::string& path) {
  return !host::editor::findDrawingFile(path).empty();
}

// True when `path` is the file of the open drawing itself.
bool isOpenDrawingsFile(const std::string& path) {
  const std::filesystem::path& own = Session::current().currentDocument()->path();
  std::error_code ec;
  return !own.empty() && std::filesystem::equivalent(host::editor::findDrawingFile(own.string()),
                                                     host::editor::findDrawingFile(path), ec);
}

// Saves the new drawing to `path` and says what was written. The drawing file there before is
// kept under a name of its own (plan.replaced.dxf), which no later save reuses, with its
// drawing-information file beside it (plan.replaced.dwi); the open drawing's own file keeps its
// information file too, since it still describes the drawing.
void saveDrawing(const std::string& folder, const std::string& name, const std::string& path) {
  Session& s = Session::current();
  // Two open drawings never share one file: the later save would undo the other's.
  if (const host::editor::Document* other = host::editor::findOpenDocument(s, path);
      other && other != s.currentDocument()) {
    print("\n<*ERROR*> " + path +
          " 파일은 열려 있는 다른 도면의 파일이어서 새 도면을 저장하지 않았습니다. 그 도면을 "
          "닫거나 다른 이름을 쓰십시오.");
    return;
  }
  const bool itself = isOpenDrawingsFile(path);
  const host::commands::DrawingReplaced saved =
      host::commands::saveDrawingOver(*s.currentDocument(), path);
  if (!saved.saved) {
    print("\n<*ERROR*> " + path + " 파일을 저장하지 못했습니다 (" + saved.failure + ").");
    return;
  }
  if (!saved.replaced) {
    print("\n새 도면을 " + saved.written.string() + "에 저장했습니다.");
    return;
  }
  if (saved.backup.empty()) {
    print("\n<*WARNING*> " + saved.written.string() +
          " 파일을 새 도면으로 바꾸었으나 있던 도면을 보관하지 못했습니다 (" + saved.failure +
          ").");
    return;
  }
  DrawingInfoRecord info;
  info.folder = folder;
  info.fileTitle = name;
  std::string infoKept;
  qv::WriteResult infoWrite =
      keepDwgInfoFileAs(info, saved.backup.stem().string(), itself, infoKept);
  print("\n새 도면을 " + saved.written.string() + "에 저장했습니다. 있던 도면은 " +
        saved.backup.string() + (infoKept.empty() ? "" : ", 도면정보는 " + infoKept) +
        "(으)로 보관했습니다.");
  infoWrite.report();
}

void saveNewDrawing(const std::string& workFolder, const std::string& name, bool overwrite) {
  std::string folder;
  std::error_code ec;
  if (!workFolder.empty()) {
    std::filesystem::path found = host::os::findCaseInsensitive(workFolder);
    if (!found.empty()) std::filesystem::current_path(found, ec);
    if (!found.empty() && !ec) folder = found.string();
  }
  if (folder.empty()) folder = sysString("DWGPREFIX");
  // The drawing is named after the file the host writes, so that DWGNAME and the recent
  // list name a file that exists.
  std::string path = withSeparator(folder) + name + ".dxf";
  // A drawing there under another case of the name (or another form of its Hangul) is the one
  // replaced and kept, as the question says, rather than left beside a second file.
  if (const std::filesystem::path there = host::os::findCaseInsensitive(path); !there.empty())
    path = there.string();
  if (overwrite || !drawingFileExists(path)) {
    saveDrawing(folder, name, path);
    return;
  }
  namespace ui = host::ui;
  if (ui::messageBox("[" + path + "]\n화일이 이미 존재합니다.\n저장하시겠습니까?(Y/N)", {},
                     ui::MB_YESNO | ui::MB_ICONERROR) == ui::IDYES)
    saveDrawing(folder, name, path);
  else
    print("\n<*WARNING*> 작업 화일 생성 취소됨. SaveAs를 이용하기 바람.");
}

// Inserts the form drawing once per scale; false when it is missing.
bool placeForm(const std::string& formPath, double scale) {
  if (!drawingFileExists(formPath)) {
    print("\n<*ERROR*> 설정된 폼 도면이 없습니다.");
    return false;
  }
  std::string blockName = host::os::fileTitle(formPath);
  host::geom::Point3d at(0, 0, 0);
  if (!FindBlockInsertByScale(blockName, at, scale) &&
      InsertDrawingAsBlock(formPath, "0", at, scale))
    command({InputToken::typed("zoom"), InputToken::typed("e")});
  return true;
}

}  // namespace

void paperSize(int kind, int& width, int& height) {
  static constexpr int kSizes[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
  width = height = 0;
  if (kind < 0 || kind > 4) return;
  width = kSizes[kind][0];
  height = kSizes[kind][1];
}

namespace {

void drawingStart() {
  std::string folder = GetQuarventLocation(kRoleStartDialog);
  std::string dllPath = folder + "/QvDDStart.DLL";
  host::os::ModuleLibrary library;
  if (library.load(folder, "QvDDStart.DLL") != host::ErrorStatus::eOk) {
    print("\n<*ERROR*> " + dllPath + " 파일이 없습니다.");
    return;
  }
  auto* call = library.findFunction<CallDDStartDlgFunction>("CallDDStartDlg");
  if (!call) {
    library.unload();
    print("\n<*ERROR*> QvDDSart.Dll이 손상되었습니다.");
    return;
  }

  std::string drawingName = sysString("DWGNAME");
  if (std::size_t dot = drawingName.rfind('.'); dot != std::string::npos) drawingName.erase(dot);
  char name[kDDStartNameSize], workFolder[kDDStartFolderSize] = "", scaleText[kDDStartScaleSize];
  char formPath[kDDStartFormSize] = "", menuFile[kDDStartMenuSize] = "";
  copyText(name, sizeof name, drawingName);
  copyText(scaleText, sizeof scaleText, offeredScale(drawingName));
  int overwrite = 0, form = 0, unused = 0, menuCheck = 0, paperKind = 0;
  int result = call(name, &overwrite, workFolder, scaleText, &form, formPath, &unused, &menuCheck,
                    &paperKind, menuFile, &answerFolder);
  library.unload();

  if (result != kDDStartCancelled && menuCheck) {
    setSysInt("CMDECHO", 0);
    CheckProductMenu(menuFile);
  }
  if (result == kDDStartCancelled) return;
  if (result == kDDStartProjectManager) {
    Session::current().postCommand("QVPROJECT ");
    return;
  }

  double scale = sysReal("LTSCALE");
  if (std::strcmp(scaleText, kDDStartUserScale) != 0) {
    scale = scaleText[0] ? std::atof(scaleText) : 50.0;
    setSysReal("LTSCALE", scale);
    setSysReal("DIMSCALE", scale);
  }
  int width, height;
  paperSize(paperKind, width, height);
  char limits[64];
  std::snprintf(limits, sizeof limits, "%d,%d", width * int(scale), height * int(scale));
  {
    // The host's LIMITS and ZOOM say nothing inside DDSTART.
    RxSysVarStack vars;
    vars.PushInt("CMDECHO", 0);
    command({InputToken::typed("limits"), InputToken::typed("0,0"), InputToken::typed(limits)});
    command({InputToken::typed("zoom"), InputToken::typed("a")});
  }

  saveNewDrawing(workFolder, name, overwrite != 0);
  // The form manager's way leaves the form to the form window.
  if (result == kDDStartNewDrawing && form && formPath[0] && !placeForm(formPath, scale)) return;
  if (result == kDDStartDrawingForms) Session::current().postCommand("BORDERIX ");
}

}  // namespace

}  // namespace qv::main

extern "C" void DDSTART() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::main::drawingStart);
}
