// The parking dialog (133): kind picture, stall size row, side, angle, alignment and the
// numbering, with the type picker, set-up and layer dialogs behind its buttons.
#include <algorithm>

#include "runtime/combo_row_words.h"
#include "plan/parking_data_file.h"
#include "plan/parking_dialogs.h"
#include "plan/parking_settings.h"
#include "runtime/headered_data_file.h"

namespace qv::plan {

using host::ui::ComboBox;
using host::ui::Notify;

namespace {

// Runs the drawing dialog over a ParkingSettings held by reference, so its handlers and the
// dialogs behind its buttons work on the same values. The constructor builds the controls and
// hooks up the handlers; OnInit then makes sure the size file exists, loads its rows and shows the
// stored choices. A new size row or kind updates the settings first, then the picture and the
// controls that depend on the kind. OnOK clamps the numbers and stores the side and the size.
const char* const kAngleNames[] = {"45 도", "60 도", "90 도", "120 도", "135 도"};
// The position in a list is the value kept in the settings, so the order matters: number style 1
// is the one for which the row drawer adds circles, and refreshKindControls picks angle 2 for 90
// degrees.
const char* const kAlignmentNames[] = {"위/왼쪽", "가운데", "아래/오른쪽"};
const char* const kNumberStyleNames[] = {"숫자", "원 + 숫자"};

// The spin controls of the start number and the step run from 1 to 1000; a typed value beyond
// that is held at the nearer end, as the spin reports it.
constexpr int kSpinLow = 1, kSpinHigh = 1000;

// OnOK clamps through this, 0 becoming 1 and 1500 becoming 1000, while the edit handlers store the
// number as typed.
int spinValue(const std::string& text) {
  return std::clamp(FieldInt(text), kSpinLow, kSpinHigh);
}

}  // namespace

// Kinds 0 to 4 have an A type picture, but only 0 and 1 have one for B: kind 1 with type 1 gives
// 165, kind 2 with type 1 gives 0. Callers take 0 as no picture to load.
int parkingPictureBitmap(int kind, int drawType) {
  static const int kTypeA[] = {159, 160, 161, 162, 163};
  if (kind < 0 || kind > 4) return 0;
  if (drawType == 0) return kTypeA[kind];
  if (drawType == 1 && kind < 2) return 164 + kind;
  return 0;
}

CParkingDrawDlg::CParkingDrawDlg(ParkingSettings& settings)
    : Dialog(kIdd, "주차장 그리기"), s_(settings), side_(settings.side) {
  addButton(kPicture, "");
  addButton(kSetup, "S");
  addButton(kLayers, "L");
  addButton(kUndo, "U");
  addButton(kHelp, "H");
  // The letters say nothing at the terminal: each says what it opens.
  setItemText(kPicture, "주차장 유형 선택");
  setToolTip(kSetup, "주차장 그리기 환경 설정");
  setToolTip(kLayers, "레이어 및 색상 설정");
  setToolTip(kUndo, "사용하지 않음");
  setToolTip(kHelp, "사용하지 않음");
  addStatic(-1, "크기:");
  addCombo(kSize, host::ui::ComboStyle::DropDownList);
  addStatic(-1, "위치:");
  addRadio(kTopLeft, "위/왼쪽", true);
  addRadio(kBottomRight, "아래/오른쪽");
  addCheck(kDiagonal, "사선 표시");
  addStatic(-1, "시작번호:");
  addEdit(kStart);
  addSpin(kStartSpin, kStart, kSpinLow, kSpinHigh);
  addStatic(-1, "증가치:");
  addEdit(kStep);
  addSpin(kStepSpin, kStep, kSpinLow, kSpinHigh);
  addStatic(-1, "각도:");
  addCombo(kAngle, host::ui::ComboStyle::DropDownList);
  addStatic(-1, "정렬기준:");
  addCombo(kAlignment, host::ui::ComboStyle::DropDownList);
  addCheck(kNumbering, "문자:");
  addCombo(kNumberStyle, host::ui::ComboStyle::DropDownList);
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kPicture, Notify::Clicked, [this] { OnTypePicture(); });
  on(kSetup, Notify::Clicked, [this] { OnSetup(); });
  on(kLayers, Notify::Clicked, [this] { CParkingLayerDlg(s_).DoModal(); });
  on(kStart, Notify::Changed, [this] {
    if (!filling_) s_.startNumber = FieldInt(itemText(kStart));
  });
  on(kStep, Notify::Changed, [this] {
    if (!filling_) s_.numberStep = FieldInt(itemText(kStep));
  });
  on(kAngle, Notify::SelChanged, [this] {
    const int index = get<ComboBox>(kAngle)->curSel();
    if (index >= 0) s_.angleIndex = index;
  });
  on(kAlignment, Notify::SelChanged, [this] {
    const int index = get<ComboBox>(kAlignment)->curSel();
    if (index >= 0) s_.alignment = index;
  });
  bindCheck(kDiagonal, s_.diagonal);
  bindCheck(kNumbering, s_.numbering);
  on(kNumbering, Notify::Clicked, [this] {
    s_.numbering = isChecked(kNumbering) ? 1 : 0;
    enable(kNumberStyle, s_.numbering != 0);
  });
  on(kNumberStyle, Notify::SelChanged, [this] {
    const int index = get<ComboBox>(kNumberStyle)->curSel();
    if (index >= 0) s_.numberStyle = index;
  });
}

