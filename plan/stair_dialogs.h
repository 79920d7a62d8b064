// The stair command's dialogs: the main dialog (143, "계단 그리기"), the type picker (142,
// "계단 유형 설정"), the settings dialog (140, "계단 그리기 환경 설정") and the layer and colour
// dialog (141, "레이어 및 색상 설정"). Each locks the document while it is shown. Typed values,
// the direction, the text style and everything of dialog 141 reach StairSettings at once; the
// landing, handrail and non-slip choices of dialog 140 and the view of dialog 142 through OK.
#pragma once

#include "host/editor/document_lock.h"
#include "host/ui/dialog.h"
#include "runtime/layer_color_rows.h"
#include "runtime/picture_button.h"

namespace qv::plan {

struct StairSettings;

// A stair dialog: shown with the current document locked.
class CStairDialog : public host::ui::Dialog {
 public:
  using Dialog::Dialog;
  int DoModal() {
    host::editor::DocumentLockScope lock;
    return doModal();
  }
};

class CStairDrawDlg : public CStairDialog {
 public:
  enum : int {
    kIdd = 143,
    kDown = 563,
    kThickness = 567,
    kUnusedH = 571,
    kLandingWidth = 572,
    kLayers = 577,
    kTreadCount = 590,
    kTreadWidth = 591,
    kTypePicture = 595,
    kUnusedU = 602,
    kUp = 603,
    kSettings = 604,
  };
  explicit CStairDrawDlg(StairSettings& settings);

 private:
  void OnInit();
  bool OnOK();
  void showByView();
  void OnTypePicture();

  StairSettings& s_;
  CBButton picture_;
};

class CStairTypeDlg : public CStairDialog {
 public:
  enum : int {
    kIdd = 142,
    kDetailPlan = 562,
    kElevation = 564,
    kSection = 582,
    kSimplePlan = 583,
    kFirstType = 596,
  };
  explicit CStairTypeDlg(StairSettings& settings);

 private:
  int checkedView() const;
  void showPictures(int view);
  void takeView();

  StairSettings& s_;
  CBButton buttons_[6];
};

class CStairSettingsDlg : public CStairDialog {
 public:
  enum : int {
    kIdd = 140,
    kFinish1 = 565,
    kFinish2 = 566,
    kHandrail = 568,
    kHandrailSquare = 569,
    kHandrailRound = 570,
    kFirstLanding = 573,
    kLastLanding = 576,
    kNonSlip = 579,
    kNonSlipSingle = 580,
    kNonSlipDouble = 581,
    kSlab = 584,
    kTextSize = 588,
    kTextStyle = 589,
    kTypePicture = 595,
    kLandingGroup = 3000,
  };
  explicit CStairSettingsDlg(StairSettings& settings);

 private:
  void OnInit();
  bool OnOK();
  void showByView();
  void enableByView();

  StairSettings& s_;
  CBButton picture_, landing_[4], handrailPictures_[2], nonSlipPictures_[2];
};

class CStairLayerDlg : public CStairDialog {
 public:
  enum : int {
    kIdd = 141,
    kStairColor = 559,
    kStairColorName = 560,
    kStairLayer = 561,
    kPicture = 578,
    kSymbolColor = 585,
    kSymbolColorName = 586,
    kSymbolLayer = 587,
    kTextColor = 592,
    kTextColorName = 593,
    kTextLayer = 594,
  };
  explicit CStairLayerDlg(StairSettings& settings);

 private:
  LayerColorRows rows_;
  CBButton picture_;
};

}  // namespace qv::plan
