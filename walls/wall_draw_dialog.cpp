// The wall dialog (129): wall type, finish thicknesses, position of the picked points, drawing
// method and the break options; its S and L buttons open dialogs 132 and 131.
#include <cstdio>

#include "runtime/combo_row_words.h"
#include "runtime/text_metrics.h"
#include "rxMessageBoxes.h"
#include "walls/wall_dialogs.h"
#include "walls/wall_settings.h"

namespace qv::walls {

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

// The item position is stored as positionKind, and ShowPositionOffset switches on it, so the order
// of these texts is part of the settings' meaning.
const char* const kPositions[] = {"벽체 중심", "위 벽체", "아래 벽체", "위치 지정"};
// RunWallDraw switches on these item positions, and enableOptions treats 0 and 2 as the methods
// that can break walls.
const char* const kMethods[] = {"포인트 지정", "중심선 선택", "두점 지정", "기둥 벽체"};

// Gives numbers the same signed form as the combo items, so exact searches match: 150 becomes
// "+150", 0 becomes "+0" and -20 stays "-20".
std::string numberText(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  std::string text = buf;
  NormalizeFinishOffset(text);
  return text;
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
  for (const std::string& s : list)
    if (s == text) return true;
  return false;
}

}  // namespace

// A sign is accepted only as the first character, so "150" becomes "+150" and "-20" passes as it
// is, while "1-2", "+-5" and an empty text fail. The text is changed only when the answer is true.
bool NormalizeFinishOffset(std::string& text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const bool sign = ch == '+' || ch == '-';
    // The edit of the original took digits and signs only.
    if (sign ? i != 0 : (ch < '0' || ch > '9')) return false;
  }
  // A lone sign gets through the loop, since it stands at position 0, but holds no number.
  if (text == "+" || text == "-") return false;
  if (text[0] != '+' && text[0] != '-') text = "+" + text;
  return true;
}

// Controls are added first, then bound to the combo helpers, then given handlers. The handlers
// write into the shared settings as soon as a choice changes, not when OK is pressed, so a cancel
// does not take those values back.
WallDrawDialog::WallDrawDialog(WallSettings& settings) : Dialog(kIdd, "벽체 그리기"), s_(settings) {
  addPicture(kPicture, 141);
  addButton(kSetup, "S");
  addButton(kLayers, "L");
  addButton(kUnused1, "U");
  addButton(kUnused2, "H");
  // The letters say nothing at the terminal: each says what it opens.
  setItemText(kPicture, "이미지");
  setToolTip(kSetup, "벽체 그리기 환경 설정");
  setToolTip(kLayers, "레이어 및 색상 설정");
  setToolTip(kUnused1, "사용하지 않음");
  setToolTip(kUnused2, "사용하지 않음");
  addStatic(-1, "벽체 유형:");
  addCombo(kWallType, ComboStyle::DropDownList);
  addStatic(-1, "마감선 두께:");
  addStatic(-1, "위");
  addCombo(kUpperFinish, ComboStyle::DropDown, true);
  addStatic(-1, "아래");
  addCombo(kLowerFinish, ComboStyle::DropDown, true);
  addStatic(-1, "중심선 위치:");
  addCombo(kPosition, ComboStyle::DropDownList);
  addStatic(-1, "위+,아래-");
  addCombo(kOffset, ComboStyle::DropDown, true);
  addStatic(-1, "그리기 방법:");
  addCombo(kMethod, ComboStyle::DropDownList);
  addStatic(-1, "옵션");
  addCheck(kAutoBreak, "자동 절단");
  addCheck(kConfirm, "메시지 확인");
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  // The finish and offset fields take digits and signs and complete a typed number from their
  // lists; the type list shows its rows in columns.
  upper_.SubclassItem(kUpperFinish, *this);
  lower_.SubclassItem(kLowerFinish, *this);
  offset_.SubclassItem(kOffset, *this);
  types_.SubclassItem(kWallType, *this);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // The computed offsets depend on the chosen row's A, so a new wall type refreshes the offset
  // when a position is selected. UpdateWallPicture then copies the row's B, C and D into the
  // settings.
  on(kWallType, Notify::SelChanged, [this] {
    types_.OnCloseUp();
    s_.wallTypeIndex = get<ComboBox>(kWallType)->curSel();
    if (get<ComboBox>(kPosition)->curSel() >= 0)
      ShowPositionOffset(get<ComboBox>(kPosition)->curSel(), true);
    UpdateWallPicture();
  });
  on(kUpperFinish, Notify::SelChanged,
     [this] { s_.upperFinish = FieldInt(get<ComboBox>(kUpperFinish)->text()); });
  on(kLowerFinish, Notify::SelChanged,
     [this] { s_.lowerFinish = FieldInt(get<ComboBox>(kLowerFinish)->text()); });
  on(kPosition, Notify::SelChanged, [this] {
    s_.positionKind = get<ComboBox>(kPosition)->curSel();
    ShowPositionOffset(s_.positionKind, true);
  });
  on(kOffset, Notify::SelChanged,
     [this] { s_.userOffset = FieldInt(get<ComboBox>(kOffset)->text()); });
  on(kMethod, Notify::SelChanged, [this] {
    s_.drawingMethod = get<ComboBox>(kMethod)->curSel();
    enableOptions();
  });
  on(kAutoBreak, Notify::Clicked, [this] {
    s_.autoBreak = isChecked(kAutoBreak) ? 1 : 0;
    enable(kConfirm, s_.autoBreak == 1);
  });
  on(kConfirm, Notify::Clicked, [this] { s_.messageConfirm = isChecked(kConfirm) ? 1 : 0; });
  on(kSetup, Notify::Clicked, [this] { OnSetup(); });
  on(kLayers, Notify::Clicked, [this] { WallLayerColorDialog(s_).DoModal(); });
}

