// CLayerEditDlg, the page "도면층 편집" (146): a layer list's rows edited in place, added and
// deleted, saved, copied to a new list (dialog 147 "새 도면층 목록명") and made the default list.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "layers/layer_list_file.h"
#include "runtime/picture_button.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::layerconv {

class CLayerEditDlg : public host::ui::Dialog {
 public:
  static constexpr int kIdd = 146;
  enum : int {
    kAddRow = 1010,
    kDeleteRow = 1011,
    kMakeDefault = 1012,
    kNewList = 1013,
    kListCombo = 1014,
    kRowList = 1015,
  };
  enum : int { kColHidden, kColCode, kColDescription, kColLayer, kColColor, kColLinetype };

  CLayerEditDlg();

  void OnSetActive();
  bool OnKillActive();

  const std::string& listName() const { return listName_; }
  const std::vector<LayerListRow>& Rows() const { return rows_; }
  bool modified() const { return modified_; }
  const std::vector<std::string>& linetypeNames() const { return linetypes_; }
  std::string CellText(int row, int column) const;

  // The end of an in-place edit of a row's column: taken unless it overflows its column (then
  // refused with a message); false when refused.
  bool OnEndEdit(int row, int column, const std::string& text);
  // A double click on a row's colour cell: the colour dialog.
  void OnColorCell(int row);
  void OnAddRow();
  void OnDeleteRow();

 protected:
  void initDialog() override;

 private:
  void ReadRows();
  void RefillRows(int select);
  void Save();
  // Asks `question` with the list's file name when modified (Yes saves); the flag is cleared.
  void AskToSave(const char* question);
  int SelectedRow() const;
  void OnListChange();
  void OnMakeDefault();
  void OnNewList();
  void EnableMakeDefault();

  std::string listName_ = "Default";
  std::vector<LayerListRow> rows_;
  std::vector<UnreadLine> unread_;  // lines of the file that are no row
  bool modified_ = false;
  std::vector<std::string> linetypes_;
  CGfxListControl rowList_;
  CBButton pictures_[2];
};

// Dialog 147 "새 도면층 목록명": the name of a new list.
class CNewLayerListDlg : public host::ui::Dialog {
 public:
  static constexpr int kIdd = 147;
  static constexpr int kName = 1016;
  CNewLayerListDlg();
  std::string name;
};

}  // namespace qv::layerconv
