// CLayerSelectDlg ("레이어 선택"): layers with check boxes, and buttons that check or uncheck
// the layer of an entity picked in the drawing. Its id is the owner's (162 the layer manager's,
// 161 the dimension module's).
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "runtime/check_list.h"
#include "runtime/picture_button.h"

class CLayerSelectDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 162,
    kList = 1128,
    kPickCheck = 1130,
    kCheckAll = 1132,
    kUncheckAll = 1133,
    kPickUncheck = 1135,
    kStateImages = 163,
  };

  explicit CLayerSelectDlg(int id = kIdd);
  // The layers to offer; empty: every layer of the current drawing.
  void SetLayerNames(std::vector<std::string> names) { names_ = std::move(names); }
  // The caption and the mode (10: one layer, no buttons; 200 and 300: no pick buttons).
  void SetInitialLayer(std::string caption, int mode);
  int DoModal() { return doModal(); }
  // The checked layers in row order.
  void GetPickedLayers(std::vector<std::string>& out) const { out = names_; }

  CCheckListCtrl& List() { return list_; }

 private:
  void OnInit();
  void Pick(bool check);
  bool OnOK();

  std::vector<std::string> names_;
  std::string caption_;
  int mode_ = 0;
  CCheckListCtrl list_;
  CBButton buttons_[4];
};
