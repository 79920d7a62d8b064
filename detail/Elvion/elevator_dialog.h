// The elevator dialog (129, "엘리베이터 그리기"): options with their picture, the car sizes of
// the current type as an editable sorted list, the layer and the colour, kept in ELEVATOR.INI.
#pragma once

#include <filesystem>
#include <string>

#include "host/ui/dialog.h"
#include "runtime/check_list.h"
#include "runtime/color_button.h"
#include "runtime/picture_button.h"

namespace qv::detail {

class CElevatorDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kPicture = 1000,
    kSimple = 1001,
    kDetailed = 1002,
    kDirect = 1003,
    kBlock = 1004,
    kStandard = 1005,
    kTrunk = 1006,
    kPlainFrame = 1007,
    kFineFrame = 1008,
    kSizeList = 1009,
    kAdd = 1010,
    kDelete = 1011,
    kColor = 1014,
    kColorName = 1015,
    kLayer = 1016,
  };

  // `ini` is ELEVATOR.INI, `lah` the layer assignment table.
  CElevatorDlg(std::filesystem::path ini, const std::filesystem::path& lah);

  int type = 0, anchor = 0, drawType = 0, drawMode = 0;
  std::string layer;
  int color = 256;
  int select = 0;
  int persons = 0, a = 0, b = 0, entrance = 0, w = 0, d = 0;

 private:
  void OnInitDialog();
  void OnOptionClicked();
  void OnAddRow();
  void OnDeleteRow();
  void OnColorButton();
  void OnSelchangeLayer();
  void OnEndLabelEditSizeList(host::ui::Notification& n);
  bool OnOK();

  void LoadSettings();
  void SaveSettings();
  void LoadSizeList();
  // False when the file could not be written (said).
  bool SaveSizeList();
  void FillDefaultSizes();
  void AddSizeRow(const std::string& text);
  void FillLayerCombo();
  void ShowColor();
  std::uint32_t GetSwatchColor(int index) const;

  // A row put where the list's ascending order by the first column's text puts it.
  int insertSortedRow(const std::string& first);
  // The row taken out and put back in that order, with its cells and its selection; its new
  // index.
  int moveRowIntoOrder(int row);
  // The row's cells joined by "," as the file keeps them.
  std::string RowText(int row) const;
  // The place the row of that text takes in the list read from the file as it is now (the
  // `repeat`th row of that text, from 0, or the last one); -1 when the file holds none.
  int PlaceInFile(const std::string& row, int repeat) const;
  // The cell editor "추가" opens keeps its row by number: it ends before the dialog changes the
  // list, as the focus leaving it ends it (its text goes into its row), and closes without
  // writing when the list's own label edit begins, which edits the rows another way.
  void EndCellEdit();
  void DropCellEdit();
  int Columns() const { return type == 1 ? 6 : 4; }
  const char* Section() const { return type == 1 ? "ELEVATOR TRUNK" : "ELEVATOR STANDARD"; }
  host::ui::ReportList& List() const;

  std::filesystem::path ini_;
  CBButton addButton_, deleteButton_;
  CColorButton colorButton_;
  CCheckListCtrl sizeList_;
};

// The layer of `code` in the table; "" when the table cannot be read or lacks the code.
std::string FindLahLayerByCode(const std::filesystem::path& lah, const char* code);
// The colour index of a layer of the current drawing; -1 when it has none of that name.
int GetDrawingLayerColor(const std::string& layer);
bool DrawingHasLayer(const std::string& layer);

}  // namespace qv::detail
