#include "host/db/regapp_table_record.h"

namespace host::db {

const FieldTable& RegAppTableRecord::recordFields() const {
  static const FieldTable table{{"AcDbRegAppTableRecord", {}}};
  return table;
}

}  // namespace host::db
