// Dialog 129 "표 만들기": the table's rows and columns, widths and insertion, checked at OK and
// kept in the section "GRIDVANE" of QVCFG.INI.
#include "host/ui/host_dialogs.h"
#include "host/ui/key_event.h"
#include "host/ui/list_controls.h"
#include "runtime/digit_edit.h"
#include "runtime/host_calls.h"
#include "runtime/ini_table.h"
#include "runtime/module_settings_ini.h"
#include "text/gridvane.h"

namespace qv::gridvane {

using host::ui::ButtonStyle;

namespace {

const char kTitle[] = "표 만들기";

// The keys in the order files already written hold them: the last four come after the rest.
constexpr auto kGridvaneIni = iniTable("GRIDVANE", [](auto& s, auto&& f) {
  // The rows go under the COLUMN keys and the columns under the ROW keys, as in those files.
  f("COLUMN_ARRAY", s.rowArray);
  f("ROW_ARRAY", s.columnArray);
  f("COLUMN_COUNT", s.rowCount);
  f("COLUMN_HEIGHT", s.rowSpacing);
  f("COUNT_CHECK", s.countCheck);
  f("INNER_LINE_WIDTH", s.innerWidth);
  f("INSERT_METHOD", s.insertMethod);
  f("INSERT_X", s.insertX);
  f("INSERT_Y", s.insertY);
  f("OUTER_LINE_WIDTH_CHECK", s.outerCheck);
  f("OUTER_LINE_WIDTH", s.outerWidth);
  f("ROW_COUNT", s.columnCount);
  f("ROW_WIDTH", s.columnSpacing);
  f("SPACE_CHECK", s.spaceCheck);
  f("DRAW_BASE", s.drawBase);
  f("DRAW_ALIGN", s.align);
  f("INNER_LINE_WIDTH_CHECK", s.innerCheck);
  f("DRAW_ALIGN2", s.align2);
});

}  // namespace

void CGridvaneDlg::Load() {
  kGridvaneIni.load(*this, ModuleSettingsIni());
  // Choices out of range read as the first.
  if (drawBase != 1) drawBase = 0;
  if (insertMethod != 1) insertMethod = 0;
  if (align < 0 || align > 2) align = 0;
  if (align2 < 0 || align2 > 2) align2 = 0;
}

void CGridvaneDlg::Save() const {
  kGridvaneIni.save(*this, ModuleSettingsIni());
}

CGridvaneDlg::CGridvaneDlg() : Dialog(kIdd, kTitle) {
  addRadio(kSizedTable, "간격이 다른 표 ", true);
  addRadio(kEvenTable, "간격이 같은 표 ");
  addEdit(kRowList, "행 ");
  addEdit(kRowTotal).setReadOnly(true);
  addEdit(kColumnList, "열 ");
  addEdit(kColumnTotal).setReadOnly(true);
  addCheck(kCountCheck, "갯수");
  addEdit(kRowCount, "행 ");
  addEdit(kColumnCount, "열 ");
  addCheck(kSpaceCheck, "간격");
  addEdit(kRowSpacing, "행 ");
  addEdit(kColumnSpacing, "열 ");
  addCheck(kInnerCheck, "내부선 두께");
  addEdit(kInnerWidth);
  addCheck(kOuterCheck, "테두리선 두께");
  addEdit(kOuterWidth);
  addRadio(kByOffsets, "X, Y 거리값 입력", true);
  addRadio(kByWindow, "대각선 두 점 지정");
  addEdit(kInsertX, "X");
  addEdit(kInsertY, "Y");
  addStatic(-1, "그려지는 위치 ");
  host::ui::ComboBox& across = addCombo(kAlign);
  for (const char* item : {"왼쪽", "중간", "오른쪽"})
    across.addString(item);
  host::ui::ComboBox& up = addCombo(kAlign2);
  for (const char* item : {"위", "중간", "아래"})
    up.addString(item);
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  bindRadio(kSizedTable, drawBase);
  bindString(kRowList, rowArray);
  bindString(kColumnList, columnArray);
  bindInt(kRowCount, rowCount);
  bindInt(kColumnCount, columnCount);
  bindDouble(kRowSpacing, rowSpacing);
  bindDouble(kColumnSpacing, columnSpacing);
  bindDouble(kInnerWidth, innerWidth);
  bindDouble(kOuterWidth, outerWidth);
  bindRadio(kByOffsets, insertMethod);
  bindDouble(kInsertX, insertX);
  bindDouble(kInsertY, insertY);
  bindIndex(kAlign, align);
  bindIndex(kAlign2, align2);
  // After the edits: a refused value leaves the checks as they were.
  bindCheck(kCountCheck, countCheck);
  bindCheck(kSpaceCheck, spaceCheck);
  bindCheck(kInnerCheck, innerCheck);
  bindCheck(kOuterCheck, outerCheck);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kSizedTable, host::ui::Notify::Clicked, [this] { OnKind(); });
  on(kEvenTable, host::ui::Notify::Clicked, [this] { OnKind(); });
  on(kByWindow, host::ui::Notify::Clicked, [this] { OnKind(); });
  on(kByOffsets, host::ui::Notify::Clicked, [this] { OnByOffsets(); });
  on(kCountCheck, host::ui::Notify::Clicked, [this] { OnCheck(kCountCheck); });
  on(kSpaceCheck, host::ui::Notify::Clicked, [this] { OnCheck(kSpaceCheck); });
  on(kRowList, host::ui::Notify::KillFocus, [this] { OnLeaveList(kRowList); });
  on(kColumnList, host::ui::Notify::KillFocus, [this] { OnLeaveList(kColumnList); });
  onKey([this](int focus, const host::ui::KeyEvent& key) {
    CSizeListEdit* edit = focus == kRowList      ? &rowEdit_
                          : focus == kColumnList ? &columnEdit_
                                                 : nullptr;
    if (!edit || key.ctrl) return false;
    if (key.key == qv::VK_BACK) return edit->OnChar(qv::VK_BACK), true;
    if (key.character.size() != 1) return false;  // Enter, Tab and Escape go on to the dialog
    edit->OnChar(static_cast<unsigned char>(key.character[0]));
    return true;
  });

