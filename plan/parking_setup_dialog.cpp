// The parking set-up dialog (136): the stall size file edited in a report list with checked
// cells, the number text style and height and the circle's diameter; "확 인" writes the file.
#include <cstdlib>

#include "plan/parking_data_file.h"
#include "plan/parking_dialogs.h"
#include "plan/parking_settings.h"
#include "runtime/headered_data_file.h"
#include "runtime/text_style_helpers.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

using host::ui::ComboBox;
using host::ui::Notify;
using host::ui::ReportList;

// Builds the controls and ties each notification to its handler. Changes of text style, height and
// diameter go into s_ as they are made; the row edits stay in the list, and the chosen row in
// current_, until the save button takes them.
CParkingSetupDlg::CParkingSetupDlg(ParkingSettings& settings)
    : Dialog(kIdd, "주차장 그리기 환경 설정"), s_(settings) {
  addButton(kPicture, "");
  addStatic(-1, "문자/기호");
  addStatic(-1, "문자유형:");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addStatic(-1, "문자높이:");
  addEdit(kHeight);
  addStatic(-1, "원의 지름:");
  addEdit(kDiameter);
  addButton(kAdd, "추  가");
  addButton(kDelete, "삭  제");
  addStatic(-1, "그리는 형태:");
  addRadio(kTypeA, "A Type", true);
  addRadio(kTypeB, "B Type");
  addReport(kList);
  addButton(kSave, "확 인");
  addButton(host::ui::IDCANCEL, "취 소");
  // The hidden default button: Enter in the list does not close the dialog.
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default).setVisible(false);

  onInit([this] { OnInit(); });
  on(host::ui::IDOK, Notify::Clicked, [] {});
  // The dialog closes only after a successful write, so a failed save leaves the edited rows on
  // screen for another try.
  on(kSave, Notify::Clicked, [this] {
    if (SaveParkingSizeList()) endDialog(host::ui::IDOK);
  });
  for (int id : {kTypeA, kTypeB})
    on(id, Notify::Clicked, [this] {
      type_ = isChecked(kTypeB) ? 1 : 0;
      showTypePicture();
    });
  on(kAdd, Notify::Clicked, [this] {
    type_ = isChecked(kTypeB) ? 1 : 0;
    const bool typeB = type_ == 1;
    // The cells follow the column order of the list. A B row starts with the wheel stop defaults
    // of ParkingSettings (1700, 100, 750), an A row with zeros there.
    const ParkingRow row = {
        typeB ? "B유형" : "A유형", "주차장",           "2300", "5000", typeB ? "1700" : "0",
        typeB ? "100" : "0",       typeB ? "750" : "0"};
    auto* list = get<ReportList>(kList);
    const int added = list->insertItem(list->count(), row[0]);
    for (int c = 1; c < 7; ++c)
      list->setItemText(added, c, row[std::size_t(c)]);
  });
  on(kDelete, Notify::Clicked, [this] {
    auto* list = get<ReportList>(kList);
    const int selected = list->selectedRow();
    if (selected < 0) return;
    // Must be worked out before deleteItem, while the count still includes the row. With current_
    // on the deleted row, removing index 2 of three moves it to 1, removing index 1 leaves it at
    // 1, now the following row, and removing a sole row gives -1.
    const bool wasLast = current_ == list->count() - 1;
    list->deleteItem(selected);
    if (wasLast) --current_;
    if (current_ >= list->count()) current_ = list->count() - 1;
    list->selectRow(current_);
    setFocus(kList);
  });
  on(kList, Notify::SelChanged, [this](host::ui::Notification& n) { current_ = n.item; });
  on(kList, Notify::EndLabelEdit, [this](host::ui::Notification& n) { OnCellEdit(n); });
  on(kStyle, Notify::SelChanged, [this] {
    if (get<ComboBox>(kStyle)->curSel() >= 0) s_.numberText.SetStyle(get<ComboBox>(kStyle)->text());
  });
  on(kHeight, Notify::Changed, [this] { OnPositiveEdit(kHeight, true); });
  on(kDiameter, Notify::Changed, [this] { OnPositiveEdit(kDiameter, false); });
}

