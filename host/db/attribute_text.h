// The text part shared by ATTRIB and ATTDEF (the AcDbText groups) with the attribute's tag,
// flags and field length.
#pragma once

#include <string>

#include "host/db/complex_fields.h"
#include "host/db/entity.h"

namespace host::db {

class AttributeText : public Entity {
 public:
  // Group 70.
  enum Flag { kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8 };

  // In the OCS of the normal.
  geom::Point3d position() const { return position_; }
  void setPosition(const geom::Point3d& p) { position_ = p; }
  // The second point of justified text (group 11), used when a justification is set.
  geom::Point3d alignmentPoint() const { return alignment_; }
  void setAlignmentPoint(const geom::Point3d& p) { alignment_ = p; }
  // The text drawn: the value of an ATTRIB, the default value of an ATTDEF (group 1).
  const std::string& textString() const { return text_; }
  void setTextString(std::string s) { text_ = std::move(s); }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  double rotation() const { return rotation_; }  // radians
  void setRotation(double r) { rotation_ = r; }
  double widthFactor() const { return widthFactor_; }
  void setWidthFactor(double w) { widthFactor_ = w; }
  double oblique() const { return oblique_; }  // radians
  void setOblique(double a) { oblique_ = a; }
  // Text style: a TEXTSTYLE record (by name until it exists).
  std::string textStyle() const { return style_.nameIn(database()); }
  ObjectId textStyleId() const { return style_.resolve(database(), Database::kTextStyleTable); }
  void setTextStyle(ObjectId style) { style_.setId(style); }
  int horizontalMode() const {
    return hjust_;
  }  // 72: 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit
  void setHorizontalMode(int m) { hjust_ = m; }
  int verticalMode() const { return vjust_; }  // 74: 0 baseline, 1 bottom, 2 middle, 3 top
  void setVerticalMode(int m) { vjust_ = m; }
  int generationFlags() const { return generation_; }  // 71: 2 backward, 4 upside down
  void setGenerationFlags(int g) { generation_ = g; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int attributeFlags() const { return flags_; }
  void setAttributeFlags(int f) { flags_ = f; }
  bool isInvisible() const { return flags_ & kInvisible; }
  bool isConstant() const { return flags_ & kConstant; }
  bool isVerifiable() const { return flags_ & kVerify; }
  bool isPreset() const { return flags_ & kPreset; }
  int fieldLength() const { return fieldLength_; }
  void setFieldLength(int n) { fieldLength_ = n; }

  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // A box of the drawn text without font metrics: each character as wide as the height
  // times the width factor.
  bool extents(geom::Extents3d& out) const override;

 protected:
  AttributeText() = default;
  AttributeText(const AttributeText&) = default;
  // The text the extents measure (the tag for ATTDEF when its default is empty).
  virtual const std::string& displayedText() const { return text_; }
  // The AcDbText subclass groups.
  static std::vector<Field> textFields();
  // The attribute subclass groups after the kind's own first ones (2 tag, 70, 73, 74).
  static std::vector<Field> attributeFields();

 private:
  geom::Point3d position_, alignment_;
  std::string text_;
  double height_ = 2.5;
  double rotation_ = 0;
  double widthFactor_ = 1;
  double oblique_ = 0;
  RecordRef style_{ObjectId(), "STANDARD"};
  int hjust_ = 0, vjust_ = 0;
  int generation_ = 0;
  std::string tag_;
  int flags_ = 0;
  int fieldLength_ = 0;
};

}  // namespace host::db
