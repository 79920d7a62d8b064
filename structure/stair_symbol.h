// The stair symbol: its settings dialog (1179, "Stair Symbol Settings") and the drawer that
// puts a framed arrow with a labelled shape into each rectangle picked.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "structure/list_table.h"

namespace qv::structure {

class StairSymbolDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 1179, kName = 1186, kFontSize = 1188, kType = 1195 };
  StairSymbolDlg();

  std::string name = "SS1";
  int fontSize = 100;
  std::string type = "Box";
};

class StairSymbolTable : public StructureListTable {
 public:
  StairSymbolTable(std::string shape, std::string label, int textSize)
      : shape_(std::move(shape)), label_(std::move(label)), textSize_(textSize) {}
  void DrawTable(const Point3d& corner1, const Point3d& corner2) override;
  // Symbols into rectangles until a pick is not a point.
  void PickLoop();

 private:
  void DrawLabelShape(const Point3d& centre, double r);

  std::string shape_, label_;
  int textSize_;
};

void StairSymbolCommand();

}  // namespace qv::structure
