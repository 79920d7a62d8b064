/*
 * Lists the title fields that have a box stored for one form and deletes those boxes one at a
 * time. Opening the dialog fills the list through storedFieldBox, or ends it with a message if
 * there is nothing to list. Each deletion goes straight to clearFieldBox, so closing the dialog
 * afterwards takes nothing back.
 */
#include "forms/title_position_dialog.h"

#include "forms/form_box_file.h"
#include "forms/title_field.h"
#include "host/base/ascii_case.h"
#include "host/ui/host_dialogs.h"
#include "runtime/profile_settings.h"

namespace qv::forms {

namespace ui = host::ui;

namespace {

// The fields in the order the list names them.
constexpr const char* kListOrder[] = {"Project",   "Building", "Title",  "Designer",
                                      "Inspector", "Approval", "Date",   "Scale",
                                      "DwgNo",     "ProjCode", "SheetNo"};

}  // namespace

CTitlePositionDlg::CTitlePositionDlg(std::string formPath)
    : Dialog(kIdd, "위치 설정 삭제"), formPath_(std::move(formPath)) {
  addReport(kList);
  addButton(kDelete, "");
  addButton(ui::IDOK, "닫기", ui::ButtonStyle::Default);
  onInit([this] { OnInitDialog(); });
  on(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

void CTitlePositionDlg::OnInitDialog() {
  list_.SubclassItem(kList, *this);
  list_.SetFullRowSelect(true);
  ui::ReportList* rows = list_.Window();
  rows->insertColumn(0, "HiddenColumn", 200);
  delete_.AttachWithBitmap(kDelete, *this, kDeleteBitmap, false);
  delete_.SetToolTip("삭제");
  // Every key in kListOrder must be in the title field table, because the result of
  // titleFieldByKey is dereferenced directly.
  for (const char* key : kListOrder)
    if (!storedFieldBox(formPath_, key).empty())
      rows->insertItem(rows->count(), titleFieldByKey(key)->name);
  if (rows->count() == 0) {
    ui::messageBox("위치가 설정된게 하나도 없습니다.", {}, ui::MB_OK | ui::MB_ICONERROR);
    endDialog(ui::IDCANCEL);
    return;
  }
  rows->selectRow(0);
}

void CTitlePositionDlg::OnDelete() {
  ui::ReportList* rows = list_.Window();
  const int row = rows->selectedRow();
  if (row < 0) {
    ui::messageBox("위치를 삭제할 아이템을 선택해 주십시요.", {}, ui::MB_OK | ui::MB_ICONQUESTION);
    return;
  }
  const std::string name = rows->itemText(row, 0);
  // The row holds only the Korean name, so the key is found by matching that name against the
  // table.
  for (const TitleField& f : titleFields())
    if (host::sameIgnoringAsciiCase(name, f.name)) clearFieldBox(formPath_, f.key);
  rows->deleteItem(row);
  // Deleting row 2 selects row 1; deleting row 0 selects the row that moved up into its place.
  if (rows->count() > 0) rows->selectRow(row > 0 ? row - 1 : 0);
}

}  // namespace qv::forms
