// The module's three dialogs: the launcher (129), the set-up (128) and the colours (149). Each
// works on a copy of its settings and, on OK, takes the copy and writes its section of the
// settings file; Cancel leaves the settings as they were.
#pragma once

#include <array>

#include "dimensions/dimension_settings.h"
#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/picture_button.h"

namespace qv::dim {

// Dialog 129 "치수 그리기": end blocks, drawing options and the fourteen tools.
class CMensorDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kStart0 = 1025,  // 1025, 1027, 1028, 1029
    kEnd0 = 1030,    // 1030 to 1033
    kSame = 1008,
    kBaseDraw = 1009,
    kFixLengthMode = 1010,
    kFixLength = 1011,
    kComma = 1012,
    kDrawing = 1017,
    kEditing = 1018,
    kTool0 = 1026,  // 1026, 1034 to 1039
    kSetup = 1041,
    kColors = 1020,
    kUn = 1043,
    kHe = 1044,
  };
  static constexpr int kStartIds[kBlockCount] = {1025, 1027, 1028, 1029};
  static constexpr int kEndIds[kBlockCount] = {1030, 1031, 1032, 1033};
  static constexpr int kToolIds[7] = {1026, 1034, 1035, 1036, 1037, 1038, 1039};

  explicit CMensorDlg(DimSettings& settings);

 private:
  void OnInit();
  // Takes the controls, copies one end's block to the other when both ends are the same, shows
  // the values again.
  void OnBlock(bool fromStart);
  // The tool buttons' pictures and tips of the current group.
  void showTools();
  bool OnOK();
  // The check boxes as the controls hold them.

  DimSettings& settings_;
  MensorSettings values_;
  std::array<CBButton, 2 * kBlockCount> blocks_;
  std::array<CBButton, 7> tools_;
};

// Dialog 128 "치수 그리기 환경 설정": text style and sizes, offsets, flags, the end blocks'
// sizes and DIMSCALE.
class CDimSetupDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 128,
    kPicture = 1000,
    kStyle = 1021,
    kRomansSize = 1022,
    kGap = 1045,
    kDli = 1046,
    kExo = 1047,
    kMiter = 1048,
    kExplode = 1049,
    kUp = 1050,
    kDpCheck = 1051,
    kDecimal = 1052,
    kDotLength = 1053,
    kDotRadius = 1054,
    kTickLength = 1055,
    kTickHeight = 1056,
    kArrowWidth = 1057,
    kArrowHeight = 1058,
    kDimScale = 1059,
  };

  explicit CDimSetupDlg(DimSetupSettings& settings);

 private:
  void OnInit();
  bool OnOK();

  DimSetupSettings& settings_;
  DimSetupSettings values_;
  bool miter_ = false, explode_ = false, up_ = false, dpCheck_ = false;
};

// Dialog 149 "색상 설정": the colours of text, dimension lines, extension lines and end blocks.
class CDimColorDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 149,
    kPicture = 1000,
    kButton0 = 1064,  // 1064 to 1067
    kLabel0 = 1071,   // 1071 to 1074
  };

  explicit CDimColorDlg(DimColorSettings& settings);

  // The swatch of a colour: the dimension layer's colour for BYBLOCK and BYLAYER.
  static std::uint32_t GetSwatchColor(int color);
  const CColorButton& Button(int i) const { return buttons_[i]; }

 private:
  void OnInit();
  void OnButton(int i);
  void showNames();

  DimColorSettings& settings_;
  std::array<int, 4> working_{};
  std::array<CColorButton, 4> buttons_;
};

// True on OK; the launcher's choices are then in `s.mensor` and written.
bool showMensorDialog(DimSettings& s);
// True on OK; the set-up values written and DIMSCALE set.
bool showDimSetupDialog(DimSetupSettings& s);
// True on OK; the colours written.
bool showDimColorDialog(DimColorSettings& s);

}  // namespace qv::dim
