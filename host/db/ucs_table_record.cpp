#include "host/db/ucs_table_record.h"

namespace host::db {

const FieldTable& ucsRecordFields() {
  using U = UcsTableRecord;
  static const FieldTable table = [] {
    Field base = field<&U::baseUcs_>(346, "baseUcs");
    base.isDefault = [](const DbObject& o) { return static_cast<const U&>(o).baseUcs_.isNull(); };
    return FieldTable{{"AcDbUCSTableRecord",
                       {field<&U::origin_>(10, "origin"), field<&U::xAxis_>(11, "xAxis"),
                        field<&U::yAxis_>(12, "yAxis"), field<&U::orthoType_>(79, "orthoType"),
                        field<&U::elevation_>(146, "elevation"), base}}};
  }();
  return table;
}

const FieldTable& UcsTableRecord::recordFields() const {
  return ucsRecordFields();
}

}  // namespace host::db
