// The column dialog (129): type picture, sizes and position, steel section, finish, hatch,
// rotations, wall cut and placement method, with the type picker, steel list and layer dialogs
// behind its buttons.
#include <string>

#include "plan/column_dialogs.h"
#include "plan/column_settings.h"
#include "runtime/combo_row_words.h"
#include "plan/int_edits.h"
#include "plan/picture_button_size.h"
#include "plan/steel_data_file.h"
#include "runtime/headered_data_file.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

using host::ui::Notify;

// A type outside 0 to 4 gets the picture of type 0, so a bad stored type cannot index past the
// table; columnTypeName falls back in the same way.
int columnTypeBitmap(int type) {
  static const int kBitmaps[] = {153, 152, 147, 146, 149};
  return type >= 0 && type < 5 ? kBitmaps[type] : kBitmaps[0];
}

const char* columnTypeName(int type) {
  static const char* const kNames[] = {"사각 기둥", "사각 철골 기둥", "원형 기둥", "원형 철골 기둥",
                                       "철골"};
  return type >= 0 && type < 5 ? kNames[type] : kNames[0];
}

// Values reach the settings by two routes. The eight number edits write to s_ at each change,
// while the check boxes and the placement method live in members of the dialog and are copied to
// s_ by OnOK. A new control has to be put on one of these routes or its value is lost when the
// dialog closes.
CColumnDrawDlg::CColumnDrawDlg(ColumnSettings& settings)
    : Dialog(kIdd, "기둥 그리기"),
      s_(settings),
      sizeA_(settings.sizeA),
      sizeB_(settings.sizeB),
      positionX_(settings.positionX),
      positionY_(settings.positionY),
      finishOn_(settings.finishOn != 0),
      hatchOn_(settings.hatchOn != 0),
      columnRotationOn_(settings.columnRotationOn != 0),
      steelRotationOn_(settings.steelRotationOn != 0),
      wallCut_(settings.wallCut != 0),
      finishThickness_(settings.finishThickness),
      hatchSpacing_(settings.hatchSpacing),
      columnAngle_(settings.columnAngle),
      steelAngle_(settings.steelAngle),
      method_(settings.method) {
  addButton(kTypePicture, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addButton(kSteelList, "S");
  addButton(kLayers, "L");
  addButton(kUnusedU, "U");
  addButton(kUnusedH, "H");
  // The letters say nothing at the terminal: each says what it opens.
  setItemText(kTypePicture, "기둥 유형 선택");
  setToolTip(kSteelList, "철골 설정");
  setToolTip(kLayers, "레이어 설정");
  setToolTip(kUnusedU, "사용하지 않음");
  setToolTip(kUnusedH, "사용하지 않음");
  addStatic(-1, "기둥 크기 (A)");
  addEdit(kSizeA);
  addStatic(-1, "(B)");
  addEdit(kSizeB);
  addStatic(-1, "기둥 위치 (X)");
  addEdit(kPositionX);
  addStatic(-1, "(Y)");
  addEdit(kPositionY);
  addStatic(-1, "철골 크기");
  addCombo(kSteelCombo, host::ui::ComboStyle::DropDownList);
  addCheck(kWallCut, "벽체 자동 절단");
  addRadio(kByPoint, "입력점 기준", true);
  addRadio(kByCentreLines, "중심선 선택");
  addCheck(kFinish, "마감선 두께");
  addEdit(kFinishThickness);
  addCheck(kHatch, "해치");
  addEdit(kHatchSpacing);
  addCheck(kColumnRotation, "기둥회전각도");
  addEdit(kColumnAngle);
  addCheck(kSteelRotation, "철골회전각도");
  addEdit(kSteelAngle);
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // The checks are bound to the dialog's bool members and not to the int flags in s_, so a click
  // leaves the settings alone until OnOK copies them.
  bindCheck(kFinish, finishOn_);
  bindCheck(kHatch, hatchOn_);
  bindCheck(kColumnRotation, columnRotationOn_);
  bindCheck(kSteelRotation, steelRotationOn_);
  bindCheck(kWallCut, wallCut_);
  // Sizes, offsets and angles reach the settings as they are typed.
  bindIntEdits(*this, s_,
               {{kSizeA, &ColumnSettings::sizeA},
                {kSizeB, &ColumnSettings::sizeB},
                {kPositionX, &ColumnSettings::positionX},
                {kPositionY, &ColumnSettings::positionY},
                {kFinishThickness, &ColumnSettings::finishThickness},
                {kHatchSpacing, &ColumnSettings::hatchSpacing},
                {kColumnAngle, &ColumnSettings::columnAngle},
                {kSteelAngle, &ColumnSettings::steelAngle}});
  // Number fields take digits and signs, typed or given whole.
  for (int id : {kSizeA, kSizeB, kPositionX, kPositionY, kFinishThickness, kHatchSpacing,
                 kColumnAngle, kSteelAngle})
    get<host::ui::Edit>(id)->setDigitsOnly(true, true);
  // Wall cut is left out because no edit depends on it. A click on one of these four sets the
  // state of all four edits again, which is harmless since enableByChecks reads the checks afresh.
  for (int id : {kFinish, kHatch, kColumnRotation, kSteelRotation})
    on(id, Notify::Clicked, [this] { enableByChecks(); });
  on(kTypePicture, Notify::Clicked, [this] { OnTypePicture(); });
  // The list dialog works on the same settings object, so after OK the combo just has to follow
  // s_.steelRow. Both steel_ and the ComboBox are moved, since OnSteelSelected and OnOK read the
  // row and the count from the ComboBox.
  on(kSteelList, Notify::Clicked, [this] {
    CSteelListDlg steel(s_);
    if (steel.DoModal() != host::ui::IDOK) return;
    steel_.SelectRow(s_.steelRow);
    get<host::ui::ComboBox>(kSteelCombo)->setCurSel(s_.steelRow);
  });
  on(kLayers, Notify::Clicked, [this] { CColumnLayerDlg(s_).DoModal(); });
}

// Runs once the controls exist. steel_ has to be attached to its combo before EnsureSteelDataFile,
// which may fill it through LoadSteelCombo, and before OnSteelSelected can ask it for field texts.
void CColumnDrawDlg::OnInit() {
  setItemInt(kSizeA, sizeA_);
  setItemInt(kSizeB, sizeB_);
  setItemInt(kPositionX, positionX_);
  setItemInt(kPositionY, positionY_);
  setItemText(kFinishThickness, std::to_string(finishThickness_));
  setItemText(kHatchSpacing, std::to_string(hatchSpacing_));
  setItemText(kColumnAngle, std::to_string(columnAngle_));
  setItemText(kSteelAngle, std::to_string(steelAngle_));
  // A method other than 1 shows as placement by point, which matches OnOK, where just the centre
  // line radio gives 1.
  checkRadio(kByPoint, kByCentreLines, method_ == 1 ? kByCentreLines : kByPoint);
  enable(kUnusedU, false);
  enable(kUnusedH, false);
  picture_.AttachWithBitmap(kTypePicture, *this, columnTypeBitmap(s_.columnType), true);
  setToolTip(kTypePicture, columnTypeName(s_.columnType));
  steel_.SubclassItem(kSteelCombo, *this);
  on(kSteelCombo, Notify::SelChanged, [this] { OnSteelSelected(); });
  enableByType();
  if (!EnsureSteelDataFile()) return;
  enableByChecks();
  startedUp_ = true;
}

// Type 2 or 3 leaves A open as the diameter and closes B; type 4 closes both, as a bare steel
// section has no outline size. The steel combo is hidden for types 0 and 2, and hiding it does not
// clear s_.steelRow.
void CColumnDrawDlg::enableByType() {
  const int type = s_.columnType;
  enable(kPositionX, true);
  enable(kPositionY, true);
  enable(kSizeA, type != 4);
  enable(kSizeB, type == 0 || type == 1);
  show(kSteelCombo, columnHasSteel(type));
}

void CColumnDrawDlg::enableByChecks() {
  enable(kFinishThickness, isChecked(kFinish));
  enable(kHatchSpacing, isChecked(kHatch));
  enable(kColumnAngle, isChecked(kColumnRotation));
  enable(kSteelAngle, isChecked(kSteelRotation));
}

// False means that the data file could not be made. A file that exists but reads badly is reported
// inside LoadSteelCombo and still gives true.
bool CColumnDrawDlg::EnsureSteelDataFile() {
  std::string detail;
  if (!ensureSteelDataFileExists(&detail)) {
    showSteelFileCreateError(detail);
    return false;
  }
  // For types 0 and 2 the combo stays unfilled here; OnTypePicture fills it when the type changes.
  if (columnHasSteel(s_.columnType)) LoadSteelCombo();
  return true;
}

// Rebuilds the list from the data file and takes the four section values of the stored row again,
// so that a changed file reaches the settings without a new selection.
void CColumnDrawDlg::LoadSteelCombo() {
  std::vector<SteelRow> rows;
  std::string detail;
  const SteelFileRead read = readSteelRows(rows, &detail);
  // A file of another kind leaves the combo as it was.
  if (read == SteelFileRead::kWrongHeader) return;
  steel_.Reset(4, 0, 0, CColumnComboBox::kEtchedMode, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    // The four spaces become part of the stored field, so code that reads a field back must cope
    // with trailing blanks.
    for (int c = 0; c < 4; ++c)
      steel_.SetItemText(rows[i][std::size_t(c)] + "    ", c, row);
    showRowAs(steel_, row, joinedFields(rows[i], " x "));
    // When the stored row is not in the file, this test does not match and the four steel values
    // stay as they were.
    if (row == s_.steelRow) {
      const auto v = steelRowValues(rows[i]);
      s_.steelH = v[0], s_.steelB = v[1], s_.steelT1 = v[2], s_.steelT2 = v[3];
    }
  }
  // With five rows, a stored row of 7 or -1 shows no selection. s_.steelRow itself is kept, and
  // OnOK refuses it later by comparing it with the combo's count.
  const bool chosen = s_.steelRow >= 0 && s_.steelRow < static_cast<int>(rows.size());
  steel_.SelectRow(chosen ? s_.steelRow : -1);
  get<host::ui::ComboBox>(kSteelCombo)->setCurSel(chosen ? s_.steelRow : -1);
  // Told last, so that the rows which could be read are already in the combo behind the message.
  if (read == SteelFileRead::kError) showSteelFileReadError(detail);
}

// Takes the chosen row and its four values into the settings at once, without waiting for OnOK.
// With no row selected the former choice stands.
void CColumnDrawDlg::OnSteelSelected() {
  steel_.OnCloseUp();
  const int row = get<host::ui::ComboBox>(kSteelCombo)->curSel();
  if (row < 0) return;
  s_.steelRow = row;
  // The order follows the columns of the file: 0 to 3 are H, B, T1 and T2, as in LoadSteelCombo.
  // Both places must change together.
  int* values[] = {&s_.steelH, &s_.steelB, &s_.steelT1, &s_.steelT2};
  for (int c = 0; c < 4; ++c) {
    std::string text;
    // A field that cannot be read ends the loop, and the values from that column on keep their
    // former numbers.
    if (!steel_.GetItemText(row, text, c)) break;
    *values[c] = FieldInt(text);
  }
}

void CColumnDrawDlg::OnTypePicture() {
  // The picker gets the type by value, so leaving it without OK changes nothing here.
  CColumnTypeDlg types(s_.columnType);
  if (types.DoModal() != host::ui::IDOK) return;
  s_.columnType = types.Type();
  picture_.SubclassItem(kTypePicture, *this);
  picture_.SetBitmap(columnTypeBitmap(s_.columnType), true);
  setToolTip(kTypePicture, columnTypeName(s_.columnType));
  enableByType();
  // Needed after a change from type 0 or 2, for which OnInit did not fill the combo. It runs for
  // the other types too, where the combo may be hidden.
  LoadSteelCombo();
}

// Returning false refuses the OK. An empty combo has a count of 0, so a type with steel is then
// refused whatever row is stored; types 0 and 2 skip the test.
bool CColumnDrawDlg::OnOK() {
  // A steel column needs a section to draw.
  if (columnHasSteel(s_.columnType) &&
      (s_.steelRow < 0 || s_.steelRow >= get<host::ui::ComboBox>(kSteelCombo)->count())) {
    rxAlertWarning("철골 크기를 선택하십시오.");
    return false;
  }
  // The texts are read once more, those of disabled edits included, so a thickness or angle is
  // kept while its check is off.
  sizeA_ = FieldInt(itemText(kSizeA));
  sizeB_ = FieldInt(itemText(kSizeB));
  positionX_ = FieldInt(itemText(kPositionX));
  positionY_ = FieldInt(itemText(kPositionY));
  finishThickness_ = FieldInt(itemText(kFinishThickness));
  hatchSpacing_ = FieldInt(itemText(kHatchSpacing));
  columnAngle_ = FieldInt(itemText(kColumnAngle));
  steelAngle_ = FieldInt(itemText(kSteelAngle));
  method_ = checkedRadio(kByPoint, kByCentreLines) == kByCentreLines ? 1 : 0;
  s_.sizeA = sizeA_, s_.sizeB = sizeB_, s_.positionX = positionX_, s_.positionY = positionY_;
  // The bool members become 1 or 0 in the int flags, which the constructor turns back with a test
  // against 0.
  s_.finishOn = finishOn_, s_.finishThickness = finishThickness_;
  s_.hatchOn = hatchOn_, s_.hatchSpacing = hatchSpacing_;
  s_.columnRotationOn = columnRotationOn_, s_.columnAngle = columnAngle_;
  s_.steelRotationOn = steelRotationOn_, s_.steelAngle = steelAngle_;
  s_.wallCut = wallCut_, s_.method = method_;
  return true;
}

}  // namespace qv::plan
