// A registered application: the name that extended data is filed under (DXF "APPID").
#pragma once

#include "host/db/symbol_table.h"

namespace host::db {

class RegAppTableRecord : public SymbolTableRecord {
 public:
  RegAppTableRecord() = default;
  const char* dxfName() const override { return "APPID"; }
  const char* className() const override { return "AcDbRegAppTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new RegAppTableRecord(*this));
  }

  const FieldTable& recordFields() const override;

 private:
  RegAppTableRecord(const RegAppTableRecord&) = default;
};

}  // namespace host::db
