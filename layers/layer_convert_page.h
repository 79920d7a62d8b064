// CLayerConvertDlg, the page "도면층 변환" (145): drawing layers assigned as the sources of a
// layer list's rows, kept per list and code in QVLayerInfo.INI, and the run button that ends
// the sheet for the conversion.
//
// The drawing layer list is a multi-selection list: each pick of a row selects it or, when it
// is selected, leaves it (as a click with Ctrl does).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "layers/layer_list_file.h"
#include "runtime/check_list.h"
#include "runtime/picture_button.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::layerconv {

class CLayerConvertDlg : public host::ui::Dialog {
 public:
  static constexpr int kIdd = 145;
  enum : int {
    kRowList = 1000,
    kDrawingLayers = 1003,
    kAssign = 1004,
    kUnassign = 1005,
    kClearAll = 1006,
    kRun = 1011,
    kListCombo = 1013,
  };
  enum : int {
    kColHidden,
    kColCode,
    kColDescription,
    kColLayerTo,
    kColLayerFrom,
    kColColor,
    kColLinetype
  };

  CLayerConvertDlg();

  void OnSetActive();
  bool OnKillActive();
  // How the run button ends the sheet (with OK).
  void setEndSheet(std::function<void()> end) { endSheet_ = std::move(end); }

  bool runRequested() const { return run_; }
  const std::vector<LayerListRow>& Rows() const { return rows_; }
  const std::string& listName() const { return listName_; }
  // The drawing layer list's names, top down.
  std::vector<std::string> DrawingLayerNames() const;
  std::string CellText(int row, int column) const;

 protected:
  void initDialog() override;

 private:
  void ReadRows();
  void SaveSources() const;
  void FillDrawingLayers();
  bool Taken(const std::string& name) const;
  int SelectedRow() const;
  void OnListChange();
  void OnAssign();
  void OnUnassign();
  void OnClearAll();
  void OnRun();
  void RefillRows();

  std::string listName_ = "Default";
  std::vector<LayerListRow> rows_;
  bool run_ = false;
  CGfxListControl rowList_;
  CCheckListCtrl drawingLayers_;
  CBButton pictures_[3];
  std::function<void()> endSheet_;
};

}  // namespace qv::layerconv
