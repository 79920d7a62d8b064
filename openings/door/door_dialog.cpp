// The door dialog (164): door type picture, Detail/Simple, size, threshold, frame position and
// offset, placement method, frame width and the distance from the wall end.
#include <cstdio>

#include "host/editor/resource_store.h"
#include "openings/door/door_dialogs.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/opening_helpers.h"
#include "runtime/module_frame.h"

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

const char* const kThresholds[] = {"그려짐", "안그려짐", "양끝에만"};
const char* const kPositions[] = {"벽체중심", "위치지정"};
const char* const kMethods[] = {"1점 지정", "2점 지정", "벽체선택"};

std::string numberText(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  return buf;
}

bool holds(const std::vector<std::string>& list, const std::string& text) {
  for (const std::string& s : list)
    if (s == text) return true;
  return false;
}

}  // namespace

bool ShowDoorDialog() {
  DoorSettings* s = CurrentDoorSettings();
  if (!s) return false;
  host::editor::ResourceModuleScope resources(qv::moduleName());
  CDoorDlg dialog(*s);
  return dialog.DoModal() == host::ui::IDOK;
}

CDoorDlg::CDoorDlg(DoorSettings& settings) : Dialog(kIdd, "문 그리기"), s_(settings) {
  addButton(kPicture, "");
  addButton(kSetup, "S");
  addButton(kLayers, "L");
  addButton(kStyle, "Detail");
  addStatic(-1, "크기:");
  addCombo(kSize, ComboStyle::DropDown, true);
  addStatic(-1, "문턱:");
  addCombo(kThreshold, ComboStyle::DropDownList);
  addStatic(-1, "문틀 위치:");
  addCombo(kPosition, ComboStyle::DropDownList);
  addStatic(-1, "문틀 offset:");
  addCombo(kOffset, ComboStyle::DropDown, true);
  addStatic(-1, "방법:");
  addCombo(kMethod, ComboStyle::DropDownList);
  addCheck(kFrameWidthCheck, "문틀폭정의");
  addCombo(kFrameWidth, ComboStyle::DropDown, true);
  addCheck(kWallEndCheck, "벽끝점에서 거리");
  addEdit(kWallEnd);
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kPicture, Notify::Clicked, [this] {
    CDoorTypeDlg types(s_);
    if (types.DoModal() == host::ui::IDOK) RefreshPicture(true);
  });
  on(kStyle, Notify::Clicked, [this] {
    s_.DrawStyle = s_.DrawStyle == 0 ? 1 : 0;
    RefreshPicture(true);
  });
  on(kSetup, Notify::Clicked, [this] {
    CDoorSetupDlg setup(s_);
    if (setup.DoModal() == host::ui::IDOK) get<ComboBox>(kThreshold)->setCurSel(s_.ThresholdMode);
  });
  on(kLayers, Notify::Clicked, [this] { CDoorLayerDlg(s_).DoModal(); });
  on(kThreshold, Notify::SelChanged,
     [this] { s_.ThresholdMode = get<ComboBox>(kThreshold)->curSel(); });
  on(kPosition, Notify::SelChanged, [this] {
    s_.Position = get<ComboBox>(kPosition)->curSel();
    enable(kOffset, s_.Position == 1);
  });
  on(kMethod, Notify::SelChanged, [this] {
    s_.Method = get<ComboBox>(kMethod)->curSel();
    EnableWallEnd();
  });
  on(kFrameWidthCheck, Notify::Clicked, [this] {
    s_.FrameWidthDefined = isChecked(kFrameWidthCheck);
    enable(kFrameWidth, s_.FrameWidthDefined);
  });
  on(kFrameWidth, Notify::SelChanged,
     [this] { s_.FrameWidth = LeadingInt(get<ComboBox>(kFrameWidth)->text()); });
  on(kFrameWidth, Notify::KillFocus,
     [this] { TakeTyped(kFrameWidth, FrameWidthHistory(), false, s_.FrameWidth); });
  on(kOffset, Notify::SelChanged,
     [this] { s_.FrameOffset = LeadingInt(get<ComboBox>(kOffset)->text()); });
  on(kOffset, Notify::KillFocus,
     [this] { TakeTyped(kOffset, OffsetHistory(), true, s_.FrameOffset); });
  on(kSize, Notify::KillFocus, [this] { TakeTyped(kSize, SizeHistory(), false, s_.Width); });
  on(kWallEndCheck, Notify::Clicked, [this] { EnableWallEnd(); });
  on(kWallEnd, Notify::Changed, [this] { s_.WallEndDistance = LeadingInt(itemText(kWallEnd)); });
}

