// The window's table for the opening dialogs: the window dialog (204) with its wood and steel
// frame widths, the ten window types (205) and the layer and colour dialog (207) of the sashes
// and glass (A), the frame (B) and the rails and sills (C); and the window's own controls: the
// slide sizes, the side of the sliding sash and the pane check of type 10.
#include <string>

#include "openings/opening_helpers.h"
#include "openings/window/window_dialogs.h"
#include "openings/window/window_settings.h"
#include "rxMessageBoxes.h"

namespace qv::openings {

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

const char* const kSills[] = {"그려짐", "안그려짐"};
const char* const kSides[] = {"왼쪽", "오른쪽"};

const int* const kTypeButtons = CWindowTypeDlg::kButtons;
const OpeningTypeRow kTypes[kWindowTypes] = {
    {kTypeButtons[0], "알루미늄 2짝 미서기", 208, 222},
    {kTypeButtons[1], "목재 2짝 미서기", 209, 223},
    {kTypeButtons[2], "이중창 2짝", 210, 224},
    {kTypeButtons[3], "알루미늄 4짝 미서기", 211, 225},
    {kTypeButtons[4], "목재 4짝 미서기", 212, 226},
    {kTypeButtons[5], "이중창 4짝", 213, 227},
    {kTypeButtons[6], "한쪽 미서기 + 고정", 214, 228},
    {kTypeButtons[7], "양쪽 미서기 + 고정", 215, 229},
    {kTypeButtons[8], "알루미늄 고정창", 216, 230},
    {kTypeButtons[9], "분할 고정창", 217, 231},
};

// Unticking the wood frame puts a frame at an offset back to the wall centre.
const OpeningFrameRow kFrames[] = {
    {CWindowDlg::kWoodCheck, CWindowDlg::kWoodWidth, "목재 창문틀의 폭:", false, 0, true,
     woodWidthHistory},
    {CWindowDlg::kSteelCheck, CWindowDlg::kSteelWidth, "철재 창문틀의 폭:", false, 0, false,
     steelWidthHistory},
};

const OpeningSetupPart kSetupParts[] = {OpeningSetupPart::kEndCapCaption, OpeningSetupPart::kFinish,
                                        OpeningSetupPart::kEndCaps, OpeningSetupPart::kSills,
                                        OpeningSetupPart::kGap};
const int kSillIds[] = {CWindowSetupDlg::kSillDrawn, CWindowSetupDlg::kSillNone};
const int kSillPictures[] = {220, 221};

using W = CWindowDlg;
using S = CWindowSetupDlg;
using L = CWindowLayerDlg;
const OpeningKind kWindow = {
    .first = 1,
    .idd = W::kIdd,
    .title = "창문 그리기",
    .ids = {W::kPicture, W::kSetup, W::kLayers, W::kStyle, W::kSize, W::kSill, W::kPosition,
            W::kOffset, W::kMethod, W::kFromEnd, W::kDistance},
    .captions = {"위치:", "창문틀 offset:", "벽끝점에서 거리:"},
    .sills = kSills,
    .stylePictures = {232, 233},
    .behaviour = {.sizeAtOnce = true, .wallEndAtOnce = true},
    .histories = {windowSizeHistory, windowOffsetHistory},
    .frames = kFrames,
    .typePicker = {205, "창문 유형 선택", kTypes},
    .setup = {S::kIdd,
              "창문 그리기 환경 설정",
              kSetupParts,
              "마구리 정리",
              S::kEndCap1,
              {201, 203, 202, 200},
              "문턱 그리기",
              kSillIds,
              kSillPictures,
              kSills,
              S::kFinish,
              S::kGap,
              200,
              "벽마구리와 창문틀 GAP SPACE:",
              false,
              {"확 인", "취 소"},
              {}},
    // The combo's own prefix search: after the first entry, coming back to it last. The colour
    // dialog opens on the stored colour.
    .layer = {L::kIdd,
              L::kPicture,
              218,
              L::kLayer,
              "레이어 및 색상",
              {{{"창문(A):", L::kWindowColor, L::kWindowText},
                {"문틀(B):", L::kFrameColor, L::kFrameText},
                {"문턱(C):", L::kSillColor, L::kSillText}}},
              {.prefixSearch = true, .dialogOnStoredColor = true, .firstLabel = "BYLAYER"},
              "확 인"},
};

OpeningFields windowFields(WindowSettings& s) {
  return {{&s.drawStyle, &s.windowType, &s.size, &s.sill, &s.position, &s.frameOffset, &s.method,
           &s.fromWallEnd, &s.distanceFromEnd, &s.endCapType, &s.finishThickness, &s.gap, nullptr,
           nullptr},
          {{{&s.woodFrameOff, &s.woodFrameWidth}, {&s.steelFrameOff, &s.steelFrameWidth}}},
          &s.layer,
          {&s.windowColor, &s.frameColor, &s.sillColor}};
}

bool usesWood(int type) {
  return type == 2 || type == 3 || type == 5 || type == 6;
}

bool usesSteel(int type) {
  return type != 2 && type != 5;
}

}  // namespace

