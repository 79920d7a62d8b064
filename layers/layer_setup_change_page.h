// CLayerSetupChangeDlg, the page "도면층 설정 변경" (148): a layer list applied to the drawing,
// its layers added where missing, changed to the list's colour and linetype where present, or
// both, for every row or the checked ones; missing linetypes loaded from ACAD.LIN.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "layers/layer_list_file.h"
#include "runtime/check_list.h"
#include "runtime/picture_button.h"

namespace qv::layerconv {

class CLayerSetupChangeDlg : public host::ui::Dialog {
 public:
  static constexpr int kIdd = 148;
  enum : int {
    kListCombo = 1014,
    kRowList = 1015,
    kTargetAll = 1016,
    kTargetChecked = 1017,
    kAdd = 1018,
    kChange = 1019,
    kAddAndChange = 1020,
    kApply = 1021,
    kCheckAll = 1132,
    kUncheckAll = 1133,
  };

  CLayerSetupChangeDlg();

  void OnSetActive();
  void OnApply();

  CCheckListCtrl& rowList() { return rowList_; }
  const std::vector<LayerListRow>& Rows() const { return rows_; }

 protected:
  void initDialog() override;

 private:
  void ReadRows();
  void OnListChange();

  std::string listName_ = "Default";
  std::vector<LayerListRow> rows_;
  int target_ = 0;
  int operation_ = 2;
  CCheckListCtrl rowList_;
  CBButton pictures_[2];
};

}  // namespace qv::layerconv
