// The parking command's dialogs: the drawing dialog (133, "주차장 그리기"), the layer and
// colour dialog (135), the set-up dialog (136) that edits the stall size file, and the type
// picker (137). Size, angle, alignment, number style and everything of 135 and 136 reach
// ParkingSettings at once; side, diagonal, numbering, start and step only through OK.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/column_combo.h"
#include "runtime/edit_report_list.h"
#include "runtime/layer_color_rows.h"
#include "runtime/picture_button.h"

namespace qv::plan {

struct ParkingSettings;

// The picture of a kind and type pair; 0 for a pair without one.
int parkingPictureBitmap(int kind, int drawType);

class CParkingDrawDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 133,
    kAngle = 445,
    kHelp = 448,
    kPicture = 449,
    kStep = 452,
    kStepSpin = 453,
    kAlignment = 454,
    kLayers = 455,
    kSize = 456,
    kTopLeft = 457,
    kNumberStyle = 458,
    kSetup = 463,
    kDiagonal = 465,
    kStart = 466,
    kStartSpin = 467,
    kNumbering = 472,
    kUndo = 486,
    kBottomRight = 490,
  };
  explicit CParkingDrawDlg(ParkingSettings& settings);
  int DoModal() { return doModal(); }

  // Copies the cells of a size row into the settings (type, width, length, C, D, E).
  void ApplySizeRow(int row);
  // Width and length of the selected size row, swapped for the parallel kind.
  void StoreSelectedSize();

 private:
  void OnInit();
  bool OnOK();
  bool EnsureParkingDataFile();
  void LoadParkingSizeCombo();
  void UpdateParkingPicture();
  void refreshKindControls();
  void OnSizeSelected();
  void OnTypePicture();
  void OnSetup();

  ParkingSettings& s_;
  CBButton picture_;
  CColumnComboBox sizes_;
  bool filling_ = false;  // the dialog itself is writing its edits
  int side_;              // the side as the dialog was made, shown at init
};

class CParkingLayerDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 135,
    kPicture = 451,
    kStallColor = 459,
    kStallText = 460,
    kStallLayer = 461,
    kMarkColor = 469,
    kMarkText = 470,
    kMarkLayer = 471,
    kTextColor = 474,
    kTextText = 475,
    kTextLayer = 476,
  };
  explicit CParkingLayerDlg(ParkingSettings& settings);
  int DoModal() { return doModal(); }

 private:
  LayerColorRows rows_;
  CBButton picture_;
};

class CParkingSetupDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 136,
    kAdd = 444,
    kDiameter = 446,
    kDelete = 447,
    kPicture = 450,
    kList = 456,
    kTypeA = 462,
    kSave = 464,
    kStyle = 468,
    kHeight = 473,
    kTypeB = 490,
  };
  explicit CParkingSetupDlg(ParkingSettings& settings);
  int DoModal() { return doModal(); }
  int CurrentRow() const { return current_; }

 private:
  void OnInit();
  bool LoadParkingSizeList();
  bool SaveParkingSizeList();
  void showTypePicture();
  void OnCellEdit(host::ui::Notification& n);
  void OnPositiveEdit(int id, bool zeroAllowed);

  ParkingSettings& s_;
  CBButton picture_;
  CEditReportList list_;
  int type_ = 0;  // the type radio: 0 A, 1 B
  int current_ = -1;
  bool loaded_ = false;   // the file's rows are in the list; only then may it be written back
  bool filling_ = false;  // the dialog itself is writing its edits
};

class CParkingTypeDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 137, kFirstKind = 477 };
  explicit CParkingTypeDlg(ParkingSettings& settings);
  int DoModal() { return doModal(); }

 private:
  ParkingSettings& s_;
  CBButton buttons_[5];
};

}  // namespace qv::plan
