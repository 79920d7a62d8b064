// The wall command's dialogs: the wall dialog (129, "벽체 그리기"), the layer and colour dialog
// (131) and the set-up dialog that edits the wall type file and picks the drawing method (132).
// They read and write the module's WallSettings.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "runtime/column_combo.h"
#include "runtime/digit_edit.h"
#include "runtime/layer_color_pair.h"
#include "walls/wall_data_file.h"

namespace qv::walls {

struct WallSettings;

// True when the text is a signed whole number; an unsigned one gets "+" in front.
bool NormalizeFinishOffset(std::string& text);

class WallDrawDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kPicture = 640,
    kSetup = 646,
    kLayers = 643,
    kUnused1 = 649,
    kUnused2 = 639,
    kWallType = 644,
    kUpperFinish = 648,
    kLowerFinish = 621,
    kPosition = 622,
    kOffset = 623,
    kMethod = 635,
    kAutoBreak = 620,
    kConfirm = 645,
  };
  explicit WallDrawDialog(WallSettings& settings);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  bool EnsureWallDataFile();
  void LoadWallTypeCombo();
  bool UpdateWallPicture();
  bool FillFinishCombos();
  bool FillPositionControls();
  bool FillMethodControls();
  bool SetOptionChecks();
  void ShowPositionOffset(int kind, bool takeComputed);
  void enableOptions();
  void OnSetup();
  // A typed thickness or offset taken on OK: added to the combo and list when new.
  void takeTyped(int id, std::vector<std::string>& list, int& value);

  WallSettings& s_;
  std::vector<WallTypeRow> rows_;
  CColumnComboBox types_;  // the type rows' name, A, B, C and D in columns
  CNumberComboBox upper_, lower_, offset_;
};

class WallLayerColorDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 131,
    kPicture = 641,
    kWallLayer = 627,
    kWallColor = 625,
    kWallColorText = 626,
    kFinishLayer = 638,
    kFinishColor = 636,
    kFinishColorText = 637,
    kSpaceLayer = 652,
    kSpaceColor = 650,
    kSpaceColorText = 651,
  };
  explicit WallLayerColorDialog(WallSettings& settings);
  int DoModal() { return doModal(); }

 private:
  struct Row {
    int combo, button, label;
    LayerColorPair* pair;
  };
  void OnInit();
  void ShowColor(const Row& row);
  void OnLayer(const Row& row);
  void OnColor(const Row& row);

  WallSettings& s_;
  std::vector<Row> rows_;
};

class WallDrawSetupDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 132,
    kList = 630,
    kPicture = 642,
    kAdd = 628,
    kDelete = 629,
    kByPoints = 631,
    kByCentreLines = 632,
    kByTwoPoints = 633,
    kColumnWalls = 634,
  };
  explicit WallDrawSetupDialog(WallSettings& settings);
  int DoModal() { return doModal(); }
  int CurrentRow() const { return current_; }
  int Method() const { return method_; }

 private:
  void OnInit();
  bool OnOK();
  bool LoadWallTypeList();
  void UpdateSetupPicture();
  void UpdateTotalThickness(int row);
  std::vector<WallTypeRow> Rows() const;

  WallSettings& s_;
  int current_ = -1;
  int method_ = 0;
  bool loaded_ = false;  // the file's rows are in the list; only then may OK write it back
};

}  // namespace qv::walls