  Load();
}

void CGridvaneDlg::OnInit() {
  rowEdit_.SubclassItem(kRowList, *this);
  columnEdit_.SubclassItem(kColumnList, *this);
  if (!ParseSizeList(rowArray, rowTotal, rowItems)) rowTotal = -1;
  if (!ParseSizeList(columnArray, columnTotal, columnItems)) columnTotal = -1;
  if (insertMethod == 0) countCheck = spaceCheck = true;
  Refresh();
  ShowTotals();
}

void CGridvaneDlg::ShowTotals() {
  setItemText(kRowTotal, qv::numberText(rowTotal, qv::Digits::kShort));
  setItemText(kColumnTotal, qv::numberText(columnTotal, qv::Digits::kShort));
}

void CGridvaneDlg::Refresh() {
  updateData(false);
  const bool sized = drawBase == 0, byOffsets = insertMethod == 0;
  for (int id : {kRowList, kColumnList})
    enable(id, sized);
  for (int id = kRowCount; id <= kSpaceCheck; ++id)
    enable(id, !sized);
  enable(kInsertX, byOffsets);
  enable(kInsertY, byOffsets);
  enable(kAlign, !byOffsets);
  enable(kAlign2, !byOffsets);
}

void CGridvaneDlg::OnKind() {
  if (updateData(true)) Refresh();
}

void CGridvaneDlg::OnByOffsets() {
  if (!updateData(true)) return;
  if (insertMethod == 0) countCheck = spaceCheck = true;
  Refresh();
}

void CGridvaneDlg::OnCheck(int clicked) {
  if (!updateData(true)) return;
  if (!countCheck || !spaceCheck) insertMethod = 1;
  if (!countCheck && !spaceCheck) (clicked == kCountCheck ? spaceCheck : countCheck) = true;
  Refresh();
}

void CGridvaneDlg::OnLeaveList(int id) {
  const bool rows = id == kRowList;
  std::string& text = rows ? rowArray : columnArray;
  double& total = rows ? rowTotal : columnTotal;
  text = itemText(id);
  if (!ParseSizeList(text, total, rows ? rowItems : columnItems)) total = -1;
  ShowTotals();
}

bool CGridvaneDlg::Refuse(const char* text) {
  host::ui::messageBox(text, kTitle, host::ui::MB_OK | host::ui::MB_ICONERROR);
  return false;
}

bool CGridvaneDlg::CheckList(int id) {
  const bool rows = id == kRowList;
  double& total = rows ? rowTotal : columnTotal;
  if (ParseSizeList(rows ? rowArray : columnArray, total, rows ? rowItems : columnItems)) {
    ShowTotals();
    return true;
  }
  total = -1;
  ShowTotals();
  Refuse("수식이 잘못 되었습니다.\n예)200,300*2,150,500");
  setFocus(id);
  return false;
}

bool CGridvaneDlg::OnOK() {
  const int focus = focusId();
  if (!updateData(true)) return false;
  // Enter in a size list shows its total; anywhere else but on the button it does nothing.
  if (focus == kRowList || focus == kColumnList) {
    CheckList(focus);
    return false;
  }
  if (focus != host::ui::IDOK) return false;
  if (drawBase == 1) {
    if (countCheck && (rowCount < 1 || columnCount < 1))
      return Refuse("갯수가 1이상 이어야 합니다.");
    if (spaceCheck && (rowSpacing <= 0 || columnSpacing <= 0))
      return Refuse("높이나 너비가 0이거나 음수일수는 없습니다.");
  } else {
    if (!CheckList(kColumnList) || !CheckList(kRowList)) return false;
    if (rowTotal <= 0 || columnTotal <= 0) return Refuse("최소 한개씩 값은 입력이 되어야 합니다.");
  }
  if ((innerCheck && innerWidth < 0) || (outerCheck && outerWidth < 0))
    return Refuse("폭이 음수일수 없습니다.");
  Save();
  return true;
}

}  // namespace qv::gridvane
