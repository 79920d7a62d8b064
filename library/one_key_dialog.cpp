/*
 * Runs the dialog that lists, edits and saves the command aliases of one .pgp file at a time.
 * kind_ names the file, LoadPgpFile() parses it into file_, and fillRows() gives each list row the
 * index of its record in file_.aliases as item data. Cell text is produced from the records, and
 * edits go into the record first and are then shown again. saved_ tracks unsaved edits, while
 * acadChanged_ tells the caller that the ACAD aliases need to be read again. OnDestroy() has to
 * run after the modal loop, because it offers the last save and stores the layout.
 */
#include "library/one_key_dialog.h"

#include <filesystem>
#include <system_error>

#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/file_copy.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"

namespace qv::onekey {

namespace {

namespace ui = host::ui;
namespace fs = std::filesystem;

constexpr const char* kColumnKey = "Software\\Velnox\\QuarVent\\ARX\\QvOneKey";
constexpr const char* kSizeKey = "SoftWare\\Velnox\\QuarVent\\ARX\\QvOneKey\\WindowSize";
// Heading for records without a category. It is used only for grouping; the record's own category
// stays empty.
constexpr const char* kNoCategoryName = "분류명없음";

// Callers test for IDYES, so any other answer counts as no.
int ask(const std::string& text) {
  return ui::messageBox(text, {}, ui::MB_YESNO | ui::MB_ICONQUESTION);
}

void tell(const std::string& text) {
  ui::messageBox(text, {}, ui::MB_OK);
}

// Turns a backslash path into a host path and matches its name without regard to case, so kind
// "ACAD" also finds a file stored as acad.pgp.
fs::path existing(const std::string& path) {
  return host::os::resolveCaseInsensitive(host::os::toHostPath(path));
}

}  // namespace

// Adds a separator only where one is missing: "C:\QV" becomes "C:\QV\". An empty location stays
// empty, so paths built on it are relative.
std::string GetInstallFolderSlash() {
  std::string folder = QVReg().GetLocation();
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

OneKeyDlg::OneKeyDlg() : ResizableDialog(kTemplateId, "QuarVent One Key") {
  SetSizeKey(kSizeKey);
  setWindowSize(420, 300);
  addStatic(kKindsLabel, "OneKey종류").moveWindow({8, 10, 72, 26});
  addCombo(kKinds, ui::ComboStyle::DropDownList, true).moveWindow({76, 6, 196, 160});
  addButton(kCopyToActive, "ACAD.PGP로 저장").moveWindow({204, 6, 324, 28});
  addReport(kList).moveWindow({8, 34, 412, 258});
  addButton(kCategoryView, "").moveWindow({8, 266, 32, 290});
  addButton(kAdd, "").moveWindow({36, 266, 60, 290});
  addButton(kDelete, "").moveWindow({64, 266, 88, 290});
  addButton(kSave, "").moveWindow({92, 266, 116, 290});
  addButton(1, "명령 실행", ui::ButtonStyle::Default).moveWindow({252, 266, 332, 290});
  addButton(2, "닫기").moveWindow({336, 266, 412, 290});
  AddAnchor(kList, kStretchRight | kStretchDown);
  for (int id : {kCategoryView, kAdd, kDelete, kSave})
    AddAnchor(id, kMoveDown);
  AddAnchor(1, kMoveRight | kMoveDown);
  AddAnchor(2, kMoveRight | kMoveDown);

  on(kKinds, ui::Notify::SelChanged, [this] { OnKindChanged(); });
  on(kCopyToActive, ui::Notify::Clicked, [this] { OnCopyToActivePgp(); });
  on(kCategoryView, ui::Notify::Clicked, [this] { OnToggleCategoryView(); });
  on(kAdd, ui::Notify::Clicked, [this] { OnAddAlias(); });
  on(kDelete, ui::Notify::Clicked, [this] { OnDeleteAlias(); });
  on(kSave, ui::Notify::Clicked, [this] { SavePgpFile(); });
  on(kList, ui::Notify::EndLabelEdit, [this](ui::Notification& n) {
    // The list never takes the typed text itself. OnEndCellEdit() validates it, stores it in the
    // record and redraws the row from there, so a rejected entry falls back to the old text. The
    // displayed column is first mapped to its field number, which need not be the same.
    n.refuse = true;
    if (!n.noText) OnEndCellEdit(n.item, list_.GetColumnSubItem(n.subItem), n.text);
  });
  onOK([this] { return OnRunCommand(); });
}

OneKeyDlg::~OneKeyDlg() = default;

std::string OneKeyDlg::kindFile(const std::string& kind) const {
  return GetInstallFolderSlash() + "R14\\" + kind + ".pgp";
}

// The order matters: FillKindList() sets kind_, which LoadPgpFile() needs for its path, and the
// list control must be subclassed and have its columns and text callbacks before fillRows() fills
// it.
void OneKeyDlg::initDialog() {
  ResizableDialog::initDialog();
  acadChanged_ = false;
  const int bitmaps[] = {133, 132, 134, 136};
  const char* tips[] = {"종류별 보기 On/Off", "단축 명령에 새로 등록", "단축 명령에서 삭제",
                        "하드디스크에 저장"};
  // Runs parallel to bitmaps and tips; the three arrays must keep the same order and length.
  const int ids[] = {kCategoryView, kAdd, kDelete, kSave};
  for (int k = 0; k < 4; ++k) {
    buttons_[k].AttachWithBitmap(ids[k], *this, bitmaps[k], true);
    buttons_[k].SetToolTip(tips[k]);
  }
  // Hidden until changed() reports an edit.
  show(kSave, false);
  FillKindList();
  LoadPgpFile();
  list_.SubclassItem(kList, *this);
  list_.Window()->setEditLabels(true);
  CListColumnSet& columns = list_.CreateColumnSet();
  columns.AddColumn(0, "", nullptr, 0, 0, 384);
  columns.AddColumn(1, "Key", nullptr, 0, 60, 36);
  columns.AddColumn(2, "FullCommand", nullptr, 0, 100, 36);
  columns.AddColumn(3, "설명", nullptr, 0, 180, 36);
  columns.AddColumn(4, "분류", nullptr, 0, 50, 34);
  const int order[] = {0, 1, 2, 3, 4};
  columns.SetDefaultColumns(5, order);
  // Read after the defaults are in place; OnDestroy() writes the layout back under the same key.
  columns.LoadFromRegistry(host::os::Hive::kCurrentUser, kColumnKey);
  list_.ModifyListStyle(0, 0x1e);
  list_.SubclassHeader();
  list_.ModifyListStyle(0, 15);
  list_.ApplyColumnSet();
  list_.SetCellQueryCallback([this](qv::GfxCellQuery& q) { return OnCellInfoRequest(q); });
  list_.SetTextCallback(
      [this](int, int column, std::intptr_t data) { return OnGetCellText(column, data); });
  fillRows();
  list_.SetRowHeight(17, false);
}

void OneKeyDlg::FillKindList() {
  auto* kinds = get<ui::ComboBox>(kKinds);
  kinds->resetContent();
  std::vector<host::os::FolderEntry> files;
  host::os::listFolder(host::os::toHostPath(GetInstallFolderSlash() + "R14"), "*.pgp", files,
                       host::os::FolderListing::filesOnly);
  for (const host::os::FolderEntry& f : files)
    if (std::string title = host::os::fileTitle(f.name); !title.empty()) kinds->addString(title);
  // The dialog starts on ACAD whatever the folder holds. Copying to ACAD.PGP is disabled, since
  // source and target would be the same file.
  kind_ = "ACAD";
  kinds->setCurSel(kinds->findStringExact(-1, "ACAD"));
  enable(kCopyToActive, false);
}

void OneKeyDlg::LoadPgpFile() {
  saved_ = true;
  // Emptied before reading, so a file that fails to open shows an empty list rather than the
  // previous kind's aliases under the new name.
  file_ = {};
  std::string text;
  std::vector<std::string> badLines;
  if (readSharedTextFile(existing(kindFile(kind_)), text, &badLines) != SharedTextRead::kOk) {
    ui::messageBox("PGP 파일을 열지 못했습니다.\n" + kindFile(kind_), {},
                   ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  // A line with a stray byte keeps it through a save: said once here, with its line.
  for (const std::string& line : badLines)
    print("\n" + line);
  file_ = readPgpAliases(text);
}

// Copies the file on disk to the .bak, reads that text back and merges the records into it, then
// writes the result over the list. Any failed step returns false before saved_ is set, so the
// edits still count as unsaved. For kind "ACAD" the backup is R14\ACAD.bak.
bool OneKeyDlg::SavePgpFile() {
  const fs::path file = existing(kindFile(kind_));
  const fs::path backup = existing(GetInstallFolderSlash() + "R14\\" + kind_ + ".bak");
  // The backup takes the list's bytes, not its permissions: a list that is read-only today must
  // not leave a read-only backup that refuses every later save.
  std::string bytes;
  if (host::os::readWholeFile(file, bytes) != host::ErrorStatus::eOk) return false;
  if (!WriteResult::of(backup, host::os::writeFileAtomically(backup, bytes)).report()) return false;
  std::string previous;
  // The merge starts from the backup just written, so the list is not overwritten unless that
  // backup can be read.
  if (readSharedTextFile(backup, previous) != SharedTextRead::kOk) return false;
  std::string text = writePgpAliases(previous, file_);
  if (!writeSharedTextFile(file, text).report()) return false;
  saved_ = true;
  // Makes runOneKey() send "reinit" once the dialog has closed.
  if (sameName(kind_, "ACAD")) acadChanged_ = true;
  show(kSave, false);
  return true;
}

// Rewrites every cell of the row from its record, mapping each displayed column to its field.
// Heading rows have no record and are skipped.
void OneKeyDlg::showRow(int row) {
  ui::ReportList* list = list_.Window();
  if (!recordOfRow(row)) return;
  for (int column = 0; column < list->columnCount(); ++column)
    list->setItemText(row, column,
                      OnGetCellText(list_.GetColumnSubItem(column), list->itemData(row)));
}

void OneKeyDlg::fillRows() {
  ui::ReportList* list = list_.Window();
  list_.DeleteCategorySet();
  list->deleteAllItems();
  // The item data is the index into file_.aliases, and it is what ties a row to its record once
  // grouping changes the row order.
  for (std::size_t i = 0; i < file_.aliases.size(); ++i)
    list_.InsertItemWithData(static_cast<int>(i), static_cast<std::intptr_t>(i));
  if (categoryView_) {
    makeCategories();
    list_.CategorySet()->Rebuild(*list);
  }
  // The count is taken after Rebuild(), so rows moved by the grouping get their text too.
  for (int row = 0; row < list->count(); ++row)
    showRow(row);
}

// Gives null for a heading row or an index out of range. The pointer goes into the vector, so it
// must not be used after an alias is added or erased.
AliasRecord* OneKeyDlg::recordOfRow(int row) {
  ui::ReportList* list = list_.Window();
  if (row < 0 || row >= list->count() || list_.IsHeadingRow(row)) return nullptr;
  const std::intptr_t data = list->itemData(row);
  if (data < 0 || data >= static_cast<std::intptr_t>(file_.aliases.size())) return nullptr;
  return &file_.aliases[static_cast<std::size_t>(data)];
}

// May return a heading row in category view, so callers still have to go through recordOfRow().
int OneKeyDlg::currentRow() const {
  const ui::ReportList* list = list_.Window();
  const int row = list->selectedRow();
  return row >= 0 && row < list->count() ? row : -1;
}

// With touchesAcad set, an edit to the ACAD list raises acadChanged_ at once; other edits leave
// that to a successful SavePgpFile().
void OneKeyDlg::changed(bool touchesAcad) {
  saved_ = false;
  if (touchesAcad && sameName(kind_, "ACAD")) acadChanged_ = true;
  show(kSave, true);
}

void OneKeyDlg::OnKindChanged() {
  if (sameName(kind_, "ACAD")) enable(kCopyToActive, false);
  auto* kinds = get<ui::ComboBox>(kKinds);
  const std::string chosen = kinds->itemText(kinds->curSel());
  // Choosing the current kind again does not reload it, so unsaved edits survive.
  if (chosen.empty() || sameName(chosen, kind_)) return;
  if (!saved_) {
    // Has to happen while kind_ still names the old file, because SavePgpFile() builds its path
    // from it. Answering no drops the edits, as LoadPgpFile() replaces file_ below.
    if (ask(kind_ + ".PGP 내용이 변경되었습니다.\n저장하시겠습니까?") == ui::IDYES) {
      SavePgpFile();
    } else {
      saved_ = true;
      show(kSave, false);
    }
  }
  kind_ = chosen;
  LoadPgpFile();
  fillRows();
  enable(kCopyToActive, !sameName(kind_, "ACAD"));
}

void OneKeyDlg::OnCopyToActivePgp() {
  if (!saved_) {
    // The copy below takes the file on disk, so edits reach ACAD.PGP only if they are saved first.
    if (ask("변경된 사항을 저장한후 바꾸시겠습니까?") == ui::IDYES)
      SavePgpFile();
    else
      saved_ = true;
  }
  const fs::path active = existing(GetInstallFolderSlash() + "R14\\ACAD.PGP");
  if (WriteResult copied = copyFileOver(existing(kindFile(kind_)), active); !copied.ok()) {
    ui::messageBox("ACAD.PGP 파일로 복사 실패!!\n" + copied.message(), {},
                   ui::MB_OK | ui::MB_ICONERROR);
    copied.shown();
    return;
  }
  auto* kinds = get<ui::ComboBox>(kKinds);
  // After the copy the dialog moves to the ACAD list and reloads it, so the rows show what the
  // active file now holds.
  if (const int acad = kinds->findStringExact(-1, "ACAD"); acad >= 0) {
    kinds->setCurSel(acad);
    acadChanged_ = true;
    kind_ = "ACAD";
    LoadPgpFile();
    fillRows();
  }
  enable(kCopyToActive, false);
}

void OneKeyDlg::OnAddAlias() {
  changed(true);
  file_.aliases.push_back({});
  // The blank record goes last in the vector and its row last in the list: with three aliases
  // present, the new one gets index 3.
  const int row = list_.InsertItemWithData(list_.Window()->count(),
                                           static_cast<std::intptr_t>(file_.aliases.size() - 1));
  setFocus(kList);
  list_.SelectRow(row);
  show(kSave, true);
}

void OneKeyDlg::OnDeleteAlias() {
  changed(true);
  const int row = currentRow();
  const AliasRecord* a = recordOfRow(row);
  if (!a) return;
  ui::ReportList* list = list_.Window();
  const std::intptr_t removed = list->itemData(row);
  file_.aliases.erase(file_.aliases.begin() + removed);
  list->deleteItem(row);
  // Erasing shifts the later records down by one, so the rows pointing at them must follow: after
  // index 2 of 5 is removed, rows holding 3 and 4 become 2 and 3. Going by item data rather than
  // row position keeps this right in any row order.
  for (int r = 0; r < list->count(); ++r)
    if (!list_.IsHeadingRow(r) && list->itemData(r) > removed)
      list->setItemData(r, list->itemData(r) - 1);
  // Keeps the selection at the same place, or on the new last row: deleting row 4 of five gives
  // min(4, 3) = 3.
  if (list->count() > 0) list_.SelectRow(std::min(row, list->count() - 1));
  show(kSave, true);
}

// Puts the record in the group whose name matches exactly, adding the group on first use, so
// groups appear in the order their first records arrive.
void OneKeyDlg::CategoryOfRow(CListCategorySet& set, std::intptr_t data) {
  const std::string& c = file_.aliases[static_cast<std::size_t>(data)].category;
  const std::string name = c.empty() ? kNoCategoryName : c;
  for (std::size_t i = 0; i < set.Categories().size(); ++i)
    if (set.Categories()[i].name == name) return set.Put(static_cast<int>(i), data);
  set.Put(set.AddCategory(name), data);
}

// Takes the field number, not the position on screen. Field 0 and an index outside the aliases
// give empty text.
std::string OneKeyDlg::OnGetCellText(int column, std::intptr_t data) const {
  if (data < 0 || data >= static_cast<std::intptr_t>(file_.aliases.size())) return {};
  const AliasRecord& a = file_.aliases[static_cast<std::size_t>(data)];
  switch (column) {
    case 1:
      return a.key;
    case 2:
      return a.command;
    case 3:
      return a.comment;
    case 4:
      return a.category;
    default:
      return {};
  }
}

void OneKeyDlg::makeCategories() {
  list_.CreateCategorySet().SetCallbacks(
      [this](CListCategorySet& set, std::intptr_t data) { CategoryOfRow(set, data); }, nullptr,
      [](std::intptr_t) { return std::string(); });
}

// Grouping is built only in fillRows(), so switching the view refills the whole list from file_.
void OneKeyDlg::OnToggleCategoryView() {
  categoryView_ = !categoryView_;
  fillRows();
  show(kSave, !categoryView_);
  show(kDelete, !categoryView_);
}

void OneKeyDlg::OnEndCellEdit(int row, int column, const std::string& text) {
  AliasRecord* a = recordOfRow(row);
  if (!a) return;
  switch (column) {
    case 1:
      if (text.empty()) {
        tell("단축key는 빈칸으로 설정할 수 없습니다.!");
        break;
      }
      if (!sameName(text, a->key)) {
        // Compares against every other record before storing, so that two aliases cannot share a
        // key; on a clash the row is redrawn with its old key.
        for (const AliasRecord& other : file_.aliases)
          if (&other != a && sameName(other.key, text)) {
            tell("[" + text + "] key는 기존에 있는 key이오니,\n\n다른 이름으로 입력하십시요.!");
            showRow(row);
            return;
          }
      }
      a->key = text;
      // Keys are stored in capitals, a to z only: "la" becomes "LA".
      for (char& c : a->key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      changed(true);
      break;
    case 2:
      if (text.empty()) {
        tell("Command는 빈칸으로 설정할 수 없습니다.!");
      } else if (!sameName(text, a->command)) {
        a->command = text;
        changed(false);
      }
      break;
    case 3:
      if (text != a->comment) {
        a->comment = text;
        changed(false);
      }
      break;
    case 4:
      if (text != a->category) {
        a->category = text;
        // Editing the category clears inPreamble, even when the new category is empty.
        a->inPreamble = false;
        changed(false);
        // A category not seen before joins file_.categories, which OnCellInfoRequest() offers as
        // choices the next time a cell editor opens.
        bool known = false;
        for (const std::string& c : file_.categories)
          known = known || sameName(c, text);
        if (!known && !text.empty()) file_.categories.push_back(text);
      }
      break;
  }
  showRow(row);
}

int OneKeyDlg::OnCellInfoRequest(qv::GfxCellQuery& q) {
  switch (q.purpose) {
    case qv::GfxCellQuery::kLook:
      if (q.column == 1) {
        q.textColor = 255;
        q.flags |= qv::GfxCellQuery::kTextColor;
      }
      return 1;
    case qv::GfxCellQuery::kOpenEditor:
      q.choices = file_.categories;
      return 1;
    // Nothing is stored here; the text reaches the record through OnEndCellEdit().
    case qv::GfxCellQuery::kStoreText:
      return 1;
    default:
      return 0;
  }
}

bool OneKeyDlg::OnRunCommand() {
  const int row = currentRow();
  if (row < 0) {
    tell("선택된 명령이 없어서 실행 시킬 수 없습니다.!");
    return false;
  }
  const AliasRecord* a = recordOfRow(row);
  if (!a) {
    tell("선택된 명령을 찾을 수 없습니다.!");
    return false;
  }
  if (a->command.empty()) {
    tell("빈 명령 입니다.....!");
    return false;
  }
  // Kept in members because runOneKey() sends the command only after the dialog has ended. The
  // refusals above return false without touching them.
  chosenKey_ = a->key;
  chosenCommand_ = a->command;
  if (!saved_ && ask("변경된 사항을 저장 할까요 ?") == ui::IDYES) SavePgpFile();
  return true;
}

// runOneKey() calls this before it checks whether the ACAD aliases changed, because the save
// offered here can still raise acadChanged_.
void OneKeyDlg::OnDestroy() {
  storeSize();
  if (!saved_ && ask("변경된 사항을 저장 할까요 ?") == ui::IDYES) SavePgpFile();
  if (categoryView_) list_.DeleteCategorySet();
  if (list_.ColumnSet()) {
    list_.ColumnSet()->ReadFromList(*list_.Window());
    list_.ColumnSet()->SaveToRegistry(host::os::Hive::kCurrentUser, kColumnKey);
  }
}

}  // namespace qv::onekey
