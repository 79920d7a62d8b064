/*
 * Files an insert's attribute as text fields followed by attribute fields, and reports no extents
 * for an invisible one.
 */
#include "host/db/attribute.h"

namespace host::db {

const FieldTable& AttributeReference::kindFields() const {
  static const FieldTable table{{"AcDbText", textFields()}, {"AcDbAttribute", attributeFields()}};
  return table;
}

bool AttributeReference::extents(geom::Extents3d& out) const {
  if (isInvisible()) return false;
  return AttributeText::extents(out);
}

}  // namespace host::db