void CParkingSetupDlg::OnInit() {
  // Held until the end so that OnPositiveEdit ignores changes which come from filling the fields
  // here and not from the user.
  filling_ = true;
  checkRadioInGroup(type_ == 1 ? kTypeB : kTypeA);
  picture_.SubclassItem(kPicture, *this);
  showTypePicture();
  list_.SubclassItem(kList, *this);
  list_.SetFullRowSelect(true);
  auto* list = get<ReportList>(kList);
  list->setEditLabels(true);
  const char* const titles[] = {"유형", "이름", "폭(A)", "길이(B)", "C", "D", "E"};
  const int widths[] = {40, 90, 60, 60, 60, 60, 60};
  // The seven columns match the cells of a ParkingRow and have to exist before LoadParkingSizeList
  // fills the rows.
  for (int c = 0; c < 7; ++c) {
    list->insertColumn(c, titles[c], widths[c]);
    list->setColumnFormat(c, 2);  // centred
  }
  // When the file cannot be read, the style list and both number fields stay unfilled and loaded_
  // is not set, which makes a later save refuse.
  if (LoadParkingSizeList()) {
    auto* combo = get<ComboBox>(kStyle);
    AddTextStyleNames(*combo);
    combo->setCurSel(combo->findString(-1, s_.numberText.GetStyle()));
    setItemText(kHeight, std::to_string(s_.numberText.GetSize()));
    setItemText(kDiameter, std::to_string(s_.markDiameter));
  }
  filling_ = false;
}

// Appends the file's rows to the list in file order, so a list index is also a row number in the
// file. Of the three failures, a wrong header is the one that returns without a message from here.
bool CParkingSetupDlg::LoadParkingSizeList() {
  std::vector<ParkingRow> rows;
  std::string detail;
  const ParkingFileRead read = readParkingRows(rows, &detail);
  if (read == ParkingFileRead::kMissing) {
    rxAlertWarning("주차장 데이터 파일이 없습니다.");
    return false;
  }
  if (read == ParkingFileRead::kWrongHeader) return false;
  if (read == ParkingFileRead::kError) {
    showParkingFileReadError(detail);
    return false;
  }
  auto* list = get<ReportList>(kList);
  for (const ParkingRow& row : rows) {
    const int added = list->insertItem(list->count(), row[0]);
    for (int c = 1; c < 7; ++c)
      list->setItemText(added, c, row[std::size_t(c)]);
  }
  loaded_ = true;
  // An index the file no longer covers becomes -1, meaning no row: with five rows, 4 is kept and 5
  // is not.
  current_ = s_.sizeIndex >= 0 && s_.sizeIndex < list->count() ? s_.sizeIndex : -1;
  list->selectRow(current_);
  setFocus(kList);
  return true;
}

void CParkingSetupDlg::showTypePicture() {
  picture_.SetBitmap(type_ == 1 ? 158 : 157, true);
}

void CParkingSetupDlg::OnCellEdit(host::ui::Notification& n) {
  // An edit ended with Escape changes nothing.
  if (n.noText) {
    n.refuse = true;
    return;
  }
  auto* list = get<ReportList>(kList);
  // The whole row goes to the check together with the edited column and its new text. An accepted
  // edit returns with n.refuse untouched; a rejected one is refused even when the check gives no
  // message.
  ParkingRow row;
  for (int c = 0; c < 7; ++c)
    row[std::size_t(c)] = list->itemText(n.item, c);
  std::string message;
  if (acceptParkingCellEdit(row, n.subItem, n.text, message)) return;
  if (!message.empty()) rxAlertWarning(message);
  n.refuse = true;
}

// Runs on every change of the height or diameter field. Empty text is passed over, so a field can
// be cleared and retyped while the setting keeps its last value.
void CParkingSetupDlg::OnPositiveEdit(int id, bool zeroAllowed) {
  if (filling_) return;
  const std::string text = itemText(id);
  if (text.empty()) return;
  // Text that does not start with a number reads as 0, which the diameter field rejects.
  const double value = std::atof(text.c_str());
  if (zeroAllowed ? value < 0 : value <= 0) {
    // Clearing the field is itself a change, so filling_ keeps that from entering this handler
    // again.
    filling_ = true;
    setItemText(id, "");
    filling_ = false;
    rxAlertWarning("양의 값을 입력하세요");
    return;
  }
  if (id == kHeight)
    s_.numberText.SetSize(static_cast<short>(FieldInt(text)));
  else
    s_.markDiameter = FieldInt(text);
}

bool CParkingSetupDlg::SaveParkingSizeList() {
  // A file that did not load is never written back: its rows would be lost.
  if (!loaded_) {
    rxAlertWarning("주차장 데이타 파일을 읽지 못하여 저장하지 않습니다.");
    return false;
  }
  auto* list = get<ReportList>(kList);
  std::vector<ParkingRow> rows;
  // Rows are collected in list order, which keeps current_ valid as a row number of the written
  // file.
  for (int r = 0; r < list->count(); ++r) {
    ParkingRow row;
    for (int c = 0; c < 7; ++c)
      row[std::size_t(c)] = list->itemText(r, c);
    rows.push_back(row);
  }
  std::string detail;
  if (!writeParkingRows(rows, &detail)) {
    showParkingFileCreateError(detail);
    return false;
  }
  // Set only after the write succeeded, so the stored index does not move to a row that the file
  // on disk lacks.
  s_.sizeIndex = current_;
  return true;
}

}  // namespace qv::plan
