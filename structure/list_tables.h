// The six schedule drawers of the structure list dialog, one per tab, on StructureListTable.
#pragma once

#include <memory>
#include <string>

#include "structure/list_table.h"

namespace qv::structure {

// Footings: two standard details above a header band and one line per footing.
class FootingListTable : public StructureListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;

  double h = 0, u = 0;
};

// A grid of ROW x COLUMN cells after a header column half a cell wide (pile footings, columns,
// girders).
class GridListTable : public StructureListTable {
 protected:
  // The lines of the grid, all colour 5; sets h and w.
  void DrawGrid(const Point3d& corner1, const Point3d& corner2);
  // The centre x and top y of cell `index`.
  Point3d CellTop(const Point3d& corner1, int index) const;
  // True without rows, or when a row takes `rowShare` of the height per cell width and more.
  bool rowsTooTall(double width, double height, double rowShare) const;
  // The header column of the row whose top is `y`: the line `band` below the top across the
  // table, "부재" centred in the band and "종류" `kindAt` below the top, both band / 2 high.
  void drawKindHeader(double left, double right, double y, double band, double kindAt);
  // A steel shape centred on `centre`: "H" as three bands (the web across x when `webAcross`,
  // else upright), "B" a box of two rectangles, "C" a pipe of two circles. False for others.
  bool DrawSteelShape(const std::string& shape, const Point3d& centre, double k, double height,
                      double width, double web, double flange, bool webAcross);

  double h = 0, w = 0;
};

// Pile caps: the cap drawing of the pile size and count in each cell.
class PileFootingListTable : public GridListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;
};

// Columns: a scaled section sketch per cell with the bar texts.
class ColumnListTable : public GridListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;

 private:
  void DrawCell(const Point3d& top);
  void DrawRectangularSection(const Point3d& centre, double k);
  void DrawCircularSection(const Point3d& centre, double k);
  void DrawSteel(const Point3d& centre, double k, double textHeight);
};

// Beams and girders: one, two or three scaled sections per cell with their bar texts.
class GirderListTable : public GridListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;

 private:
  void DrawCell(const Point3d& top);
  void DrawSection(const Point3d& centre, int set, const char* label, bool dimensioned, double k);
};

// Slabs: one line per slab and a legend of the detail of every type used.
class SlabListTable : public StructureListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;
  void OnRecordType(const std::string& type) override;
  // Without rows every area would be refused.
  bool ReadyToDraw() override;

  double h = 0, u = 0;
};

// Walls: the details of the types used side by side above one line per wall.
class WallListTable : public StructureListTable {
 public:
  bool IsRatioTooSmall(double width, double height) override;
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;
  void OnRecordType(const std::string& type) override;

  double h = 0, u = 0;
};

// Digit `i` of a bar arrangement such as "4422"; 0 when it is missing or no digit.
int arrangementDigit(const std::string& text, std::size_t i);
// A size field in millimetres; 0 for a text without a number.
double fieldNumber(const std::string& text);

// The drawer of a tab of the list dialog; null outside the tabs.
std::unique_ptr<StructureListTable> makeListTable(int tab);

// Adds `type` to the list when it lies from "A" to `last` and is not there yet.
void collectType(std::vector<std::string>& types, const std::string& type, const char* last);

}  // namespace qv::structure