// The order matters: the type combo must have its rows and selection before the picture and the
// position controls are filled, because both read the selected row. The check boxes come last,
// since they depend on the method.
void WallDrawDialog::OnInit() {
  enable(kUnused1, false);
  enable(kUnused2, false);
  if (!EnsureWallDataFile()) return;
  if (!UpdateWallPicture() || !FillFinishCombos() || !FillPositionControls() ||
      !FillMethodControls())
    return;
  SetOptionChecks();
}

// Only a failure to create the file gives false. A read failure shows its own alert inside
// LoadWallTypeCombo, and the rest of the dialog is still filled.
bool WallDrawDialog::EnsureWallDataFile() {
  std::string detail;
  if (!ensureWallDataFileExists(&detail)) {
    rxAlertError("벽체 데이타 파일 생성 오류\n" + detail);
    return false;
  }
  LoadWallTypeCombo();
  return true;
}

// Reads the file again and rebuilds the combo and rows_ in step, so that a combo position is also
// an index into rows_. Each row is split twice: plain for the columns and the stored row, padded
// for the one-line text.
void WallDrawDialog::LoadWallTypeCombo() {
  std::vector<std::vector<std::string>> fields;
  std::string detail;
  DataFileRead read = qv::readHeaderedDataFile(wallDataFilePath(), kWallDataHeader, fields, &detail,
                                               &wallRowShape());
  if (read == DataFileRead::kError || read == DataFileRead::kWrongHeader) {
    rxAlertError("벽체 데이타 파일 읽기 오류\n" + detail);
    return;
  }
  // The old items and rows are dropped only below this point, so a read that does not succeed
  // leaves them as they were.
  if (read != DataFileRead::kOk) return;
  auto* combo = get<ComboBox>(kWallType);
  types_.Reset(5, 0, 0, 0, 0);
  rows_.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    WallTypeRow row;
    SplitWallRowPlain(fields[i], row.name, row.a, row.b, row.c, row.d);
    const int b = FieldInt(row.b), c = FieldInt(row.c), d = FieldInt(row.d);
    // A is worked out again from the parts instead of being taken from the file: 125, 50 and 125
    // show as 300 whatever the row's first number says.
    row.a = std::to_string(b + c + d);
    // The settings' thicknesses follow the row that the stored index names, while the list is
    // still being built.
    if (static_cast<int>(i) == s_.wallTypeIndex) {
      s_.b = b;
      s_.c = c;
      s_.d = d;
    }
    rows_.push_back(row);
    std::string name, a, pb, pc, pd;
    SplitWallRow(fields[i], name, a, pb, pc, pd);
    const int at = static_cast<int>(i);
    const std::string columns[] = {row.name, row.a, row.b, row.c, row.d};
    for (int c = 0; c < 5; ++c) {
      types_.SetItemText(columns[c], c, at);
      // Each column as wide as the first row's cell, as the combo measures it once drawn.
      if (at == 0) types_.SetColumnWidth(c, qv::TextWidth(columns[c]) + 12);
    }
    // At the terminal the item reads the whole row, as the columns show it.
    showRowAs(types_, at, name + " " + row.a + " " + pb + " " + pc + " " + pd);
    // Past the column combo's 200 rows nothing more is shown.
    if (rows_.size() == 200) break;
  }
  // A stored index beyond the rows, as after a shorter file was loaded, selects nothing.
  types_.SelectRow(s_.wallTypeIndex < combo->count() ? s_.wallTypeIndex : -1);
}

