// The launcher dialog 129: the block of each end, the drawing options and the tool, taken on
// OK and written to the section "MENSOR".
#include "dimensions/dimension_dialogs.h"
#include "runtime/module_settings_ini.h"

namespace qv::dim {

namespace {

using host::ui::ButtonStyle;
using host::ui::Notify;

constexpr int kStartBitmap = 130;    // 130 to 133: the end blocks
constexpr int kDrawingBitmap = 134;  // 134 to 140: the drawing tools
constexpr int kEditingBitmap = 141;  // 141 to 147: the editing tools

constexpr const char* kDrawingTips[7] = {"Point Draw",  "Window Draw", "Sub Draw", "Line Draw",
                                         "Entity Draw", "반경 계산",   "각도 계산"};
constexpr const char* kEditingTips[7] = {"화살표블럭 변경", "치수선의 분할",  "치수선의 합병",
                                         "문자 내용 변경",  "문자 위치 이동", "환경 설정 적용",
                                         "문자 원래 위치"};

}  // namespace

// Edits go to the working copy values_ and reach settings_.mensor only in OnOK. The stored values
// are loaded straight into settings_.mensor, so the caller has those even after a cancel. The
// setup and colour dialogs are handed their parts of settings_ directly, outside this working
// copy.
CMensorDlg::CMensorDlg(DimSettings& settings) : Dialog(kIdd, "치수 그리기"), settings_(settings) {
  addStatic(-1, "시작 ");
  for (int i = 0; i < kBlockCount; ++i)
    addRadio(kStartIds[i], kBlockDisplayNames[i], i == 0);
  addStatic(-1, "끝 ");
  for (int i = 0; i < kBlockCount; ++i)
    addRadio(kEndIds[i], kBlockDisplayNames[i], i == 0);
  addCheck(kSame, "양쪽 화살표 동일");
  addCheck(kBaseDraw, "치수 보조선 기준점 지정");
  addCheck(kFixLengthMode, "치수선 길이");
  addEdit(kFixLength);
  addCheck(kComma, "콤마(,)");
  addRadio(kDrawing, "그리기", true);
  addRadio(kEditing, "수  정");
  // The tools carry no text because OnInit and showTools put bitmaps and tips on them.
  for (int i = 0; i < 7; ++i)
    addRadio(kToolIds[i], "", i == 0);
  addButton(kSetup, "De");
  addButton(kColors, "Co");
  addButton(kUn, "Un");
  addButton(kHe, "He");
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  // The letters say nothing at the terminal: each says what it opens.
  setToolTip(kSetup, "치수 그리기 환경 설정");
  setToolTip(kColors, "색상 설정");
  setToolTip(kUn, "사용하지 않음");
  setToolTip(kHe, "사용하지 않음");

  // Each radio binding names the first button of its set and holds the index within it, so the
  // third start block gives StartArrow 2.
  bindRadio(kStart0, values_.StartArrow);
  bindRadio(kEnd0, values_.EndArrow);
  bindDouble(kFixLength, values_.FixLength);
  bindRadio(kDrawing, values_.DrawMode);
  bindRadio(kTool0, values_.Method);
  bindCheck(kSame, values_.SameArrow);
  bindCheck(kBaseDraw, values_.BaseDraw);
  bindCheck(kFixLengthMode, values_.FixLengthMode);
  bindCheck(kComma, values_.Comma);

  for (int i = 0; i < kBlockCount; ++i) {
    on(kStartIds[i], Notify::Clicked, [this] { OnBlock(true); });
    on(kEndIds[i], Notify::Clicked, [this] { OnBlock(false); });
  }
  // Ticking the box counts as a click on the start side, so the start block is the one copied to
  // the end.
  on(kSame, Notify::Clicked, [this] { OnBlock(true); });
  on(kDrawing, Notify::Clicked, [this] { showTools(); });
  on(kEditing, Notify::Clicked, [this] { showTools(); });
  on(kSetup, Notify::Clicked, [this] { showDimSetupDialog(settings_.setup); });
  on(kColors, Notify::Clicked, [this] { showDimColorDialog(settings_.colors); });
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });

  // The values are in place before the bound controls are shown.
  kMensorIni.load(settings_.mensor, ModuleSettingsIni());
  // A stored mode other than 0 or 1 would match neither radio button, so it is corrected before
  // values_ takes its copy.
  if (settings_.mensor.DrawMode != 0 && settings_.mensor.DrawMode != 1)
    settings_.mensor.DrawMode = 0;
  values_ = settings_.mensor;
}

void CMensorDlg::OnInit() {
  enable(kUn, false);
  enable(kHe, false);
  // One array serves both ends: the start blocks take the first kBlockCount places and the end
  // blocks follow, with the same bitmaps.
  for (int i = 0; i < kBlockCount; ++i) {
    blocks_[i].AttachWithBitmap(kStartIds[i], *this, kStartBitmap + i, false);
    blocks_[kBlockCount + i].AttachWithBitmap(kEndIds[i], *this, kStartBitmap + i, false);
  }
  // The buttons must be attached and have a tip before showTools runs, as it changes both bitmap
  // and tip on them.
  for (int i = 0; i < 7; ++i) {
    tools_[i].SubclassItem(kToolIds[i], *this);
    tools_[i].SetToolTip(kDrawingTips[i]);
  }
  showTools();
}

// `fromStart` names the side just clicked, whose block wins when both ends are to be the same. The
// controls are read first and written back last, so the other side's radio buttons follow at once.
void CMensorDlg::OnBlock(bool fromStart) {
  if (!updateData(true)) return;
  if (values_.SameArrow) {
    if (fromStart)
      values_.EndArrow = values_.StartArrow;
    else
      values_.StartArrow = values_.EndArrow;
  }
  updateData(false);
}

// The same seven buttons serve both modes. Method keeps its index when the mode changes, so its
// meaning depends on DrawMode: index 2 shows bitmap 136 and "Sub Draw" when drawing, but 143 and
// the merge tool when editing.
void CMensorDlg::showTools() {
  if (!updateData(true)) return;
  const bool editing = values_.DrawMode == 1;
  for (int i = 0; i < 7; ++i) {
    tools_[i].ClearBitmap();
    tools_[i].SetBitmap((editing ? kEditingBitmap : kDrawingBitmap) + i, false);
    tools_[i].UpdateToolTip(editing ? kEditingTips[i] : kDrawingTips[i]);
  }
}

bool CMensorDlg::OnOK() {
  settings_.mensor = values_;
  kMensorIni.save(settings_.mensor, ModuleSettingsIni());
  return true;
}

// False means cancel, and the tool choice in `s` is then the stored one, not what was clicked.
bool showMensorDialog(DimSettings& s) {
  CMensorDlg dialog(s);
  return dialog.doModal() == host::ui::IDOK;
}

}  // namespace qv::dim
