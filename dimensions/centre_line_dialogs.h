// The grid commands' dialogs: the centre-line dialog (153) with a spacing string, total, bubble
// check, label sequence and label angle per side; its set-up (170) and layer (171) dialogs.
// Each reads its section when made and writes it on OK; Cancel writes nothing.
#pragma once

#include <array>

#include "dimensions/centre_line_settings.h"
#include "dimensions/grid_spacing.h"
#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/layer_color_combo.h"
#include "runtime/module_settings_ini.h"
#include "runtime/picture_button.h"
#include "runtime/spacing_edit.h"

namespace qv::dim {

// The label sequences of the bubbles, by the index a side stores.
inline constexpr const char* kLabelSequences[8] = {"X1,X2,X3", "X3,X2,X1", "Y1,Y2,Y3", "Y3,Y2,Y1",
                                                   "1,2,3",    "3,2,1",    "A,B,C",    "C,B,A"};

// Dialog 153 "중심선 그리기". Enter recomputes the totals and refuses a malformed string;
// only the OK button itself closes it, and only with every string well formed.
class CCenterLineDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 153,
    kSetup = 1041,
    kType = 1075,
    kLayers = 1077,
    kDimSetup = 1078,
    kDimColors = 1079,
    kDimDraw = 1080,
    kArrow0 = 1126,  // 1126, 1127, 1129, 1131
  };
  // By side: top, left, right, bottom.
  static constexpr int kStrIds[kSideCount] = {1085, 1086, 1087, 1088};
  static constexpr int kTotalIds[kSideCount] = {1089, 1090, 1091, 1092};
  static constexpr int kSideIds[kSideCount] = {1081, 1082, 1083, 1084};
  static constexpr int kSymIds[kSideCount] = {1097, 1098, 1099, 1100};
  static constexpr int kIndexIds[kSideCount] = {1101, 1102, 1103, 1141};
  static constexpr int kAngIds[kSideCount] = {1093, 1094, 1095, 1096};
  static constexpr int kArrowIds[4] = {1126, 1127, 1129, 1131};

  CCenterLineDlg();

  CenterLineSettings values;
  std::array<double, kSideCount> totals{};
  std::array<SpacingTokenList, kSideCount> tokens;

 private:
  void OnInit();
  bool takeFields();
  void showFields();
  void showType();
  void showEnabling();
  // The totals of the four strings; the last malformed side in the order top, left, right,
  // bottom, or -1 when all are well formed.
  int computeTotals();
  void OnSide(int side);
  void OnCheck();
  bool OnOK();

  CBButton type_;
  std::array<CBButton, 4> arrows_;
  std::array<CSpacingEdit, kSideCount> strings_;
};

// Dialog 170 "중심선 그리기 환경 설정".
class CCenterLineSetupDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 170,
    kPicture = 1000,
    kStyle = 1106,
    kSymDia = 1107,
    kSymLen = 1108,
    kSymTxtHeight = 1109,
    kCenExt = 1140,
    kAssist = 1104,
    kGab = 1105,
    kCommaChk = 1139,
  };

  CCenterLineSetupDlg();
  // The section read; the commands read the settings of a dialog they do not show.
  void ReadSettings() { kGridSetupIni.load(values, ModuleSettingsIni()); }

  CenterLineSetup values;

 private:
  bool OnOK();
  bool comma_ = true;
};

// Dialog 171 "레이어 설정": the layer and colour of centre lines, bubble texts and symbols.
class CCenterLineLayerDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 171,
    kPicture = 1000,
  };
  // By row: centre lines, texts, symbols.
  static constexpr int kComboIds[3] = {1110, 1112, 1113};
  static constexpr int kButtonIds[3] = {1114, 1116, 1117};
  static constexpr int kLabelIds[3] = {1118, 1120, 1121};

  CCenterLineLayerDlg();
  void ReadSettings() { values.LoadFromIni(); }

  CenterLineLayers values;
  const CColorButton& Button(int row) const { return buttons_[std::size_t(row)]; }

 private:
  void OnInit();
  void takeCombos();
  void Refresh();
  void OnColor(int row);
  void OnLayer(int row);
  bool OnOK();
  std::string& Layer(int row);
  int& Color(int row);

  std::array<CLayerColorCombo, 3> combos_;
  std::array<CColorButton, 3> buttons_;
};

// Dialog 172 "풍선 설정" of the bubble command.
class CBubbleSetupDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 172,
    kPicture = 1000,
    kStyle = 1106,
    kSymDia = 1107,
    kSymLen = 1108,
    kSymTxtHeight = 1109,
    kBubPosChk = 1122,
    kBubPos = 1123,
  };

  CBubbleSetupDlg();

  BubbleSetup values;

 private:
  bool fixedPosition_ = false;
};

// Fills a combo with the drawing's text styles, selects `style` (the first one beginning with
// it, any case) or, with the box "글자 유형(%s)이 없습니다.", the first style.
void selectBubbleTextStyle(host::ui::ComboBox& combo, const std::string& style);

}  // namespace qv::dim
