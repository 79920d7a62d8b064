// The drawing list's file commands: each works on the drawing file and its information file
// together and keeps the store and the rows in step.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/tree_copy.h"
#include "host/ui/presenter.h"
#include "projectmanager/acad_registry.h"
#include "projectmanager/drawing_list_view.h"
#include "projectmanager/project_ids.h"
#include "projectmanager/project_message.h"
#include "projectmanager/recent_drawing_list.h"
#include "runtime/file_copy.h"

namespace qv::pm {
namespace {

namespace fs = std::filesystem;

int ask(const std::string& text, int flags = host::ui::MB_OK) {
  return projectMessage(text, flags);
}

// The drawing of that title in the folder, as ".dwg" or as the ".dxf" the host reads.
bool drawingExists(const std::string& folder, const std::string& title) {
  DrawingEntry probe;
  probe.folder = folder;
  probe.fileTitle = title;
  std::error_code ec;
  return fs::exists(drawingFile(probe), ec);
}

void fillFromFile(DrawingEntry& e, const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return;
  e.size = static_cast<std::uint32_t>(info.st_size & 0xFFFFFFFF);
  e.time = info.st_mtime;
  e.fileName = fs::path(file).filename().string();
}

// The extension of the file a drawing is kept in (".dwg" when it has none).
std::string extensionOf(const std::string& file) {
  const std::string ext = fs::path(file).extension().string();
  return ext.empty() ? ".dwg" : ext;
}

// The longest file name the folder's file system takes, in bytes.
std::size_t longestName(const std::string& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

// A file name the user typed must stay a name in the drawing's folder, one the file system
// takes with the drawing's extension and with ".dwi".
bool isPlainName(const std::string& text, const std::string& folder, const std::string& ext) {
  return !text.empty() && text != "." && text != ".." &&
         text.find_first_of("/\\") == std::string::npos &&
         text.size() + std::max<std::size_t>(ext.size(), 4) <= longestName(folder);
}

}  // namespace

int CSuperGridView::rowOfId(int id) const {
  const host::ui::ReportList* list = list_.Window();
  for (int r = 0; list && r < list->count(); ++r)
    if (!list_.IsHeadingRow(r) && list->itemData(r) == id) return r;
  return -1;
}

void CSuperGridView::addRowFor(const DrawingEntry& e) {
  host::ui::ReportList* list = list_.Window();
  if (!list) return;
  const bool grouped = list_.GetCategorySet() != nullptr;
  if (grouped) list_.ShowCategories(false);
  list_.InsertItemWithData(list->count(), e.id);
  if (grouped) list_.ShowCategories(true);
  SelectRow(rowOfId(e.id));
}

void CSuperGridView::OnNewDrawing() {
  if (store_.mode == DrawingStore::kRecent) {
    ask("최근도면 목록에서는 새 도면을 등록할 수 없습니다.\n작업 폴더로 가서 새 도면을 "
        "등록하십시요.");
    return;
  }
  std::string folder, file;
  if (!GetAcadTemplatePath(folder)) {
    ask("AutoCAD 템플레이트 디렉토리를 찿을 수 없습니다.!");
    return;
  }
  if (!GetAcadLastTemplate(file)) {
    ask("AutoCAD Drawing 템플레이트 파일을 찿을 수 없습니다.!");
    return;
  }
  const std::string source =
      host::os::joinPath(host::os::toHostPath(folder), host::os::toHostPath(file));
  // An existing "Drawing" is replaced only when the user says so; else the first free name.
  std::string title = "Drawing";
  if (drawingExists(store_.Folder(), title) &&
      ask(formatted("%s 파일명이 기존에 있습니다. 덮어 쓰기 할 까요.?", title),
          host::ui::MB_YESNO) != host::ui::IDYES) {
    for (int n = 1; drawingExists(store_.Folder(), title); ++n)
      title = "Drawing" + std::to_string(n);
  }
  const std::string target =
      host::os::joinPath(host::os::toHostPath(store_.Folder()), title + extensionOf(source));
  if (qv::WriteResult made = qv::copyFileReplacing(source, target); !made.ok()) {
    ask("AutoCAD Drawing 파일을 생성할 수 없습니다.!\n" + made.message());
    made.shown();
    return;
  }
  auto entry = std::make_unique<DrawingEntry>();
  entry->kind = 1;
  entry->fileTitle = title;
  entry->folder = store_.Folder();
  entry->scale = 1.0;
  entry->modified = true;
  fillFromFile(*entry, target);
  addRowFor(store_.addToFolder(std::move(entry)));
}

void CSuperGridView::OnCopyOrCut(bool cut) {
  const DrawingEntry* e = currentEntry();
  if (!e) return;
  held_.reset();
  commitPending();  // the copy takes the drawing's information as the list shows it
  if (e->kind == 1) {
    ask(cut ? "새 도면은 cut할 수 없습니다.!" : "새 도면은 copy할 수 없습니다.!");
    return;
  }
  held_ = std::make_unique<DrawingEntry>(*e);
  if (cut) held_->version = -1;
}

void CSuperGridView::OnPaste() {
  if (!held_) return;
  if (store_.mode == DrawingStore::kRecent) {
    ask("최근도면 목록에서는 Paste할 수 없습니다.\n작업 폴더로 가서 Paste하십시요.");
    return;
  }
  std::string title = held_->fileTitle;
  if (store_.IsTitleInFolder(title)) {
    const int answer = ask(formatted("%s 파일명이 기존에 있습니다. 덮어 쓰기 할 까요.?", title),
                           host::ui::MB_YESNOCANCEL);
    if (answer == host::ui::IDCANCEL) return;
    if (answer == host::ui::IDNO)
      for (int n = 1; drawingExists(store_.Folder(), title); ++n)
        title = held_->fileTitle + std::to_string(n);
  }
  const bool cut = held_->version == -1;
  const std::string folder = host::os::toHostPath(store_.Folder());
  const std::string source = drawingFile(*held_);
  const std::string target = host::os::joinPath(folder, title + extensionOf(source));
  std::error_code ec;
  // The drawing pasted onto itself: there is nothing to copy, and nothing may be deleted.
  if (fs::equivalent(source, target, ec)) {
    held_.reset();
    return;
  }
  if (qv::WriteResult pasted = qv::copyFileReplacing(source, target); !pasted.ok()) {
    ask(formatted("%s 파일을 복사할 수 없습니다.", source) + "\n" + pasted.message(),
        host::ui::MB_ICONERROR);
    pasted.shown();
    return;
  }
  if (cut) fs::remove(source, ec);
  // The pasted drawing's information is the copied one's or none, never what the drawing
  // pasted over had; and that drawing's row goes.
  const fs::path infoTarget =
      host::os::resolveCaseInsensitive(host::os::joinPath(folder, title + ".dwi"));
  fs::remove(infoTarget, ec);
  const fs::path info = host::os::resolveCaseInsensitive(qv::dwgInfoPath(*held_));
  // A cut drawing's information stays where it was unless its copy is whole.
  if (fs::exists(info, ec) && qv::copyFileReplacing(info, infoTarget).report() && cut)
    fs::remove(info, ec);
  if (const DrawingEntry* replaced = store_.IsTitleInFolder(title)) {
    const int row = rowOfId(replaced->id);
    if (current_ == replaced->id) current_ = 0;
    store_.RemoveEntry(store_.indexOfId(replaced->id));
    if (row >= 0) list_.Window()->deleteItem(row);
  }
  auto entry = std::make_unique<DrawingEntry>(*held_);
  entry->fileTitle = title;
  entry->folder = store_.Folder();
  entry->version = 1.0;
  entry->modified = false;
  fillFromFile(*entry, target);
  held_.reset();
  addRowFor(store_.addToFolder(std::move(entry)));
}

void CSuperGridView::OnDeleteDrawing() {
  const DrawingEntry* e = currentEntry();
  if (!e) return;
  if (ask(formatted("%s 파일을 지우겠습니까.?", drawingFile(*e)), host::ui::MB_YESNO) !=
      host::ui::IDYES)
    return;
  std::error_code ec;
  fs::remove(drawingFile(*e), ec);
  fs::remove(qv::dwgInfoPath(*e), ec);
  const int index = store_.indexOfId(e->id);
  const int row = rowOfId(e->id);
  current_ = 0;
  store_.RemoveEntry(index);
  if (store_.mode == DrawingStore::kRecent && recentRemoved) recentRemoved(index);
  host::ui::ReportList* list = list_.Window();
  if (!list || row < 0) return;
  list->deleteItem(row);
  const int next = std::min(row, list->count() - 1);
  if (next < 0) {
    list_.SelectRow(-1);
    frame_.setItemText(kMemoEdit, "");
    return;
  }
  SelectRow(next);
}

void CSuperGridView::renameDrawing(DrawingEntry& e, const std::string& text) {
  if (host::sameIgnoringAsciiCase(text, e.fileTitle)) return;
  const std::string folder = host::os::toHostPath(e.folder);
  const std::string source = drawingFile(e);
  if (!isPlainName(text, folder, extensionOf(source))) {
    ask("파일명에 쓸 수 없는 이름입니다: " + text);
    return;
  }
  const std::string newPath = host::os::joinPath(folder, text + ".dwg");
  // Messages name the files as they are on disk, ".dxf" ones included.
  const std::string target = host::os::joinPath(folder, text + extensionOf(source));
  const bool taken = store_.mode == DrawingStore::kWorkFolder ? store_.IsTitleInFolder(text)
                                                              : store_.IsPathInRecent(newPath);
  // A file of that name not in the list is never overwritten either.
  if (taken || drawingExists(e.folder, text)) {
    DrawingEntry existing;
    existing.folder = e.folder;
    existing.fileTitle = text;
    ask(formatted("%s 파일명은 기존에 있습니다.", drawingFile(existing)));
    return;
  }
  const std::string oldPath = drawingPath(e);
  if (ask(formatted("기존 파일명 %s 이\n\n새 파일명 %s 으로\n\n수정 되었습니다. 승인하겠습니까.?",
                    source, target),
          host::ui::MB_YESNO) != host::ui::IDYES)
    return;
  // A rename that fails names the file that keeps its name, and why.
  std::error_code ec;
  fs::rename(source, target, ec);
  if (ec) {
    qv::WriteResult failed =
        qv::WriteResult::failed(source, host::os::noteWriteFailure(ec.value()));
    ask(failed.message(), host::ui::MB_ICONINFORMATION);
    failed.shown();
    return;
  }
  RenameInRecentLists(oldPath, newPath);
  const std::string info = qv::dwgInfoPath(e);
  if (fs::exists(info, ec)) {
    fs::rename(info, host::os::joinPath(folder, text + ".dwi"), ec);
    if (ec) qv::WriteResult::failed(info, host::os::noteWriteFailure(ec.value())).report();
  }
  e.fileTitle = text;
  e.fileName = fs::path(target).filename().string();
  if (store_.mode == DrawingStore::kRecent && recentRenamed)
    recentRenamed(store_.indexOfId(e.id), text);
}

}  // namespace qv::pm
