// The door command's dialogs: the opening dialogs over the door's table (the door dialog 164,
// "문 그리기", its type picker 167 and its layer and colour dialog 168) and the door's set-up
// dialog (166). Most controls write into DoorSettings at once, so that a change outlives a
// cancelled dialog; OK stores the rest.
#pragma once

#include <string>

#include "openings/opening_dialog.h"
#include "openings/opening_helpers.h"

struct DoorSettings;

class CDoorDlg : public OpeningDialog {
 public:
  explicit CDoorDlg(DoorSettings& settings);

 private:
  bool runSetup() override;

  DoorSettings& s_;
};

class CDoorSetupDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 166,
    kWood = 1082,
    kSteel = 1019,
    kFrame1 = 1122,
    kThresholdDrawn = 1079,
    kThresholdNone = 1097,
    kThresholdEnds = 1098,
    kEndCap1 = 1101,
    kFinish = 1100,
    kGap = 1001,
  };
  explicit CDoorSetupDlg(DoorSettings& settings);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  void LoadFramePictures();

  DoorSettings& s_;
  int material_ = 0, frameType_ = 0, threshold_ = 0, endCap_ = 0, gap_ = 0;
  CBButton frames_[4], thresholds_[3], endCaps_[4];
};
