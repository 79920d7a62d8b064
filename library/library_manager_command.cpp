// LibMan: the library dialog, then the insertion of the chosen drawing or the conversion of the
// folder's drawings, each opened and saved again in the host's own format.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "host/editor/document.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "library/library_manager.h"
#include "runtime/host_calls.h"
#include "runtime/ini_table.h"
#include "runtime/install_record.h"
#include "runtime/module_settings_ini.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"

namespace fs = std::filesystem;

namespace qv::lib {

namespace {

constexpr auto kLibraryManagerIni = iniTable("Library Manager DLG", [](auto& s, auto&& f) {
  f("PATH", s.path);
  f("INDEX", s.index);
  f("SELECT 16 Mode", s.select16);
  f("SELECT 4 Mode", s.select4);
  f("VIEW", s.view);
});

// The folder of the start-up LISP file: the older modules' install folder, else the install
// record's.
std::string startupFolder() {
  std::string folder = GetInstallPathFromIni();
  if (folder.empty()) folder = GetInstallFolder();
  return folder;
}

// Opens one drawing in place of the current one; false when the drawing that is current
// afterwards is not that file.
bool openDrawing(const std::string& path, const std::string& name) {
  if (sysInt("DBMOD") & 7)
    command({word("open"), word("y"), word(path)});
  else
    command({word("open"), word(path)});
  std::string opened = sysString("DWGNAME");
  return host::os::compareCp949NoCase(host::os::fileTitle(opened), host::os::fileTitle(name)) == 0;
}

void convertFolder(std::string folder) {
  const std::vector<std::string> names = managerFileList();
  SwapAcadLsp(0);
  auto progress = std::make_unique<CConvertProgressDlg>(static_cast<int>(names.size()));
  progress->create();
  if (!folder.empty() && !host::os::isPathSeparator(folder.back())) folder += '/';
  setSysInt("FILEDIA", 0);
  host::editor::Session& session = host::editor::Session::current();
  host::editor::Document* home = session.currentDocument();
  host::editor::Document* previous = nullptr;
  for (const std::string& name : names) {
    progress->sendMessage(CConvertProgressDlg::kStepMessage, 0, 0);
    const std::string path = folder + name;
    if (ClearReadOnly(path)) print("\n[" + name + "] 읽기 전용 속성을 해제했습니다.");
    if (!openDrawing(path, name)) {
      char text[512];
      std::snprintf(text, sizeof text, "\n[%s] 도면을 열지 못했습니다.", name.c_str());
      print(text);
      break;
    }
    // One drawing at a time: the one converted before goes once the next is open.
    if (previous && previous != home && previous != session.currentDocument())
      session.closeDocument(*previous);
    previous = session.currentDocument();
    command({word("zoom"), word("e")});
    // A drawing that cannot be saved back is said with its file and why, and fails the run.
    const std::string file = host::os::toHostPath(path);
    if (!previous || !WriteResult::of(file, session.saveDocument(*previous, file)).report()) {
      print("\n도면을 저장하지 못했습니다.");
      break;
    }
  }
  if (sysInt("DBMOD") & 7)
    session.postCommand("(command \"new\" \"y\"\"\") ");
  else
    session.postCommand("(command \"new\" \"\") ");
  session.postCommand(" ");
  setSysInt("FILEDIA", 1);
  progress->destroy();
  // The start-up file is put back at once (it stayed aside until the next command before).
  SwapAcadLsp(1);
}

}  // namespace

LibraryManagerSettings readLibraryManagerSettings() {
  LibraryManagerSettings s;
  s.path = GetInstallFolder();  // until a folder is kept
  if (!s.path.empty() && !host::os::isPathSeparator(s.path.back())) s.path += '/';
  kLibraryManagerIni.load(s, ModuleSettingsIni());
  return s;
}

void writeLibraryManagerSettings(const LibraryManagerSettings& s) {
  kLibraryManagerIni.save(s, ModuleSettingsIni());
}

std::vector<std::string> listDrawings(const std::string& folder) {
  std::vector<host::os::FolderEntry> entries;
  std::vector<std::string> names;
  if (host::os::listFolder(host::os::toHostPath(folder), "*.*", entries,
                           host::os::FolderListing::filesOnly) != host::ErrorStatus::eOk)
    return names;
  for (const host::os::FolderEntry& e : entries) {
    const std::string ext = host::os::upperCp949(host::os::fileExtension(e.name));
    if (ext == ".DWG" || ext == ".DXF") names.push_back(e.name);
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return host::os::upperCp949(a) < host::os::upperCp949(b);
  });
  return names;
}