// Without a valid selection the thicknesses in the settings become 0, so they do not keep those of
// an earlier row.
bool WallDrawDialog::UpdateWallPicture() {
  const int row = get<ComboBox>(kWallType)->curSel();
  const bool has = row >= 0 && row < static_cast<int>(rows_.size());
  s_.b = has ? FieldInt(rows_[row].b) : 0;
  s_.c = has ? FieldInt(rows_[row].c) : 0;
  s_.d = has ? FieldInt(rows_[row].d) : 0;
  // Picture 141 needs B, C and D all at least 1, as in 150, 50, 150; a single leaf such as 200, 0,
  // 0 shows 140.
  get<host::ui::Picture>(kPicture)->setBitmap(s_.b < 1 || s_.c < 1 || s_.d < 1 ? 140 : 141);
  return true;
}

bool WallDrawDialog::FillFinishCombos() {
  struct Finish {
    int id;
    const std::vector<std::string>& list;
    int value;
  } finishes[] = {{kUpperFinish, s_.upperFinishList, s_.upperFinish},
                  {kLowerFinish, s_.lowerFinishList, s_.lowerFinish}};
  for (const Finish& f : finishes) {
    auto* combo = get<ComboBox>(f.id);
    // The text is a copy because the normalising changes it in place; the settings' list keeps its
    // own spelling, and entries that are no number or repeat an item are left out.
    for (std::string text : f.list)
      if (NormalizeFinishOffset(text) && combo->findStringExact(-1, text) < 0)
        combo->addString(text);
    // A stored value with no matching item falls back to the first one, and OK then takes that
    // item's text as the value.
    if (combo->selectString(-1, numberText(f.value)) < 0 && combo->count() > 0) combo->setCurSel(0);
  }
  return true;
}

bool WallDrawDialog::FillPositionControls() {
  auto* position = get<ComboBox>(kPosition);
  for (const char* p : kPositions)
    position->addString(p);
  position->setCurSel(s_.positionKind);
  auto* offset = get<ComboBox>(kOffset);
  for (const std::string& text : s_.offsetList)
    offset->addString(text);
  // Passing false keeps the user's stored offset on show instead of the one computed from the
  // position.
  ShowPositionOffset(s_.positionKind, false);
  return true;
}

bool WallDrawDialog::FillMethodControls() {
  auto* method = get<ComboBox>(kMethod);
  for (const char* m : kMethods)
    method->addString(m);
  method->setCurSel(s_.drawingMethod);
  enableOptions();
  return true;
}

bool WallDrawDialog::SetOptionChecks() {
  setChecked(kAutoBreak, s_.autoBreak == 1);
  setChecked(kConfirm, s_.messageConfirm == 1);
  enable(kConfirm, (s_.drawingMethod == 0 || s_.drawingMethod == 2) && s_.autoBreak == 1);
  return true;
}

