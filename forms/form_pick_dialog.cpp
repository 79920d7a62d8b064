/*
 * Lets a person choose a form drawing from a folder tree and hands the choice back in startFolder.
 * A folder message from the tree reaches OnFolderChosen, which refills the file list; a row
 * selected there becomes a full path and a preview. startFolder serves both ways: it is read once
 * when the dialog opens, then cleared by a refill and set by a selection.
 */
#include "forms/form_pick_dialog.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "host/os/file_search.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/system_colors.h"

namespace qv::forms {

namespace ui = host::ui;

// "/a/b.dwg" gives "/a/", "/a/" stays as it is, and "/b.dwg" gives "/" without a second separator.
std::string formPickStartFolder(const std::string& startPath) {
  if (startPath.empty()) return {};
  if (host::os::isPathSeparator(startPath.back())) return startPath;
  const std::string folder = host::os::folderOf(startPath);
  if (folder.empty() || host::os::isPathSeparator(folder.back())) return folder;
  return folder + "/";
}

// "A3FORM.DWG" becomes "A3form.dwg"; a name that starts with a digit only goes to lower case. The
// casts to unsigned char matter for Korean names: their bytes can be negative as char, which
// tolower and isalpha do not accept.
std::string formPickListName(const std::string& fileName) {
  std::string name = fileName;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0])))
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

CFormPickDlg::CFormPickDlg() : Dialog(kIdd, "도면폼 등록") {
  addTree(kTree);
  addReport(kFiles).insertColumn(0, "", 200);
  addButton(kFolderLabel, "").setSize(458, 23);
  addButton(kPreview, "").setSize(150, 176);
  addButton(ui::IDOK, "등록", ui::ButtonStyle::Default);
  addButton(ui::IDCANCEL, "취소");

  onInit([this] { OnInitDialog(); });
  // A selection with another code changes nothing, yet is answered with 1 as well.
  onMessage(qv::kMsgFolderSelected, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    const auto* s = reinterpret_cast<const qv::FolderSelection*>(w);
    if (s && s->code == 999) OnFolderChosen(s->path);
    return 1;
  });
  on(kFiles, ui::Notify::SelChanged,
     [this] { OnItemChanged(get<ui::ReportList>(kFiles)->selectedRow()); });
  onOK([this] { return OnOK(); });
}

void CFormPickDlg::OnInitDialog() {
  preview_.SubclassItem(kPreview, *this);
  preview_.FreePreview();
  folderLabel_.SubclassItem(kFolderLabel, *this, false);
  folderLabel_.SetBackColor(0xFFFFFF);
  folderLabel_.SetTextColor(0x000000);
  // A copy is taken, as startFolder is emptied when a folder's files are listed.
  std::string start = startFolder;
  if (start.empty()) start = host::os::programFolder().string() + "/";
  tree_.SubclassItem(kTree, *this);
  tree_.Initialize(start);
  auto* files = get<ui::ReportList>(kFiles);
  if (files->count() > 0) {
    files->selectRow(0);
    OnItemChanged(0);
  }
}

void CFormPickDlg::OnFolderChosen(const std::string& folder) {
  folderLabel_.SetText(folder);
  folder_ = folder;
  refillFiles();
}

void CFormPickDlg::refillFiles() {
  auto* files = get<ui::ReportList>(kFiles);
  files->deleteAllItems();
  startFolder.clear();
  // Drawings are ".dwg" files or the DXF the host writes in their place.
  std::vector<std::string> names;
  for (const char* pattern : {"*.dwg", "*.dxf"}) {
    std::vector<host::os::FolderEntry> entries;
    host::os::listFolder(folder_, pattern, entries, host::os::FolderListing::filesOnly);
    for (const host::os::FolderEntry& e : entries)
      names.push_back(formPickListName(e.name));
  }
  // The list is sorted ascending: names in the order of their text, case ignored.
  files->setSortAscending(true);
  for (const std::string& name : names)
    files->insertItem(files->count(), name);
}

void CFormPickDlg::OnItemChanged(int row) {
  if (row < 0) {
    startFolder.clear();
    return;
  }
  // The name is read back from the row, since the sorted list need not keep the order in which the
  // files were found.
  startFolder = host::os::joinPath(folder_, get<ui::ReportList>(kFiles)->itemText(row, 0));
  preview_.LoadPreview(startFolder, true);
}

bool CFormPickDlg::OnOK() {
  if (get<ui::ReportList>(kFiles)->selectedRow() < 0) {
    ui::messageBox("도면폼이 선택되지 않았습니다.", {}, ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  return true;
}

}  // namespace qv::forms
