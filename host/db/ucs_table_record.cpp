/*
 * Lists the filed members of a UCS with their group codes. The table is built once, on first use,
 * and baseUcs_ goes in as a reference, not a plain value.
 */
#include "host/db/ucs_table_record.h"

namespace host::db {

const FieldTable& ucsRecordFields() {
  using U = UcsTableRecord;
  static const FieldTable table{
      {"AcDbUCSTableRecord",
       {field<&U::origin_>(10, "origin"), field<&U::xAxis_>(11, "xAxis"),
        field<&U::yAxis_>(12, "yAxis"), field<&U::orthoType_>(79, "orthoType"),
        field<&U::elevation_>(146, "elevation"), referenceField<&U::baseUcs_>(346, "baseUcs")}}};
  return table;
}

const FieldTable& UcsTableRecord::recordFields() const {
  return ucsRecordFields();
}

}  // namespace host::db
