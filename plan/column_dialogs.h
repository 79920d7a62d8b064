// The column command's dialogs: the column dialog (129, "기둥 그리기"), the layer and colour
// dialog (130, "레이어 설정"), the steel list dialog (131, "철골 설정") and the type picker
// (132). Sizes typed, the steel row, the type and everything of dialogs 130 and 131 reach
// ColumnSettings at once; check boxes, the wall cut and the method only through OK.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/column_combo.h"
#include "runtime/edit_report_list.h"
#include "runtime/layer_color_pair.h"
#include "runtime/picture_button.h"

namespace qv::plan {

struct ColumnSettings;

// The picture of a column type on button 354, and the words that name it.
int columnTypeBitmap(int type);
const char* columnTypeName(int type);

class CColumnDrawDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kWallCut = 325,
    kColumnAngle = 328,
    kColumnRotation = 329,
    kSteelList = 331,
    kFinish = 334,
    kFinishThickness = 335,
    kHatch = 338,
    kHatchSpacing = 339,
    kUnusedH = 340,
    kPositionX = 341,
    kSizeA = 342,
    kLayers = 343,
    kByPoint = 345,
    kByCentreLines = 346,
    kSteelAngle = 351,
    kSteelRotation = 352,
    kSteelCombo = 353,
    kTypePicture = 354,
    kUnusedU = 355,
    kPositionY = 356,
    kSizeB = 357,
  };
  explicit CColumnDrawDlg(ColumnSettings& settings);
  int DoModal() { return doModal(); }
  // False when the steel section file could not be created (the start-up ended there).
  bool startedUp() const { return startedUp_; }

 private:
  void OnInit();
  bool OnOK();
  void enableByType();
  void enableByChecks();
  bool EnsureSteelDataFile();
  void LoadSteelCombo();
  void OnSteelSelected();
  void OnTypePicture();

  ColumnSettings& s_;
  CBButton picture_;
  CColumnComboBox steel_;
  bool startedUp_ = false;
  // The dialog's copies, taken from the controls on OK.
  int sizeA_, sizeB_, positionX_, positionY_;
  bool finishOn_, hatchOn_, columnRotationOn_, steelRotationOn_, wallCut_;
  int finishThickness_, hatchSpacing_, columnAngle_, steelAngle_, method_;
};

class CColumnLayerDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 130,
    kColumnColor = 326,
    kColumnLayer = 327,
    kFinishColor = 332,
    kFinishLayer = 333,
    kHatchColor = 336,
    kHatchLayer = 337,
    kPicture = 344,
    kSteelColor = 347,
    kSteelLayer = 348,
  };
  explicit CColumnLayerDlg(ColumnSettings& settings);
  int DoModal() { return doModal(); }

 private:
  struct Row {
    int combo, button;
    LayerColorPair* pair;
  };
  void OnInit();
  void ShowColor(std::size_t row);
  void OnLayer(std::size_t row);
  void OnColor(std::size_t row);

  ColumnSettings& s_;
  std::vector<Row> rows_;
  CBButton picture_;
  CColorButton swatches_[4];
};

class CSteelListDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 131, kAdd = 324, kDelete = 330, kPicture = 349, kList = 350 };
  explicit CSteelListDlg(ColumnSettings& settings);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  bool EnsureAndLoadSteelList();
  bool SaveSteelList();
  void takeRow(int row);

  ColumnSettings& s_;
  CBButton picture_;
  CEditReportList list_;
  bool loaded_ = false;  // the file's rows are in the list; only then may OK write it back
};

class CColumnTypeDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 132, kFirstType = 489, kLastType = 493 };
  explicit CColumnTypeDlg(int type);
  int DoModal() { return doModal(); }
  int Type() const { return type_; }

 private:
  int type_;
  CBButton buttons_[5];
};

}  // namespace qv::plan
