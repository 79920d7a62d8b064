/*
 * Builds, once for all definitions, the field table of an attribute definition: the text fields,
 * then a group with the prompt put before the shared attribute fields.
 */
#include "host/db/attribute_definition.h"

namespace host::db {

const FieldTable& attributeDefinitionFields() {
  static const FieldTable table = [] {
    std::vector<Field> own{field<&AttributeDefinition::prompt_>(3, "prompt")};
    for (const Field& f : AttributeDefinition::attributeFields())
      own.push_back(f);
    return FieldTable{{"AcDbText", AttributeDefinition::textFields()},
                      {"AcDbAttributeDefinition", own}};
  }();
  return table;
}

const FieldTable& AttributeDefinition::kindFields() const {
  return attributeDefinitionFields();
}

}  // namespace host::db
