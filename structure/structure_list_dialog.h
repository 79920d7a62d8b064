// The structure list dialog (1177, "Structure List"): the rows of six schedules on six tabs,
// kept in Structure.INI, edited in place, with the detail drawing of the selected row's type;
// "Draw" saves, closes and hands over to the tab's table drawer.
#pragma once

#include <filesystem>
#include <string>

#include "host/ui/dialog.h"
#include "runtime/check_list.h"
#include "runtime/dwg_preview.h"

namespace qv::structure {

class StructureListDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 1177,
    kList = 1180,
    kAdd = 1182,
    kTab = 1183,
    kDelete = 1185,
    kDraw = 1192,
    kPreview = 1194,
    kFontSize = 1198,
    kRow = 1199,
    kColumn = 1200,
    kStyle = 1201,
  };

  StructureListDlg();

  // Said when a cell's text holds the record's field separator.
  static constexpr const char* kUnderscoreRefused =
      "셀에는 \"_\" 문자를 쓸 수 없습니다. 이전 내용을 그대로 둡니다.";

  // Set before the dialog runs.
  int currentTab = 0;
  // What "Draw" hands to the drawer once the dialog has closed with it.
  bool drawRequested() const { return drawRequested_; }

  // After the dialog: the drawer of the tab asks the area and draws (when "Draw" closed it).
  void DrawRequestedTable() const;

  const CDwgButton& Preview() const { return preview_; }

 private:
  void OnInitDialog();
  void ShowTab();
  void FillFontStyles();
  void AddRowFromRecord(int at, const std::string& record);
  void SaveSettingsAndRows();
  void OnTabChange();
  void OnRowChanged();
  void OnCellEdited(host::ui::Notification& n);
  void OnAdd();
  void OnDelete();
  void OnDraw();
  bool OnOK();
  void ShowPreview(int row);
  host::ui::ReportList& List() const;

  const char* section_ = nullptr;
  int listWidth_ = 0, besidePreviewWidth_ = 0;
  CDwgButton preview_;
  CCheckListCtrl list_;
  std::filesystem::path ini_;
  int column_ = 4, row_ = 4;
  double fontSize_ = 3;
  std::string fontStyle_;
  int drawnRows_ = 0;
  bool drawRequested_ = false;
};

}  // namespace qv::structure
