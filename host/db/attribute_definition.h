// ATTDEF: an attribute definition in a block: tag, prompt and default value, and the text
// the attributes of its inserts start from.
#pragma once

#include "host/db/attribute_text.h"

namespace host::db {

class AttributeDefinition : public AttributeText {
 public:
  AttributeDefinition() = default;
  const char* dxfName() const override { return "ATTDEF"; }
  const char* className() const override { return "AcDbAttributeDefinition"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new AttributeDefinition(*this));
  }

  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string p) { prompt_ = std::move(p); }
  // The default value is the drawn text (group 1).
  const std::string& defaultValue() const { return textString(); }
  void setDefaultValue(std::string v) { setTextString(std::move(v)); }

  const FieldTable& kindFields() const override;

 protected:
  // A definition shows its tag.
  const std::string& displayedText() const override { return tag(); }

 private:
  AttributeDefinition(const AttributeDefinition&) = default;
  std::string prompt_;
  friend const FieldTable& attributeDefinitionFields();
};

}  // namespace host::db
