// CAreaListDlg: the modeless window "면적계산" (dialog 129) beside the drawing. It lists the area
// rows, queues the measuring commands, opens the settings, lets the user correct a row in place
// and erases everything the area tools drew.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/picture_button.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::area {

class CAreaListDlg : public host::ui::Dialog {
 public:
  static constexpr int kDialogId = 129;
  enum : int {
    kExit = 1,
    kList = 1000,
    kSettings = 1001,
    kPointing = 1002,
    kTable = 1003,
    kEraseAll = 1024,
  };
  // List column ids.
  enum : int { kColHidden = 0, kColName, kColNumber, kColFormula, kColArea, kColPyeong };

  CAreaListDlg();
  ~CAreaListDlg() override;

  CGfxListControl& List() { return list_; }
  // One row per record of the area list, the record index as item data.
  void RefillRows();
  // The text of a cell by record index and column id ("" when there is no such record).
  std::string CellText(int record, int column) const;
  // The list's questions about a cell: red or blue sum cells; edited texts are not stored, as
  // every cell shows its record.
  int CellQuery(qv::GfxCellQuery& q) const;
  // An in-place edit of the record's cell ended with `text`.
  void OnEndEdit(int record, int column, const std::string& text);
  // Button 1024: asks, empties the list, erases every drawn area entity.
  void OnEraseAll();
  // Keeps the column layout and the placement in the registry.
  void StorePlacement();
  // Shows the window again at its stored placement.
  void ShowAgain();

 protected:
  void initDialog() override;

 private:
  void recomputeSums();
  void queueCommand(const char* text);

  CGfxListControl list_;
  CBButton eraseButton_;
};

extern CAreaListDlg* g_pAreaListDlg;

// Creates and shows the window (the settings loaded, the current layer, text style and OSMODE
// kept); false when it cannot be made.
bool CreateAreaListDialog();
// The window's close: every list emptied, the window destroyed, the kept layer, text style and
// OSMODE current again. True when there was no window.
bool CloseAreaListDialog();
// Stores the placement and hides the window.
void HideAreaListDialog();
// The workers' refill of the window's rows after they changed the area list.
void refillAreaRows();

// The window closed at unload: a window must not outlive the module.
void dropAreaListWindow();

}  // namespace qv::area
