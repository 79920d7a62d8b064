// ATTRIB: an attribute of an INSERT, a text with a tag and a value.
#pragma once

#include "host/db/attribute_text.h"

namespace host::db {

class AttributeReference : public AttributeText {
 public:
  AttributeReference() = default;
  const char* dxfName() const override { return "ATTRIB"; }
  const char* className() const override { return "AcDbAttribute"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new AttributeReference(*this));
  }

  // The value is the drawn text.
  const std::string& value() const { return textString(); }
  void setValue(std::string v) { setTextString(std::move(v)); }

  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;

 private:
  AttributeReference(const AttributeReference&) = default;
};

}  // namespace host::db
