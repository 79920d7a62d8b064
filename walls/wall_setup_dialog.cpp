// The set-up dialog (132): the wall type table Qv9Wall.Dat edited in a report list, and the
// drawing method picked by its radios.
#include <cstdint>
#include <cstdio>

#include "rxMessageBoxes.h"
#include "walls/wall_dialogs.h"
#include "walls/wall_settings.h"

namespace qv::walls {

using host::ui::Notify;
using host::ui::ReportList;

namespace {

// The order is that of WallSettings::drawingMethod: entry i labels radio kByPoints + i and is its
// tip, so reordering the names alone would mislabel the methods.
const char* const kMethodNames[] = {"포인트 지정", "중심선 선택", "두점 지정", "기둥 벽체"};

}  // namespace

// Builds the controls and hooks up the handlers; the list itself is filled in OnInit. Edits live
// only in the list's cells until OnOK writes them out.
WallDrawSetupDialog::WallDrawSetupDialog(WallSettings& settings)
    : Dialog(kIdd, "벽체 그리기 환경 설정"), s_(settings) {
  addReport(kList);
  addPicture(kPicture, 133);
  addStatic(-1, "벽 두께");
  addButton(kAdd, "추  가");
  addButton(kDelete, "삭  제");
  addStatic(-1, "그리기 방법");
  for (int i = 0; i < 4; ++i) {
    addStatic(-1, kMethodNames[i]);
    // Picture buttons as large as their 100 x 80 pictures and the frame.
    addRadio(kByPoints + i, kMethodNames[i], i == 0).setSize(102, 82);
  }
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kAdd, Notify::Clicked, [this] {
    auto* list = get<ReportList>(kList);
    int row = list->insertItem(list->count(), "유형");
    // The cells are A, B, C and D. The total already agrees, 300 + 0 + 0 = 300, so no call to
    // UpdateTotalThickness is needed.
    const char* cells[] = {"300", "300", "0", "0"};
    for (int c = 0; c < 4; ++c)
      list->setItemText(row, c + 1, cells[c]);
  });
  on(kDelete, Notify::Clicked, [this] {
    auto* list = get<ReportList>(kList);
    int selected = list->selectedRow();
    if (selected < 0) return;
    // Must be taken before the row goes, since the count changes. With four rows and current_ 3,
    // deleting leaves three rows and current_ becomes 2; deleting the only row leaves -1.
    // Elsewhere the index stays and names the row that moved up.
    const bool wasLast = current_ == list->count() - 1;
    list->deleteItem(selected);
    if (wasLast || current_ >= list->count()) current_ = list->count() - 1;
    list->selectRow(current_);
    UpdateSetupPicture();
  });
  on(kList, Notify::SelChanged, [this](host::ui::Notification& n) {
    current_ = n.item;
    UpdateSetupPicture();
  });
  on(kList, Notify::EndLabelEdit, [this](host::ui::Notification& n) {
    // Column 1 is derived from B, C and D, so typing into it is refused.
    if (n.subItem == 1) {
      rxAlertWarning("벽체 전체 두께(A)는 수정이 안됩니다.");
      n.refuse = true;
      return;
    }
    // The cell must hold the new text first, because the total and the picture are both worked out
    // from the list's cells. A changed name (column 0) leaves the total alone.
    get<ReportList>(kList)->setItemText(n.item, n.subItem, n.text);
    if (n.subItem >= 2) UpdateTotalThickness(n.item);
    UpdateSetupPicture();
  });
}

void WallDrawSetupDialog::OnInit() {
  auto* list = get<ReportList>(kList);
  list->setFullRowSelect(true);
  list->setEditLabels(true);
  const char* titles[] = {"유형", "두께(A)", "B", "C", "D"};
  const int widths[] = {95, 60, 35, 35, 35};
  for (int c = 0; c < 5; ++c)
    list->insertColumn(c, titles[c], widths[c]);
  // The columns have to exist by now, as loading fills cells 1 to 4 of each row.
  if (!LoadWallTypeList()) return;
  UpdateSetupPicture();
  // The method radios are picture buttons, each named by its tip.
  for (int i = 0; i < 4; ++i) {
    get<host::ui::Button>(kByPoints + i)->setBitmap(135 + i);
    setToolTip(kByPoints + i, kMethodNames[i]);
  }
  method_ = s_.drawingMethod;
  checkRadio(kByPoints, kColumnWalls, kByPoints + method_);
}

