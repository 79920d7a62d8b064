// The centre-line dialog 153: the four sides' strings with their totals, the bubbles' checks,
// sequences and angles, the end mark and the drawing type; its buttons open the set-up, layer,
// dimension set-up and dimension colour dialogs.
#include <memory>
#include <string>

#include "dimensions/centre_line_dialogs.h"
#include "dimensions/dimension_dialogs.h"
#include "runtime/digit_edit.h"
#include "runtime/host_calls.h"

namespace qv::dim {

namespace {

using host::ui::ButtonStyle;
using host::ui::Notify;

constexpr int kOfficeBitmap = 154, kHousingBitmap = 155;
constexpr int kArrowBitmap = 130;  // 130 to 133, as the launcher's end marks
constexpr const char* kArrowTips[4] = {"NONE", "DOT", "TICK", "ARROW"};
constexpr const char* kSideNames[kSideCount] = {"상부 ", "좌측", "우측", "하부 "};
// The rows of the dialog, top to bottom.
constexpr GridSide kRows[kSideCount] = {kTop, kBottom, kLeft, kRight};

// The grid's strings keep a "." as well, typed or set whole: it separates numbers as a comma
// does, so that "2.5" reads as 2 and 5 in the total shown and never as 25.
bool keptInString(int ch) {
  return ch == '.' || CSpacingEdit::Accepts(ch);
}

class GridSpacingEdit : public host::ui::Edit {
 public:
  using Edit::Edit;
  bool userSet(const std::string& value) override {
    std::string kept;
    for (char c : value)
      if (c != qv::VK_BACK && keptInString(static_cast<unsigned char>(c))) kept += c;
    return Edit::userSet(kept);
  }
};

int partner(int side) {
  return side == kTop ? kBottom : side == kBottom ? kTop : side == kLeft ? kRight : kLeft;
}

}  // namespace

CCenterLineDlg::CCenterLineDlg() : Dialog(kIdd, "중심선 그리기") {
  addButton(kType, "", ButtonStyle::Push);
  addCheck(kDimDraw, "치수선 그리기 ");
  addStatic(-1, "주열간격 ");
  addStatic(-1, "합계 ");
  addStatic(-1, "축열부호 ");
  addStatic(-1, "문자각 ");
  for (GridSide side : kRows) {
    addCheck(kSideIds[side], kSideNames[side]);
    add(std::make_unique<GridSpacingEdit>(kStrIds[side],
                                          std::string(kSideNames[side]) + "주열간격"));
    addEdit(kTotalIds[side], std::string(kSideNames[side]) + "합계").setReadOnly(true);
    addCheck(kSymIds[side], "");
    setToolTip(kSymIds[side], std::string(kSideNames[side]) + "축열부호");
    host::ui::ComboBox& labels = addCombo(kIndexIds[side]);
    for (const char* item : kLabelSequences)
      labels.addString(item);
    addEdit(kAngIds[side], std::string(kSideNames[side]) + "문자각");
  }
  for (int i = 0; i < 4; ++i)
    addRadio(kArrowIds[i], kArrowTips[i], i == 0);
  addButton(kSetup, "De");
  addButton(kLayers, "La");
  addButton(kDimSetup, "Di");
  addButton(kDimColors, "Dc");
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  setToolTip(kSetup, "중심선 그리기 환경 설정");
  setToolTip(kLayers, "레이어 설정");
  setToolTip(kDimSetup, "치수 그리기 환경 설정");
  setToolTip(kDimColors, "색상 설정");

  for (int side = 0; side < kSideCount; ++side) {
    bindString(kStrIds[side], values.Str[std::size_t(side)]);
    bindDouble(kAngIds[side], values.Ang[std::size_t(side)]);
    on(kSideIds[side], Notify::Clicked, [this, side] { OnSide(side); });
    on(kSymIds[side], Notify::Clicked, [this] { OnCheck(); });
    on(kStrIds[side], Notify::KillFocus, [this] {
      if (!takeFields()) return;
      computeTotals();
      showFields();
    });
  }
  bindRadio(kArrow0, values.ArrowType);
  // Bound after the typed fields, so a refused field leaves the checks untaken too.
  bindCheck(kDimDraw, values.DimDrawChk);
  for (int side = 0; side < kSideCount; ++side) {
    bindCheck(kSideIds[side], values.Chk[std::size_t(side)]);
    bindCheck(kSymIds[side], values.SymChk[std::size_t(side)]);
  }
  on(kDimDraw, Notify::Clicked, [this] { OnCheck(); });
  on(kType, Notify::Clicked, [this] {
    values.Type = 1 - values.Type;
    showType();
  });
  on(kSetup, Notify::Clicked, [] {
    CCenterLineSetupDlg dialog;
    dialog.doModal();
  });
  on(kLayers, Notify::Clicked, [] {
    CCenterLineLayerDlg dialog;
    dialog.doModal();
  });
  on(kDimSetup, Notify::Clicked, [] { showDimSetupDialog(dimSettings().setup); });
  on(kDimColors, Notify::Clicked, [] { showDimColorDialog(dimSettings().colors); });
  onKey([this](int focus, const host::ui::KeyEvent& key) {
    for (int side = 0; side < kSideCount; ++side) {
      if (focus != kStrIds[side] || key.ctrl) continue;
      if (key.key == qv::VK_BACK) return strings_[std::size_t(side)].OnChar(qv::VK_BACK), true;
      if (key.character.size() != 1) return false;  // Enter, Tab and Escape go to the dialog
      const int ch = static_cast<unsigned char>(key.character[0]);
      if (keptInString(ch)) TypeIntoEdit(strings_[std::size_t(side)].Window(), ch);
      return true;
    }
    return false;
  });
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });

  // The values are in place before the bound controls are shown.
  kCenterLineIni.load(values, ModuleSettingsIni());
}

