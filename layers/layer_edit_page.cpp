/*
 * Edits one layer list at a time in memory and writes it back as a .LAH file. ReadRows loads rows_
 * and the lines that are no row; the report list carries indexes into rows_ as item data and gets
 * its cell texts through a callback, so an edit changes rows_ and sets modified_. Switching page
 * or list, or copying a list, first asks through AskToSave while listName_ still names the edited
 * list. Making a default or new list copies the file on disk, not rows_, which is why that
 * question has to come before the copy.
 */
#include "layers/layer_edit_page.h"

#include <iterator>

#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_drawing.h"
#include "layers/layer_list_combo.h"
#include "layers/layer_row_list.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"

namespace qv::layerconv {

namespace {

void editError(const std::string& text) {
  host::ui::messageBox(text, "도면층 편집", host::ui::MB_ICONERROR);
}

bool isDefaultList(const std::string& name) {
  return sameListName(name, "DEFAULT");
}

// By column id.
constexpr RowColumn kEditColumns[] = {{"", 0, 384, RowField::kNone},
                                      {"코드", 40, 32, RowField::kCode},
                                      {"설명", 210, 36, RowField::kDescription},
                                      {"도면층", 70, 36, RowField::kLayer},
                                      {"색", 50, 0, RowField::kColor},
                                      {"선종류", 110, 1, RowField::kLinetype}};

// Copies a list file's bytes over `target` by temporary file and rename.
qv::WriteResult copyListFile(const std::filesystem::path& from,
                             const std::filesystem::path& target) {
  std::string bytes;
  if (host::os::readWholeFile(from, bytes) != host::ErrorStatus::eOk)
    return qv::WriteResult::refused(target, from.string() + "을(를) 읽을 수 없습니다");
  // An existing file is replaced under the spelling it has on disk, so a target differing in case
  // doesn't become a second list.
  const std::filesystem::path file = host::os::resolveCaseInsensitive(target);
  if (file.empty()) return qv::WriteResult::failed(target, host::ErrorStatus::eFileNotFound);
  return qv::WriteResult::of(file, host::os::writeFileAtomically(file, bytes));
}

// The editor's box for a copy that failed: its own words, then the file and the reason.
void copyError(const std::string& text, qv::WriteResult& written) {
  editError(text + "\n" + written.message());
  written.shown();
}

}  // namespace

CNewLayerListDlg::CNewLayerListDlg() : Dialog(kIdd, "새 도면층 목록명") {
  addEdit(kName, "새 도면층 목록명");
  addStatic(-1, "주의) 현 도면층 목록을 복사하여 만들어집니다");
  addButton(host::ui::IDOK, "작성", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  bindString(kName, name);
}

CLayerEditDlg::CLayerEditDlg() : Dialog(kIdd, "도면층 편집") {
  addStatic(-1, "도면층 목록");
  addCombo(kListCombo, host::ui::ComboStyle::DropDownList, true);
  addReport(kRowList).setSize(480, 220);
  addButton(kAddRow, "새로운 도면층 추가", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addButton(kDeleteRow, "선택한 도면층 삭제", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addButton(kMakeDefault, "기본 도면층 목록으로 저장");
  addButton(kNewList, "새 도면층 목록 작성");
  on(kListCombo, host::ui::Notify::SelChanged, [this] { OnListChange(); });
  on(kAddRow, host::ui::Notify::Clicked, [this] { OnAddRow(); });
  on(kDeleteRow, host::ui::Notify::Clicked, [this] { OnDeleteRow(); });
  on(kMakeDefault, host::ui::Notify::Clicked, [this] { OnMakeDefault(); });
  on(kNewList, host::ui::Notify::Clicked, [this] { OnNewList(); });
  // The sheet's OK saves without asking; its Cancel drops the edits.
  onOK([this] {
    if (modified_) Save();
    return true;
  });
}

void CLayerEditDlg::initDialog() {
  Dialog::initDialog();
  pictures_[0].AttachWithBitmap(kAddRow, *this, 132, false);
  pictures_[0].SetToolTip("새로운 도면층 추가");
  pictures_[1].AttachWithBitmap(kDeleteRow, *this, 134, false);
  pictures_[1].SetToolTip("선택한 도면층 삭제");

  // Emptied first so that a second initialization doesn't list the names twice.
  linetypes_.clear();
  if (host::db::Database* db = layers::drawing())
    if (const auto* table =
            host::db::objectCast<host::db::SymbolTable>(db->peek(db->linetypeTableId())))
      for (host::db::ObjectId id : table->records()) {
        const auto* record = dynamic_cast<const host::db::SymbolTableRecord*>(db->peek(id));
        if (!record || record->isErased()) continue;
        const std::string name = host::os::upperCp949(record->name());
        // The name is already upper case, so both words are left out in whatever case the drawing
        // spells them. The remaining names become the choices of the in-place editor.
        if (name != "BYBLOCK" && name != "BYLAYER") linetypes_.push_back(name);
      }

  setUpRowList(rowList_, kRowList, *this, kEditColumns);
  rowList_.Window()->setEditLabels(true);
  // The item data is the index into rows_, which is what CellText expects; the list itself keeps
  // no copy of the texts.
  rowList_.SetTextCallback([this](int, int column, std::intptr_t item) {
    return CellText(static_cast<int>(item), column);
  });
  rowList_.SetCellQueryCallback([this](qv::GfxCellQuery& q) {
    switch (q.purpose) {
      case qv::GfxCellQuery::kLook:
        if (q.column == kColDescription) {
          q.flags |= qv::GfxCellQuery::kTextColor;
          q.textColor = 0x0000FF;  // RGB(255, 0, 0)
        }
        return 1;
      case qv::GfxCellQuery::kOpenEditor:
        q.choices = linetypes_;
        return 1;
      default:
        // The rows hold the edited texts (OnEndEdit): the cells keep showing them.
        return 0;
    }
  });
  on(kRowList, host::ui::Notify::BeginLabelEdit, [this](host::ui::Notification& n) {
    const int column = rowList_.GetColumnSubItem(n.subItem);
    // Description, layer and linetype are edited in place. The code stays fixed because it
    // identifies the row, and the colour is changed through the dialog that a double click opens.
    n.refuse = column != kColDescription && column != kColLayer && column != kColLinetype;
  });
  on(kRowList, host::ui::Notify::EndLabelEdit, [this](host::ui::Notification& n) {
    // With noText set there is no text to take over, so rows_ stays as it is.
    if (!n.noText) {
      const host::ui::ReportList* list = rowList_.Window();
      if (n.item >= 0 && n.item < list->count())
        OnEndEdit(static_cast<int>(list->itemData(n.item)), rowList_.GetColumnSubItem(n.subItem),
                  n.text);
    }
    // Refused even when OnEndEdit took the text: rows_ already holds it and the callback shows it,
    // so the list must not store a label of its own.
    n.refuse = true;
  });
  // The order matters: an open editor gets the click first, then the header and drags go to the
  // list's general handler, and what is left is a press on a cell. A double click runs the press
  // handling before it opens the colour dialog or the editor.
  rowList_.Window()->setPointerHandler([this](const host::ui::PointerEvent& click) {
    if (rowList_.OnEditorPointer(click)) return true;  // the open editor's drop list
    int column = -1;
    const int row = rowList_.HitTestCell(click.x, click.y, column);
    if (row < 0 || click.drag) return rowList_.OnPointer(click);  // the header
    rowList_.OnLButtonDown(click.x, click.y);
    if (click.doubleClick) {
      if (rowList_.GetColumnSubItem(column) == kColColor)
        OnColorCell(static_cast<int>(rowList_.Window()->itemData(row)));
      else
        rowList_.OnLButtonDblClk(click.x, click.y);
    }
    return true;
  });
}

std::string CLayerEditDlg::CellText(int row, int column) const {
  return rowCellText(kEditColumns, rows_, row, column);
}

void CLayerEditDlg::OnSetActive() {
  const std::string shown = fillListCombo(*get<host::ui::ComboBox>(kListCombo), listName_);
  // The combo may have settled on another entry, for instance when the list's file is gone, and
  // the page follows it. With an empty combo the old name is kept.
  if (!shown.empty()) listName_ = shown;
  EnableMakeDefault();
  ReadRows();
}

bool CLayerEditDlg::OnKillActive() {
  // The answer decides only whether the edits are saved; leaving the page is not held up.
  // OnSetActive reads the file again, so edits that were declined are gone when the page returns.
  AskToSave("변경된 사항을 저장하시겠습니까?\n%s.LAH");
  return true;
}

void CLayerEditDlg::ReadRows() {
  // With false the colours and linetypes come from the file, not from the drawing's layers. The
  // lines that are no row land in unread_, and Save needs them from this same read to put them
  // back in their places.
  rows_ = ReadLayerList(listName_, false, &unread_);
  RefillRows(-1);
}

void CLayerEditDlg::RefillRows(int select) {
  // The list is rebuilt from the row count alone, so this must run after each change in the number
  // of rows, or the item data would point at the wrong rows. A `select` of -1 selects nothing.
  refillRowList(rowList_, rows_.size());
  if (const host::ui::ReportList* list = rowList_.Window();
      list && select >= 0 && select < list->count())
    rowList_.SelectRow(select);
}

void CLayerEditDlg::Save() {
  if (qv::WriteResult written = WriteLayerList(listName_, rows_, unread_); !written.ok()) {
    editError(written.message());
    written.shown();
  } else if (!unread_.empty())
    qv::print("\n" + listName_ + ".LAH: " + std::to_string(unread_.front().number) + "번째 줄" +
              (unread_.size() > 1 ? " 외 " + std::to_string(unread_.size() - 1) + "줄" : "") +
              "은 도면층 줄로 읽을 수 없어 그대로 두었습니다.");
  modified_ = false;
}

void CLayerEditDlg::AskToSave(const char* question) {
  if (!modified_) return;
  std::string text = question;
  // Each question must contain "%s": without it find gives npos and replace throws.
  text.replace(text.find("%s"), 2, listName_);
  if (host::ui::messageBox(text, "도면층 편집", host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) ==
      host::ui::IDYES)
    Save();
  // Cleared on No as well, though rows_ holds the edits until the next ReadRows.
  modified_ = false;
}

int CLayerEditDlg::SelectedRow() const {
  return selectedRowIndex(rowList_, rows_.size());
}

bool CLayerEditDlg::OnEndEdit(int row, int column, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  // The change is tried on a copy, so a text that overflows its column leaves the stored row
  // untouched.
  LayerListRow edited = rows_[static_cast<std::size_t>(row)];
  std::string* field = column == kColDescription ? &edited.description
                       : column == kColLayer     ? &edited.layer
                       : column == kColLinetype  ? &edited.linetype
                                                 : nullptr;
  if (!field || host::os::compareCp949NoCase(*field, text) == 0) return false;
  *field = text;
  // Widths count bytes in code page 949, where a Hangul syllable takes two: 17 syllables are 34
  // bytes and too long for the 33 of a description.
  if (const std::string why = columnOverflow(edited); !why.empty()) {
    editError(why);
    return false;
  }
  rows_[static_cast<std::size_t>(row)] = std::move(edited);
  modified_ = true;
  return true;
}

void CLayerEditDlg::OnColorCell(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  int color = rows_[static_cast<std::size_t>(row)].color;
  if (!host::ui::colorDialog(color, false, color)) return;
  rows_[static_cast<std::size_t>(row)].color = color;
  modified_ = true;
}

void CLayerEditDlg::OnAddRow() {
  // The lowest unused number from 1 to 99: with C01, C02 and C04 taken it is 3, giving "C03". The
  // row still goes to the end of the list, not between its neighbours.
  const int number = nextFreeCode(rows_);
  if (number < 0) return editError("더 이상 추가할 코드가 없습니다.");
  char code[16];
  std::snprintf(code, sizeof code, "C%02d", number);
  rows_.push_back({code, "", "New", "", "CONTINUOUS", 7});
  RefillRows(static_cast<int>(rows_.size()) - 1);
  modified_ = true;
}

void CLayerEditDlg::OnDeleteRow() {
  const int row = SelectedRow();
  if (row < 0) return;
  // The number in the code decides, not the position: C29 is kept and C30 can go. Only a code
  // shorter than three characters is judged by its place, the first 29 rows being protected.
  if (isProtectedRow(rows_, static_cast<std::size_t>(row)))
    return editError("도면층중에 C29번 이하 코드는 삭제할 수 없습니다.");
  rows_.erase(rows_.begin() + row);
  // The row above the deleted one is selected. After deleting the first of five rows the size is
  // 4, so the last row, index 3, is selected; when the list is now empty the index is -1 and
  // nothing is.
  RefillRows(row > 0 ? row - 1 : static_cast<int>(rows_.size()) - 1);
  modified_ = true;
}

void CLayerEditDlg::EnableMakeDefault() {
  enable(kMakeDefault, !isDefaultList(listName_));
}

void CLayerEditDlg::OnListChange() {
  const std::string chosen = get<host::ui::ComboBox>(kListCombo)->text();
  // Picking the current list again must not reload it, as that would drop unsaved edits.
  if (chosen.empty() || sameListName(chosen, listName_)) return;
  // Asked before listName_ changes, because Save writes to the file listName_ names.
  AskToSave("변경된 사항을 저장하시겠습니까?\n%s.LAH");
  listName_ = chosen;
  EnableMakeDefault();
  ReadRows();
}

void CLayerEditDlg::OnMakeDefault() {
  AskToSave("변경된 사항을 저장한후 바꾸시겠습니까?\n%s.LAH");
  const std::filesystem::path from = layerListPath(listName_);
  const std::string folder = GetLayerListFolder();
  // The layer tools and the text tools read the install folder's list, the drafting modules
  // the Info folder's table: both are written.
  const std::filesystem::path info = qv::infoLahPath();
  if (folder.empty()) return editError("Default.LAH 파일로 복사 실패!!");
  for (const std::filesystem::path& target :
       {std::filesystem::path(folder + "Default.LAH"), info}) {
    // An empty Info path is passed over; the first copy that fails ends the command with its
    // message.
    if (target.empty()) continue;
    if (qv::WriteResult written = copyListFile(from, target); !written.ok())
      return copyError("Default.LAH 파일로 복사 실패!!", written);
  }
  auto* combo = get<host::ui::ComboBox>(kListCombo);
  // The page moves to the default list if the combo has it; otherwise it stays on the list just
  // copied.
  if (const int at = combo->findString(-1, "DEFAULT"); at >= 0) {
    combo->setCurSel(at);
    listName_ = "DEFAULT";
    ReadRows();
  }
  EnableMakeDefault();
}

void CLayerEditDlg::OnNewList() {
  AskToSave("변경된 사항을 저장한후 작성시겠습니까?\n%s.LAH");
  CNewLayerListDlg dialog;
  if (dialog.doModal() != host::ui::IDOK) return;
  // Cut at the first dot, so "site.LAH" gives "site" and the extension isn't doubled below;
  // without a dot the whole text is taken.
  std::string name = qv::trimBlanks(dialog.name.substr(0, dialog.name.find('.')));
  if (name.empty()) return editError("입력된 내용이 없습니다.");
  // The name becomes a file name in the list folder: no separators or reserved characters.
  if (name.find_first_of("\\/:*?\"<>|") != std::string::npos)
    return editError("도면층 목록명에 쓸 수 없는 문자가 있습니다.");
  // The combo's titles are upper case, so the new name has to match them for the duplicate check
  // and as an entry.
  name = host::os::upperCp949(name);
  auto* combo = get<host::ui::ComboBox>(kListCombo);
  // Checked before the copy, which would otherwise overwrite the existing list's file.
  if (combo->findStringExact(-1, name) >= 0) return editError("이미 존재하는 도면층 목록입니다.");
  const std::string target = GetLayerListFolder() + name + ".LAH";
  if (qv::WriteResult written = copyListFile(layerListPath(listName_), target); !written.ok())
    return copyError(host::os::upperCp949(target) + " 파일 생성 실패!", written);
  combo->setCurSel(combo->addString(name));
  listName_ = name;
  EnableMakeDefault();
  ReadRows();
}

}  // namespace qv::layerconv