// Returns true only when the rows are in the list, and sets loaded_ then, which OnOK requires
// before it saves.
bool WallDrawSetupDialog::LoadWallTypeList() {
  std::vector<std::vector<std::string>> fields;
  std::string detail;
  DataFileRead read = qv::readHeaderedDataFile(wallDataFilePath(), kWallDataHeader, fields, &detail,
                                               &wallRowShape());
  if (read == DataFileRead::kMissing) {
    rxAlertWarning("벽체 데이터 파일이 없습니다.");
    return false;
  }
  if (read == DataFileRead::kError || read == DataFileRead::kWrongHeader) {
    rxAlertError("벽체 데이타 파일 읽기 오류\n" + detail);
    return false;
  }
  if (read != DataFileRead::kOk) return false;
  auto* list = get<ReportList>(kList);
  for (const auto& f : fields) {
    WallTypeRow row;
    SplitWallRowPlain(f, row.name, row.a, row.b, row.c, row.d);
    int r = list->insertItem(list->count(), row.name);
    // The total is recomputed rather than taken from the file's own field row.a: B 100, C 50 and D
    // 90 show 240. Widening the first term makes the whole sum 64-bit.
    list->setItemText(
        r, 1, std::to_string(std::int64_t(FieldInt(row.b)) + FieldInt(row.c) + FieldInt(row.d)));
    list->setItemText(r, 2, row.b);
    list->setItemText(r, 3, row.c);
    list->setItemText(r, 4, row.d);
  }
  loaded_ = true;
  // A stored index past the end, such as 5 with four rows, becomes -1, meaning no current row.
  current_ = s_.wallTypeIndex < list->count() ? s_.wallTypeIndex : -1;
  list->selectRow(current_);
  return true;
}

// Picture 134 stands for a current row with a nonzero C or D, 133 for the rest: 300/0/0 gives 133,
// 100/50/90 gives 134. The range test comes first so that no cell is read when current_ is -1.
void WallDrawSetupDialog::UpdateSetupPicture() {
  auto* list = get<ReportList>(kList);
  bool layered =
      current_ >= 0 && current_ < list->count() &&
      (FieldInt(list->itemText(current_, 3)) != 0 || FieldInt(list->itemText(current_, 4)) != 0);
  get<host::ui::Picture>(kPicture)->setBitmap(layered ? 134 : 133);
}

void WallDrawSetupDialog::UpdateTotalThickness(int row) {
  auto* list = get<ReportList>(kList);
  // Typed cells are checked only on OK: a sum of three ints could overflow.
  std::int64_t total = std::int64_t(FieldInt(list->itemText(row, 2))) +
                       FieldInt(list->itemText(row, 3)) + FieldInt(list->itemText(row, 4));
  list->setItemText(row, 1, std::to_string(total));
}

// Takes the cells as typed, unchecked; the braces fill WallTypeRow in the order name, a, b, c, d.
std::vector<WallTypeRow> WallDrawSetupDialog::Rows() const {
  auto* list = get<ReportList>(kList);
  std::vector<WallTypeRow> rows;
  for (int r = 0; r < list->count(); ++r)
    rows.push_back({list->itemText(r, 0), list->itemText(r, 1), list->itemText(r, 2),
                    list->itemText(r, 3), list->itemText(r, 4)});
  return rows;
}

// Every check runs before the file is written, and the wall type index is stored only after the
// write succeeds, so a failure leaves the settings as they were.
bool WallDrawSetupDialog::OnOK() {
  // A file that did not load is never written back: its rows would be lost.
  if (!loaded_) {
    rxAlertWarning("벽체 데이터 파일을 읽지 못하여 저장하지 않습니다.");
    return false;
  }
  const std::vector<WallTypeRow> rows = Rows();
  char text[96];
  // A negative result means no bad row. The index counts from 0 and the message from 1, so row 0
  // is reported as 1.
  if (int bad = firstBadWallRow(rows); bad >= 0) {
    std::snprintf(text, sizeof text, "%d번째 벽체가 잘못 구성되었습니다.", bad + 1);
    rxAlertWarning(text);
    return false;
  }
  // A blank or comma inside a name would split it into two fields when read back.
  if (int bad = firstBadWallName(rows); bad >= 0) {
    std::snprintf(text, sizeof text, "%d번째 벽체의 이름에 빈칸이나 쉼표를 쓸 수 없습니다.",
                  bad + 1);
    rxAlertWarning(text);
    return false;
  }
  const int checked = checkedRadio(kByPoints, kColumnWalls);
  // With no radio checked the result is 0 and method_ keeps its earlier value.
  if (checked) method_ = checked - kByPoints;
  std::vector<std::vector<std::string>> fields;
  for (const WallTypeRow& r : rows)
    fields.push_back({r.name, r.a, r.b, r.c, r.d});
  std::string detail;
  if (!qv::writeHeaderedDataFile(wallDataFilePath(), kWallDataHeader, fields, &detail)) {
    rxAlertError("벽체 데이타 파일 생성 오류\n" + detail);
    return false;
  }
  s_.wallTypeIndex = current_;
  return true;
}

}  // namespace qv::walls