void CCenterLineDlg::OnInit() {
  for (int side = 0; side < kSideCount; ++side)
    strings_[std::size_t(side)].SubclassItem(kStrIds[side], *this);
  type_.SubclassItem(kType, *this);
  type_.SetToolTip("........");
  for (int i = 0; i < 4; ++i) {
    arrows_[std::size_t(i)].AttachWithBitmap(kArrowIds[i], *this, kArrowBitmap + i, false);
    arrows_[std::size_t(i)].SetToolTip(kArrowTips[i]);
  }
  for (int side = 0; side < kSideCount; ++side) {
    const int index = values.Index[std::size_t(side)];
    if (index >= 0 && index < 8) get<host::ui::ComboBox>(kIndexIds[side])->setCurSel(index);
  }
  showType();
  computeTotals();
  showFields();
}

bool CCenterLineDlg::takeFields() {
  return updateData(true);
}

void CCenterLineDlg::showFields() {
  updateData(false);
  for (int side = 0; side < kSideCount; ++side)
    setItemText(kTotalIds[side], qv::numberText(totals[std::size_t(side)], qv::Digits::kShort));
  showEnabling();
}

void CCenterLineDlg::showType() {
  const bool office = values.Type == 1;
  type_.ClearBitmap();
  type_.SetBitmap(office ? kOfficeBitmap : kHousingBitmap, false);
  type_.UpdateToolTip(office ? "사무실형" : "주택형");
}

void CCenterLineDlg::showEnabling() {
  const bool dims = values.DimDrawChk != 0;
  for (int side = 0; side < kSideCount; ++side) {
    const bool on = values.Chk[std::size_t(side)] != 0;
    const bool bubbles = dims && on && values.SymChk[std::size_t(side)] != 0;
    enable(kStrIds[side], on);
    enable(kSymIds[side], dims && on);
    enable(kIndexIds[side], bubbles);
    enable(kAngIds[side], bubbles);
  }
  for (int id : kArrowIds)
    enable(id, dims);
}

int CCenterLineDlg::computeTotals() {
  int bad = -1;
  for (int side = 0; side < kSideCount; ++side) {
    const auto s = std::size_t(side);
    if (ParseGridSpacing(values.Str[s], totals[s], tokens[s])) continue;
    totals[s] = -1;
    // A side that is off draws nothing: its string stays as typed and refuses nothing.
    if (values.Chk[s]) bad = side;
  }
  return bad;
}

void CCenterLineDlg::OnSide(int side) {
  if (!takeFields()) return;
  if (!values.Chk[std::size_t(side)] && !values.Chk[std::size_t(partner(side))])
    values.Chk[std::size_t(partner(side))] = 1;
  showFields();
}

void CCenterLineDlg::OnCheck() {
  if (takeFields()) showFields();
}

bool CCenterLineDlg::OnOK() {
  const int focus = focusId();
  if (!takeFields()) return false;
  for (int side = 0; side < kSideCount; ++side)
    values.Index[std::size_t(side)] = get<host::ui::ComboBox>(kIndexIds[side])->curSel();
  const int bad = computeTotals();
  showFields();
  if (bad >= 0) {
    // OK and Enter alike: a malformed string is never written nor drawn.
    ShowSpacingError();
    setFocus(kStrIds[bad]);
    get<host::ui::Edit>(kStrIds[bad])->selectAll();
    return false;
  }
  if (focus != host::ui::IDOK) return false;
  kCenterLineIni.save(values, ModuleSettingsIni());
  return true;
}

}  // namespace qv::dim
