// MINSERT: a block reference repeated in rows and columns, spaced in the insert's rotated
// frame.
#pragma once

#include "host/db/block_reference.h"

namespace host::db {

// True when the groups of an INSERT record describe a grid (a MINSERT): the AcDbMInsertBlock
// marker, or more than one column or row.
bool isGridInsert(const TypedValues& groups);

class MInsertBlock : public BlockReference {
 public:
  MInsertBlock() = default;
  // Files and entity data lists know a grid of inserts as an INSERT with column and row counts.
  const char* dxfName() const override { return "INSERT"; }
  const char* className() const override { return "AcDbMInsertBlock"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new MInsertBlock(*this));
  }

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void setColumns(int n) { columns_ = n; }
  void setRows(int n) { rows_ = n; }
  double columnSpacing() const { return columnSpacing_; }
  double rowSpacing() const { return rowSpacing_; }
  void setColumnSpacing(double d) { columnSpacing_ = d; }
  void setRowSpacing(double d) { rowSpacing_ = d; }

  // The first cell's extents moved to the corner cells (the cells differ by translations).
  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;

 protected:
  // Every cell's placement, row by row.
  std::vector<geom::Matrix3d> placements() const override;

 private:
  MInsertBlock(const MInsertBlock&) = default;
  int columns_ = 1, rows_ = 1;
  double columnSpacing_ = 0, rowSpacing_ = 0;
  friend const FieldTable& mInsertFields();
};

}  // namespace host::db