void CParkingDrawDlg::OnInit() {
  filling_ = true;
  checkRadioInGroup(side_ == 1 ? kBottomRight : kTopLeft);
  enable(kUndo, false);
  enable(kHelp, false);
  sizes_.SubclassItem(kSize, *this);
  on(kSize, Notify::SelChanged, [this] { OnSizeSelected(); });
  sizes_.Reset(7, 0, 0, CColumnComboBox::kEtchedMode, 0);
  const int bitmap = parkingPictureBitmap(s_.kind, s_.drawType);
  if (bitmap)
    picture_.AttachWithBitmap(kPicture, *this, bitmap, true);
  else
    picture_.SubclassItem(kPicture, *this);
  if (!EnsureParkingDataFile()) {
    // The flag must drop on this way out as well, or the start and step handlers would ignore
    // whatever is typed.
    filling_ = false;
    return;
  }
  get<host::ui::Spin>(kStartSpin)->setPos(s_.startNumber);
  get<host::ui::Spin>(kStepSpin)->setPos(s_.numberStep);
  setItemText(kStart, std::to_string(s_.startNumber));
  setItemText(kStep, std::to_string(s_.numberStep));
  auto fill = [this](int id, const char* const* names, int count, int selected) {
    auto* combo = get<ComboBox>(id);
    for (int i = 0; i < count; ++i)
      combo->addString(names[i]);
    combo->setCurSel(selected >= 0 && selected < count ? selected : -1);
  };
  fill(kAngle, kAngleNames, 5, s_.angleIndex);
  fill(kAlignment, kAlignmentNames, 3, s_.alignment);
  fill(kNumberStyle, kNumberStyleNames, 2, s_.numberStyle);
  // Comes after the filling because for a parallel row it selects an entry of the angle combo.
  refreshKindControls();
  enable(kNumberStyle, s_.numbering != 0);
  filling_ = false;
}

// False only when the file cannot be created. A failed read is reported by LoadParkingSizeCombo
// and still counts as true here, so OnInit goes on to fill the other controls.
bool CParkingDrawDlg::EnsureParkingDataFile() {
  std::string detail;
  if (!ensureParkingDataFileExists(&detail)) {
    showParkingFileCreateError(detail);
    return false;
  }
  LoadParkingSizeCombo();
  return true;
}

void CParkingDrawDlg::LoadParkingSizeCombo() {
  std::vector<ParkingRow> rows;
  std::string detail;
  const ParkingFileRead read = readParkingRows(rows, &detail);
  // A file of another kind leaves the combo as it was.
  if (read == ParkingFileRead::kWrongHeader) return;
  if (read != ParkingFileRead::kOk) {
    if (read == ParkingFileRead::kMissing)
      detail = parkingDataFilePath().string() + ": 파일이 없습니다.";
    showParkingFileReadError(detail);
    return;
  }
  sizes_.Reset(7, 0, 0, CColumnComboBox::kEtchedMode, 0);
  const int shown = std::min(static_cast<int>(rows.size()), kParkingComboRows);
  for (int row = 0; row < shown; ++row) {
    const ParkingRow padded = padParkingRow(rows[std::size_t(row)]);
    for (int c = 0; c < 7; ++c)
      sizes_.SetItemText(padded[std::size_t(c)], c, row);
    showRowAs(sizes_, row, joinedFields(rows[std::size_t(row)], " | "));
    // The cells must be in the combo by now, as ApplySizeRow reads them back from there. This
    // brings the settings in line with a row whose sizes were changed in the set-up dialog.
    if (row == s_.sizeIndex) ApplySizeRow(row);
  }
  // With 250 rows in the file 200 are shown, and a stored index of 210 selects nothing.
  sizes_.SelectRow(s_.sizeIndex >= 0 && s_.sizeIndex < shown ? s_.sizeIndex : -1);
}

