// The table tool Gridvane: size lists, dialog 129 "표 만들기" with its settings in the section
// "GRIDVANE" of QVCFG.INI, and the table drawn as old-style 2D polylines with widths.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "host/ui/dialog.h"
#include "runtime/spacing_edit.h"
#include "runtime/spacing_strings.h"

namespace qv::gridvane {

using host::geom::Point3d;

// An item of a size list: a number, or the repeat mark "*" (kind 1).
using SizeToken = qv::SpacingToken;
using SizeTokens = qv::SpacingTokens;

// The list's items and total; 1 when well formed, 0 otherwise (the items read so far are kept).
// Digits make numbers of at most 15 digits, "*" is the repeat mark, any other byte separates.
// "n*m" is m sizes of n; a mark with no number before or after it, two marks in a row
// ("2*3*4") and a count below 1 are malformed.
int ParseSizeList(const std::string& text, double& total, SizeTokens& tokens);

// Controls 1002 and 1003 take digits, blanks, "*", "," and Backspace only.
using CSizeListEdit = CSpacingEdit;

class CGridvaneDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kSizedTable = 1000,
    kEvenTable = 1001,
    kRowList = 1002,
    kColumnList = 1003,
    kRowTotal = 1004,
    kColumnTotal = 1005,
    kRowCount = 1006,
    kColumnCount = 1007,
    kRowSpacing = 1008,
    kColumnSpacing = 1009,
    kCountCheck = 1010,
    kSpaceCheck = 1011,
    kAlign = 1012,
    kInnerCheck = 1013,
    kOuterCheck = 1014,
    kInnerWidth = 1015,
    kOuterWidth = 1016,
    kByOffsets = 1017,
    kByWindow = 1018,
    kInsertX = 1019,
    kInsertY = 1020,
    kAlign2 = 1021,
  };

  CGridvaneDlg();

  int drawBase = 0;  // 0 sized rows and columns, 1 even
  std::string rowArray = "1000*2";
  std::string columnArray = "1000, 2000, 3000, 1000*5";
  double rowTotal = 0, columnTotal = 0;
  int rowCount = 2, columnCount = 10;
  double rowSpacing = 1000.0, columnSpacing = 1000.0;
  bool countCheck = true, spaceCheck = true;
  bool innerCheck = false, outerCheck = false;
  double innerWidth = 0, outerWidth = 0;
  int insertMethod = 0;  // 0 offsets from a point, 1 a window of two corners
  double insertX = 0, insertY = 0;
  int align = 0;   // 0 left, 1 middle, 2 right
  int align2 = 1;  // 0 top, 1 middle, 2 bottom
  SizeTokens rowItems, columnItems;

  // The settings read (a missing or empty key keeps the member's value) and written.
  void Load();
  void Save() const;

 private:
  void OnInit();
  void Refresh();
  void ShowTotals();
  void OnKind();
  void OnByOffsets();
  void OnCheck(int clicked);
  void OnLeaveList(int id);
  bool OnOK();
  // The list of `id` parsed into its items and total; a malformed one is reported with the
  // focus on its whole text.
  bool CheckList(int id);
  bool Refuse(const char* text);

  CSizeListEdit rowEdit_, columnEdit_;
};

// A VERTEX at the point (OCS) with both widths; 1 when made.
int MakePolylineVertex(const Point3d& point, double width);
// Closed, through corner1, (corner2.x, corner1.y), corner2, (corner1.x, corner2.y): UCS points.
int MakeRectanglePolyline(const Point3d& corner1, const Point3d& corner2, double width);
// Open, from point1 to point2 (UCS points).
int MakeLinePolyline(const Point3d& point1, const Point3d& point2, double width);

// The table whose top-left corner is `base` (UCS), W the column total and H the row total.
void DrawSizedTable(const Point3d& base, const CGridvaneDlg& dlg);
// Even rows and columns; the dialog's counts and spacings as worked out for the window.
void DrawEvenTable(const Point3d& base, const CGridvaneDlg& dlg);

}  // namespace qv::gridvane

extern "C" void TableDraw();