std::vector<std::string>& managerFileList() {
  static std::vector<std::string> names;
  return names;
}

void SwapAcadLsp(int flag) {
  const std::string folder = startupFolder();
  if (folder.empty()) return;
  const fs::path dir = host::os::toHostPath(folder);
  const fs::path from = host::os::findCaseInsensitive(dir / (flag == 0 ? "acad.lsp" : "!acad.lsp"));
  std::error_code ec;
  if (from.empty() || !fs::is_regular_file(from, ec)) return;
  fs::rename(from, dir / (flag == 0 ? "!acad.lsp" : "acad.lsp"), ec);
  // Not put aside, each drawing converted runs it; not put back, the next session starts
  // without it: either is said.
  if (ec) WriteResult::failed(from, host::os::noteWriteFailure(ec.value())).report();
}

bool ClearReadOnly(const std::string& path) {
  const fs::path file = host::os::findCaseInsensitive(host::os::toHostPath(path));
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return false;
  const fs::perms perms = fs::status(file, ec).permissions();
  if (ec || (perms & fs::perms::owner_write) != fs::perms::none) return false;
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
  return !ec;
}

int RunLibraryDialog(std::string& path, std::string& folder) {
  SwapAcadLsp(1);
  CLibraryDlg dialog;
  if (dialog.doModal() != host::ui::IDOK) return 0;
  if (dialog.converting()) {
    folder = dialog.folder();
    return 2;
  }
  path = dialog.chosenPath();
  return 1;
}

CConvertProgressDlg::CConvertProgressDlg(int count) : Dialog(kIdd, "도면 변환...") {
  addSlider(kProgress, 0, std::max(count, 0));
  addButton(host::ui::IDOK, "확인");
  addButton(host::ui::IDCANCEL, "취소");
  show(host::ui::IDOK, false);
  enable(host::ui::IDOK, false);
  show(host::ui::IDCANCEL, false);
  enable(host::ui::IDCANCEL, false);
  onMessage(kStepMessage, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    auto* bar = get<host::ui::Slider>(kProgress);
    bar->setPos(bar->pos() + 1);
    return 0;
  });
}

int CConvertProgressDlg::position() const {
  return get<host::ui::Slider>(kProgress)->pos();
}

CFolderPickDlg::CFolderPickDlg(const std::string& caption, const std::string& message,
                               const std::string& startFolder)
    : Dialog(kIdd, caption.empty() ? "File Dialog" : caption), start_(startFolder) {
  addTree(kTree);
  addStatic(kText, message);
  addButton(host::ui::IDOK, "확인");
  addButton(host::ui::IDCANCEL, "취소");
  onInit([this] {
    tree_.SubclassItem(kTree, *this);
    tree_.Initialize(start_);
  });
  onOK([this] {
    result_ = tree_.GetSelectedPath();
    return true;
  });
}

}  // namespace qv::lib

void LibMan() {
  qv::print("\n>> Library Manager..");
  std::string path, folder;
  const int result = qv::lib::RunLibraryDialog(path, folder);
  if (result == 1 && !path.empty()) qv::lib::InsertDrawingAsBlock(path);
  if (result == 2) qv::lib::convertFolder(folder);
}
