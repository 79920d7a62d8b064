// The site area table command's dialogs: the drawing dialog (138, "구적표 그리기") and the
// layer and colour dialog (139, "레이어 및 색상 설정"). The boundary method, table type and
// area correction reach SiteSettings only through OK; everything else at once.
#pragma once

#include "host/ui/dialog.h"
#include "runtime/layer_color_rows.h"
#include "runtime/picture_button.h"

namespace qv::plan {

struct SiteSettings;

// The target converted into the other unit, rounded to four decimals with an exact half of
// the last place dropped.
double convertedSiteTarget(double target, int unit);

class CSiteDrawDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 138,
    kTarget = 516,
    kTargetUnit = 517,
    kConverted = 518,
    kConvertedUnit = 519,
    kLayers = 521,
    kSquareMetres = 522,
    kInsidePoint = 523,
    kSelectObjects = 524,
    kPrecision = 525,
    kPyeong = 526,
    kCorrection = 527,
    kOneTable = 531,
    kTwoTables = 532,
    kTextSize = 536,
    kTextStyle = 537,
  };
  explicit CSiteDrawDlg(SiteSettings& settings);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  // Edit 516 (with `withEdit`), label 518 and the enabled state by check box 527.
  void showTarget(bool withEdit);
  // Whether an edit's last change was typed (not set by the dialog).
  bool typed(int edit);
  void showUnit();

  SiteSettings& s_;
  // What the radios and the tick are bound to: the bound values are saved before OK may still
  // be refused, so they reach the settings only once OK is accepted.
  struct Choices {
    int boundaryMethod = 0, tableType = 0, areaCorrection = 0;
  } choices_;
  CBButton pictures_[4];
};

class CSiteLayerDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 139,
    kPicture = 520,
    kAreaColor = 528,
    kAreaColorName = 529,
    kAreaLayer = 530,
    kTextColor = 533,
    kTextColorName = 534,
    kTextLayer = 535,
  };
  explicit CSiteLayerDlg(SiteSettings& settings);
  int DoModal() { return doModal(); }

 private:
  LayerColorRows rows_;
  CBButton picture_;
};

}  // namespace qv::plan
