// A named UCS: origin and axes.
#pragma once

#include "host/db/symbol_table.h"
#include "host/geom/point.h"

namespace host::db {

// The setters store what they are given: axes are neither normalised nor checked for being
// perpendicular, so the caller supplies them ready for use.
class UcsTableRecord : public SymbolTableRecord {
 public:
  UcsTableRecord() = default;
  const char* dxfName() const override { return "UCS"; }
  const char* className() const override { return "AcDbUCSTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new UcsTableRecord(*this));
  }

  geom::Point3d origin() const { return origin_; }
  void setOrigin(const geom::Point3d& p) { origin_ = p; }
  geom::Vector3d xAxis() const { return xAxis_; }
  void setXAxis(const geom::Vector3d& v) { xAxis_ = v; }
  geom::Vector3d yAxis() const { return yAxis_; }
  void setYAxis(const geom::Vector3d& v) { yAxis_ = v; }
  double elevation() const { return elevation_; }
  void setElevation(double e) { elevation_ = e; }

  const FieldTable& recordFields() const override;

 private:
  // Private, so that copies are made through clone(), which keeps the derived type.
  UcsTableRecord(const UcsTableRecord&) = default;
  // The field table takes pointers to the private members below.
  friend const FieldTable& ucsRecordFields();
  geom::Point3d origin_;
  // A new record has the world X and Y directions.
  geom::Vector3d xAxis_{1, 0, 0};
  geom::Vector3d yAxis_{0, 1, 0};
  // Has no accessor, like baseUcs_; both are reached through the field table.
  int orthoType_ = 0;
  double elevation_ = 0;
  ObjectId baseUcs_;
};

}  // namespace host::db