// Takes the sizes in file order, without the swap for parallel stalls, which StoreSelectedSize
// makes at OK. An unknown type leaves the drawing type alone, but its sizes are still taken.
void CParkingDrawDlg::ApplySizeRow(int row) {
  std::string cells[7];
  for (int c = 0; c < 7; ++c)
    sizes_.GetItemText(row, cells[c], c);
  const int type = parkingRowType(cells[0]);
  if (type >= 0) s_.drawType = type;
  s_.stallWidth = FieldInt(cells[2]);
  s_.stallLength = FieldInt(cells[3]);
  s_.stopLength = FieldInt(cells[4]);
  s_.stopDepth = FieldInt(cells[5]);
  s_.stopOffset = FieldInt(cells[6]);
}

// Reads the combo, not the settings, so calling it again does not swap back: for kind 4 a row of
// 2300 by 5000 gives width 5000 and length 2300 each time.
void CParkingDrawDlg::StoreSelectedSize() {
  const int row = get<ComboBox>(kSize)->curSel();
  // Without a chosen row the sizes stay as they are.
  if (row < 0) return;
  std::string width, length;
  sizes_.GetItemText(row, width, 2);
  sizes_.GetItemText(row, length, 3);
  if (s_.kind == 4) std::swap(width, length);
  s_.stallWidth = FieldInt(width);
  s_.stallLength = FieldInt(length);
}

void CParkingDrawDlg::UpdateParkingPicture() {
  const int bitmap = parkingPictureBitmap(s_.kind, s_.drawType);
  if (bitmap) picture_.SetBitmap(bitmap, true);
}

// The angle that a parallel row replaces is not kept: after a change to another kind the combo is
// enabled again and still stands at 90 degrees.
void CParkingDrawDlg::refreshKindControls() {
  if (s_.kind == 4) setChecked(kDiagonal, true);
  enable(kDiagonal, s_.kind == 2 || s_.kind == 3);
  // A parallel row always stands at 90 degrees.
  if (s_.kind == 4) {
    s_.angleIndex = 2;
    get<ComboBox>(kAngle)->setCurSel(2);
  }
  enable(kAngle, s_.kind != 4);
}

// ApplySizeRow comes before the kind check because it sets the drawing type: choosing a B row
// while the kind is 3 turns the kind to 1, and only then is the picture looked up.
void CParkingDrawDlg::OnSizeSelected() {
  sizes_.OnCloseUp();
  const int row = get<ComboBox>(kSize)->curSel();
  if (row < 0) return;
  s_.sizeIndex = row;
  ApplySizeRow(row);
  // B type stalls come only in open rows.
  if (s_.drawType == 1 && s_.kind > 1) s_.kind = 1;
  UpdateParkingPicture();
  refreshKindControls();
}

void CParkingDrawDlg::OnTypePicture() {
  CParkingTypeDlg types(s_);
  if (types.DoModal() != host::ui::IDOK) return;
  // The swap depends on the kind, so a new kind needs the size stored afresh: from kind 4 to 1,
  // 5000 by 2300 becomes 2300 by 5000 again.
  StoreSelectedSize();
  UpdateParkingPicture();
  refreshKindControls();
}

void CParkingDrawDlg::OnSetup() {
  CParkingSetupDlg setup(s_);
  if (setup.DoModal() == host::ui::IDCANCEL) return;
  // Loading selects this row and applies its sizes unswapped, hence StoreSelectedSize after it.
  s_.sizeIndex = setup.CurrentRow();
  LoadParkingSizeCombo();
  StoreSelectedSize();
}

bool CParkingDrawDlg::OnOK() {
  s_.startNumber = spinValue(itemText(kStart));
  s_.side = isChecked(kBottomRight) ? 1 : 0;
  s_.numberStep = spinValue(itemText(kStep));
  StoreSelectedSize();
  return true;
}

}  // namespace qv::plan