// Disabling leaves the stored options and the check marks alone, so they are still there when the
// method goes back to 0 or 2.
void WallDrawDialog::enableOptions() {
  const bool picking = s_.drawingMethod == 0 || s_.drawingMethod == 2;
  enable(kAutoBreak, picking);
  enable(kConfirm, picking && s_.autoBreak == 1);
}

// Works out the offset that belongs to a position and makes sure it is in the settings' list. With
// A = 350, kind 0 gives 175, kind 1 gives 0 and kind 2 gives 350; an odd A is halved downwards,
// 125 to 62. Kind 3 keeps the number in the field and moves the focus there. userOffset is not
// written here; OnOK takes it from the combo's text.
void WallDrawDialog::ShowPositionOffset(int kind, bool takeComputed) {
  const int row = get<ComboBox>(kWallType)->curSel();
  const int a = row >= 0 && row < static_cast<int>(rows_.size()) ? FieldInt(rows_[row].a) : 0;
  auto* combo = get<ComboBox>(kOffset);
  int value = 0;
  switch (kind) {
    case 0:
      value = a / 2;
      break;
    case 2:
      value = a;
      break;
    case 3:
      setFocus(kOffset);
      value = FieldInt(combo->text());
      break;
    default:
      break;
  }
  const std::string text = numberText(value);
  int item = combo->findStringExact(-1, text);
  if (!contains(s_.offsetList, text)) {
    s_.offsetList.push_back(text);
    if (item < 0) item = combo->addString(text);
  }
  // A userOffset of -1 counts as not yet set, so the computed offset is shown in its place.
  if (takeComputed || s_.userOffset == -1) {
    combo->setCurSel(item);
  } else {
    int own = combo->findStringExact(-1, numberText(s_.userOffset));
    if (own >= 0) combo->setCurSel(own);
  }
}

// A text that is no signed whole number leaves the list and the value unchanged. Typing "20" gives
// "+20"; if that is no item yet, it joins the combo and, unless already there, the settings' list,
// and the value becomes 20.
void WallDrawDialog::takeTyped(int id, std::vector<std::string>& list, int& value) {
  auto* combo = get<ComboBox>(id);
  std::string text = combo->text();
  if (!NormalizeFinishOffset(text)) return;
  int item = combo->findStringExact(-1, text);
  if (item < 0) {
    item = combo->addString(text);
    if (!contains(list, text)) list.push_back(text);
    combo->setCurSel(item);
    value = FieldInt(text);
  } else {
    // A typed text that is an item picks that item.
    combo->setCurSel(item);
    value = FieldInt(combo->itemText(item));
  }
}

// The typed fields are read here because the handlers above cover only selection changes. The
// answer is true even when a text was not usable, so the dialog closes with the earlier value
// kept.
bool WallDrawDialog::OnOK() {
  takeTyped(kUpperFinish, s_.upperFinishList, s_.upperFinish);
  takeTyped(kLowerFinish, s_.lowerFinishList, s_.lowerFinish);
  takeTyped(kOffset, s_.offsetList, s_.userOffset);
  if (get<ComboBox>(kPosition)->curSel() >= 0) s_.positionKind = get<ComboBox>(kPosition)->curSel();
  return true;
}

void WallDrawDialog::OnSetup() {
  WallDrawSetupDialog setup(s_);
  if (setup.DoModal() != host::ui::IDOK) return;
  // The index must be stored before the reload, which selects the row by it, and the picture is
  // updated last because it reads that selection.
  s_.wallTypeIndex = setup.CurrentRow();
  LoadWallTypeCombo();
  // enableOptions looks at the stored method and not at the combo, so the setting is changed
  // first.
  s_.drawingMethod = setup.Method();
  get<ComboBox>(kMethod)->setCurSel(s_.drawingMethod);
  enableOptions();
  UpdateWallPicture();
}

}  // namespace qv::walls