void CDoorDlg::OnInit() {
  style_.AttachWithBitmap(kStyle, *this, s_.DrawStyle == 0 ? 129 : 211, true);
  style_.SetToolTip("Detail/Simple 변환");
  picture_.SubclassItem(kPicture, *this);
  setChecked(kWallEndCheck, s_.UseWallEndDistance);
  setItemText(kWallEnd, numberText(s_.WallEndDistance));
  auto* position = get<ComboBox>(kPosition);
  for (const char* p : kPositions)
    position->addString(p);
  auto* threshold = get<ComboBox>(kThreshold);
  for (const char* t : kThresholds)
    threshold->addString(t);
  auto* offset = get<ComboBox>(kOffset);
  for (const std::string& text : OffsetHistory())
    if (offset->findStringExact(-1, text) < 0) offset->addString(text);
  auto* size = get<ComboBox>(kSize);
  for (const std::string& text : SizeHistory())
    if (size->findStringExact(-1, text) < 0) size->addString(text);
  RefreshPicture(false);
  position->setCurSel(s_.Position);
  enable(kOffset, position->enabled() && s_.Position == 1);
  SelectNumber(kSize, s_.Width);
  threshold->setCurSel(s_.ThresholdMode);
  SelectNumber(kOffset, s_.FrameOffset);
  auto* method = get<ComboBox>(kMethod);
  for (const char* m : kMethods)
    method->addString(m);
  method->setCurSel(s_.Method);
  EnableWallEnd();
  setChecked(kFrameWidthCheck, s_.FrameWidthDefined);
  auto* frameWidth = get<ComboBox>(kFrameWidth);
  for (const std::string& text : FrameWidthHistory())
    if (frameWidth->findStringExact(-1, text) < 0) frameWidth->addString(text);
  SelectNumber(kFrameWidth, s_.FrameWidth);
  enable(kFrameWidth, s_.FrameWidthDefined);
  if (size->curSel() < 0 && size->count() > 0) size->setCurSel(0);
  size_.SubclassItem(kSize, *this);
  frameWidth_.SubclassItem(kFrameWidth, *this);
  offset_.SubclassItem(kOffset, *this);
}

void CDoorDlg::SelectNumber(int id, int value) {
  auto* combo = get<ComboBox>(id);
  const std::string text = numberText(value);
  int item = combo->findStringExact(-1, text);
  if (item < 0) item = combo->addString(text);
  combo->setCurSel(item);
}

void CDoorDlg::RefreshPicture(bool setWidth) {
  const DoorTypeRow& type = DoorTypeInfo(s_.DoorType);
  picture_.SubclassItem(kPicture, *this);
  picture_.SetBitmap(s_.DrawStyle == 0 ? type.detailBitmap : type.simpleBitmap, true);
  picture_.SetToolTip(type.name);
  style_.SubclassItem(kStyle, *this);
  style_.SetBitmap(s_.DrawStyle == 0 ? 129 : 211, true);
  enable(kPosition, true);
  if (DoorTypeLocksPosition(s_.DoorType)) {
    get<ComboBox>(kPosition)->setCurSel(1);
    enable(kPosition, false);
    s_.Position = 1;
    SelectNumber(kOffset, 0);
    enable(kOffset, false);
    s_.FrameOffset = 0;
  }
  SelectNumber(kSize, type.width);
  if (setWidth) s_.Width = type.width;
  auto* position = get<ComboBox>(kPosition);
  enable(kOffset, position->enabled() && position->curSel() == 1);
}

void CDoorDlg::EnableWallEnd() {
  enable(kWallEndCheck, s_.Method != 1);
  enable(kWallEnd, isChecked(kWallEndCheck) && s_.Method != 1);
}

bool CDoorDlg::TakeTyped(int id, std::vector<std::string>& history, bool check, int& value) {
  auto* combo = get<ComboBox>(id);
  const std::string text = combo->text();
  if (check ? !IsValidOffsetText(text) : text.empty()) return false;
  if (combo->findStringExact(-1, text) < 0) {
    combo->setCurSel(combo->addString(text));
    if (!holds(history, text)) history.push_back(text);
  }
  value = LeadingInt(text);
  return true;
}

bool CDoorDlg::OnOK() {
  // Pressing OK takes the focus from a combo being typed into.
  TakeTyped(kSize, SizeHistory(), false, s_.Width);
  if (control(kOffset)->enabled()) TakeTyped(kOffset, OffsetHistory(), true, s_.FrameOffset);
  if (control(kFrameWidth)->enabled())
    TakeTyped(kFrameWidth, FrameWidthHistory(), false, s_.FrameWidth);
  auto* size = get<ComboBox>(kSize);
  if (size->curSel() >= 0) s_.Width = LeadingInt(size->itemText(size->curSel()));
  s_.UseWallEndDistance = isChecked(kWallEndCheck);
  return true;
}
