// The window command's dialogs: the opening dialogs over the window's table (the window dialog
// 204, "창문 그리기", with the window's own slide sizes and side of the sliding sash, its type
// picker 205, set-up 206 and layer and colour dialog 207). Most
// controls write into WindowSettings at once, so that a change outlives a cancelled dialog; OK
// stores the rest.
#pragma once

#include <string>

#include "openings/opening_dialog.h"

namespace qv::openings {

struct WindowSettings;

// Dialog 204 with the module's resources current; true on OK.
bool showWindowDialog();

class CWindowDlg : public OpeningDialog {
 public:
  enum : int {
    kIdd = 204,
    kPicture = 240,
    kLayers = 241,
    kSetup = 242,
    kStyle = 244,
    kSize = 246,
    kSill = 247,
    kPosition = 248,
    kMethod = 249,
    kOffset = 250,
    kDistance = 251,
    kFromEnd = 234,
    kSide = 261,
    kWoodCheck = 276,
    kWoodWidth = 265,
    kSteelCheck = 266,
    kSteelWidth = 267,
    kSlide1 = 277,
    kSlide2 = 278,
  };
  explicit CWindowDlg(WindowSettings& settings);

 private:
  void typeChosen() override;
  void setupClosed() override;
  void positionChosen() override;
  void initExtras() override;
  bool acceptExtras() override;
  void enableByType(bool reset);

  WindowSettings& s_;
};

class CWindowTypeDlg : public OpeningTypeDialog {
 public:
  // The buttons of types 1 to 10.
  static constexpr int kButtons[10] = {252, 253, 254, 256, 258, 259, 260, 262, 263, 264};
  explicit CWindowTypeDlg(WindowSettings& settings);
};

class CWindowSetupDlg : public OpeningSetupDialog {
 public:
  static constexpr int kIdd = 206, kEndCap1 = 270, kSillDrawn = 268, kSillNone = 269, kFinish = 275,
                       kGap = 235;
  explicit CWindowSetupDlg(WindowSettings& settings);
};

class CWindowLayerDlg : public OpeningLayerDialog {
 public:
  static constexpr int kIdd = 207, kPicture = 279, kLayer = 241, kWindowColor = 255,
                       kFrameColor = 236, kSillColor = 237, kWindowText = 257, kFrameText = 238,
                       kSillText = 239;
  explicit CWindowLayerDlg(WindowSettings& settings);
};

}  // namespace qv::openings
