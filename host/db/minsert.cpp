#include "host/db/minsert.h"

#include <algorithm>

#include "host/geom/ucs.h"

namespace host::db {

std::vector<Field> blockReferenceFields(std::vector<Field> arrayFields);

const FieldTable& mInsertFields() {
  static const FieldTable table{
      {"AcDbMInsertBlock",
       blockReferenceFields({optionalField<&MInsertBlock::columns_>(70, "columns"),
                             optionalField<&MInsertBlock::rows_>(71, "rows"),
                             optionalField<&MInsertBlock::columnSpacing_>(44, "columnSpacing"),
                             optionalField<&MInsertBlock::rowSpacing_>(45, "rowSpacing")})}};
  return table;
}

bool isGridInsert(const TypedValues& groups) {
  for (const TypedValue& v : groups) {
    if (v.code == 100 && v.str() == "AcDbMInsertBlock") return true;
    if ((v.code == 70 || v.code == 71) && v.integer() > 1) return true;
  }
  return false;
}

const FieldTable& MInsertBlock::kindFields() const {
  return mInsertFields();
}

namespace {

// The spacing runs along the insert's rotated axes, unscaled.
void cellSteps(const MInsertBlock& m, geom::Vector3d& colStep, geom::Vector3d& rowStep) {
  double r = m.rotation();
  colStep =
      geom::ocsToWcs(geom::Vector3d(std::cos(r), std::sin(r), 0) * m.columnSpacing(), m.normal());
  rowStep =
      geom::ocsToWcs(geom::Vector3d(-std::sin(r), std::cos(r), 0) * m.rowSpacing(), m.normal());
}

}  // namespace

bool MInsertBlock::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  geom::Extents3d cell;
  if (blockExtents(blockTransform(), cell)) {
    geom::Vector3d colStep, rowStep;
    cellSteps(*this, colStep, rowStep);
    int lastRow = std::max(rows_, 1) - 1, lastCol = std::max(columns_, 1) - 1;
    for (int r : {0, lastRow}) {
      for (int c : {0, lastCol}) {
        geom::Vector3d d = colStep * c + rowStep * r;
        out.addPoint(cell.min() + d);
        out.addPoint(cell.max() + d);
      }
    }
  }
  addAttributeExtents(out);
  return !out.isEmpty();
}

std::vector<geom::Matrix3d> MInsertBlock::placements() const {
  geom::Matrix3d base = blockTransform();
  geom::Vector3d colStep, rowStep;
  cellSteps(*this, colStep, rowStep);
  std::vector<geom::Matrix3d> out;
  int rows = std::max(rows_, 1), cols = std::max(columns_, 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      out.push_back(geom::Matrix3d::translation(colStep * c + rowStep * r) * base);
  return out;
}

}  // namespace host::db
