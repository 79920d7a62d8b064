// The steel list dialog (131): the steel section file edited in a report list; the row chosen
// becomes the column's section at once, OK writes the file.
#include "plan/column_dialogs.h"
#include "plan/column_settings.h"
#include "plan/steel_data_file.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

using host::ui::Notify;
using host::ui::ReportList;

CSteelListDlg::CSteelListDlg(ColumnSettings& settings) : Dialog(kIdd, "철골 설정"), s_(settings) {
  addButton(kPicture, "");
  addReport(kList);
  addButton(kAdd, "추  가");
  addButton(kDelete, "삭  제");
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kAdd, Notify::Clicked, [this] {
    auto* list = get<ReportList>(kList);
    const int row = list->insertItem(list->count(), "0");
    for (int c = 1; c < 4; ++c)
      list->setItemText(row, c, "0");
    list_.EditCell(row, 0);
    s_.steelRow = row;
    list->selectRow(row);
    takeRow(row);
  });
  on(kDelete, Notify::Clicked, [this] {
    auto* list = get<ReportList>(kList);
    const int selected = list->selectedRow();
    if (selected < 0) return;
    const int count = list->count();
    list->deleteItem(selected);
    // The chosen row was the last one: the choice moves to the new last row, or to none.
    if (count == s_.steelRow + 1) s_.steelRow = count - 2;
    list->selectRow(s_.steelRow);
  });
  on(kList, Notify::SelChanged, [this](host::ui::Notification& n) { takeRow(n.item); });
  // A cell edit begun while "추  가"'s editor is open ends that editor first, as leaving it
  // does: left open, it wrote its "0" back later over the edit.
  on(kList, Notify::BeginLabelEdit, [this] {
    if (list_.Editor()) list_.SetFocus();
  });
  on(kList, Notify::EndLabelEdit, [this](host::ui::Notification& n) {
    if (n.noText) return;
    get<ReportList>(kList)->setItemText(n.item, n.subItem, n.text);
    takeRow(n.item);
  });
}

void CSteelListDlg::OnInit() {
  picture_.AttachWithBitmap(kPicture, *this, 155, true);
  picture_.SetToolTip("철골 구조");
  list_.SubclassItem(kList, *this);
  auto* list = get<ReportList>(kList);
  list->setEditLabels(true);
  const char* titles[] = {"높이(H)", "폭(B)", "웨브 두께(T1)", "플렌지 두께(T2)"};
  const int widths[] = {70, 70, 100, 105};
  for (int c = 0; c < 4; ++c) {
    list->insertColumn(c, titles[c], widths[c]);
    list->setColumnFormat(c, 2);  // centred
  }
  EnsureAndLoadSteelList();
}

bool CSteelListDlg::EnsureAndLoadSteelList() {
  std::string detail;
  if (!ensureSteelDataFileExists(&detail)) {
    showSteelFileCreateError(detail);
    return false;
  }
  std::vector<SteelRow> rows;
  const SteelFileRead read = readSteelRows(rows, &detail);
  if (read == SteelFileRead::kWrongHeader) return false;
  auto* list = get<ReportList>(kList);
  for (const SteelRow& r : rows) {
    const int row = list->insertItem(list->count(), r[0]);
    for (int c = 1; c < 4; ++c)
      list->setItemText(row, c, r[std::size_t(c)]);
  }
  if (read == SteelFileRead::kError) {
    showSteelFileReadError(detail);
    return false;
  }
  loaded_ = true;
  list->selectRow(s_.steelRow >= 0 && s_.steelRow < list->count() ? s_.steelRow : -1);
  setFocus(kList);
  return true;
}

void CSteelListDlg::takeRow(int row) {
  auto* list = get<ReportList>(kList);
  if (row < 0 || row >= list->count()) return;
  s_.steelRow = row;
  const auto v = steelRowValues({list->itemText(row, 0), list->itemText(row, 1),
                                 list->itemText(row, 2), list->itemText(row, 3)});
  s_.steelH = v[0], s_.steelB = v[1], s_.steelT1 = v[2], s_.steelT2 = v[3];
}

bool CSteelListDlg::SaveSteelList() {
  // A file that did not load is never written back: its rows would be lost.
  if (!loaded_) {
    rxAlertWarning("철골 데이타 파일을 읽지 못하여 저장하지 않습니다.");
    return false;
  }
  auto* list = get<ReportList>(kList);
  std::vector<SteelRow> rows;
  for (int r = 0; r < list->count(); ++r)
    rows.push_back(
        {list->itemText(r, 0), list->itemText(r, 1), list->itemText(r, 2), list->itemText(r, 3)});
  std::string detail;
  if (!writeSteelRows(rows, &detail)) {
    showSteelFileCreateError(detail);
    return false;
  }
  return true;
}

bool CSteelListDlg::OnOK() {
  return SaveSteelList();
}

}  // namespace qv::plan