bool showWindowDialog() {
  WindowSettings* s = windowModule.current();
  return s && CWindowDlg(*s).showModal();
}

CWindowTypeDlg::CWindowTypeDlg(WindowSettings& settings)
    : OpeningTypeDialog(kWindow, windowFields(settings)) {}

CWindowSetupDlg::CWindowSetupDlg(WindowSettings& settings)
    : OpeningSetupDialog(kWindow, windowFields(settings)) {}

CWindowLayerDlg::CWindowLayerDlg(WindowSettings& settings)
    : OpeningLayerDialog(kWindow, windowFields(settings)) {}

CWindowDlg::CWindowDlg(WindowSettings& settings)
    : OpeningDialog(kWindow, windowFields(settings)), s_(settings) {
  addStatic(-1, "슬라이드 크기1:");
  addEdit(kSlide1);
  addStatic(-1, "슬라이드 크기2:");
  addEdit(kSlide2);
  addStatic(-1, "Side Type:");
  addCombo(kSide, ComboStyle::DropDownList);
  addCloseButtons();
  on(kSlide1, Notify::Changed, [this] {
    if (s_.windowType == 8) s_.slideSize1 = leadingInt(itemText(kSlide1));
  });
  on(kSlide2, Notify::Changed, [this] { s_.slideSize2 = leadingInt(itemText(kSlide2)); });
  on(kSide, Notify::SelChanged, [this] { s_.sideType = get<ComboBox>(kSide)->curSel(); });
}

// A type proposes its slide sizes.
void CWindowDlg::typeChosen() {
  loadFrames();
  if (s_.windowType == 7 || s_.windowType == 8) s_.slideSize1 = s_.slideSize2 = 300;
  if (s_.windowType == 10) s_.slideSize1 = 600;
  setItemText(kSlide1, std::to_string(s_.slideSize1));
  setItemText(kSlide2, std::to_string(s_.slideSize2));
  enableByType(true);
}

void CWindowDlg::setupClosed() {
  loadFrames();
  enableByType(false);
}

void CWindowDlg::positionChosen() {
  if (s_.position == 1) {
    s_.woodFrameOff = 1;
    setChecked(kWoodCheck, true);
    enable(kWoodCheck, false);
    enable(kWoodWidth, true);
  } else if (s_.windowType == 2 || s_.windowType == 5) {
    s_.woodFrameOff = 1;
    setChecked(kWoodCheck, true);
    enable(kWoodCheck, true);
    enable(kWoodWidth, true);
  }
}

void CWindowDlg::initExtras() {
  auto* side = get<ComboBox>(kSide);
  for (const char* t : kSides)
    side->addString(t);
  side->setCurSel(s_.sideType);
  setItemText(kSlide1, std::to_string(s_.slideSize1));
  setItemText(kSlide2, std::to_string(s_.slideSize2));
  enableByType(false);
}

void CWindowDlg::enableByType(bool reset) {
  const int t = s_.windowType;
  enable(kSide, t == 7);
  enable(kSlide1, t == 7 || t == 8 || t == 10);
  enable(kSlide2, t == 8);
  enable(kWoodCheck, usesWood(t));
  enable(kSteelCheck, usesSteel(t));
  if (reset) {
    setChecked(kWoodCheck, true);
    setChecked(kSteelCheck, true);
    s_.woodFrameOff = s_.steelFrameOff = 0;
  }
  enable(kWoodWidth, isChecked(kWoodCheck));
  enable(kSteelWidth, isChecked(kSteelCheck));
}

bool CWindowDlg::acceptExtras() {
  s_.slideSize1 = leadingInt(itemText(kSlide1));
  s_.slideSize2 = leadingInt(itemText(kSlide2));
  // Type 10 divides the size by the first slide size into panes.
  const std::string problem = paneSizeProblem(s_);
  if (!problem.empty()) {
    rxAlertWarning(problem);
    setFocus(kSlide1);
    return false;
  }
  return true;
}

}  // namespace qv::openings
