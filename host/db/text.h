// TEXT: one line of text at a position, with height, rotation, width factor, obliquing,
// style, generation flags and justification.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/db/entity.h"
#include "host/db/text_style_ref.h"

namespace host::db {

// Group 72.
enum class TextHorzMode { kLeft = 0, kCenter = 1, kRight = 2, kAligned = 3, kMiddle = 4, kFit = 5 };
// Group 73.
enum class TextVertMode { kBase = 0, kBottom = 1, kMiddle = 2, kTop = 3 };
// Generation flags (group 71): mirrored in X (backward) and in Y (upside down).
inline constexpr int kTextBackward = 2;
inline constexpr int kTextUpsideDown = 4;

// A line's width in the txt font's metrics (font_metrics.h): 0.6 of the height per character,
// a full height per wide (Hangul, CJK, full-width) one, times the width factor.
double estimateTextWidth(std::string_view utf8, double height, double widthFactor);

// Where a justification (groups 72 and 73) puts a text's alignment point, as fractions of its
// width along the baseline and of its height up from the baseline start.
void textAnchorOffsets(int horizontal, int vertical, double& alongWidth, double& upHeight);

class TextStyleTableRecord;
// A line's width in a style's font and big font (font_metrics.h; txt for a null style or a
// font without a table), times the width factor.
double styleTextWidth(std::string_view utf8, double height, double widthFactor,
                      const TextStyleTableRecord* style);

class Text : public Entity {
 public:
  Text() = default;
  // Position in entity coordinates (OCS of the normal); rotation in radians.
  Text(const geom::Point3d& position, std::string text, double height, double rotation = 0)
      : position_(position), text_(std::move(text)), height_(height), rotation_(rotation) {}
  const char* dxfName() const override { return "TEXT"; }
  const char* className() const override { return "AcDbText"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Text(*this));
  }

  // The insertion point (group 10) and the alignment point (group 11), which anchors the text
  // whenever the justification is not left/baseline; aligned and fit texts run between the two.
  geom::Point3d position() const { return position_; }
  void setPosition(const geom::Point3d& p) { position_ = p; }
  geom::Point3d alignmentPoint() const { return alignment_; }
  void setAlignmentPoint(const geom::Point3d& p) { alignment_ = p; }
  bool isDefaultAlignment() const { return horz_ == 0 && vert_ == 0; }
  // Places the insertion point from the alignment point, the justification and the string's
  // width in the text's style, as the host keeps a text once it is added or its string,
  // justification or alignment point changed (the setters leave the points as they are).
  // Left-aligned texts on their baseline, aligned and fit texts keep both points.
  void adjustAlignment();

  const std::string& textString() const { return text_; }
  void setTextString(std::string s) { text_ = std::move(s); }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  double rotation() const { return rotation_; }  // radians
  void setRotation(double a) { rotation_ = a; }
  double widthFactor() const { return widthFactor_; }
  void setWidthFactor(double f) { widthFactor_ = f; }
  double oblique() const { return oblique_; }  // radians
  void setOblique(double a) { oblique_ = a; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  TextHorzMode horizontalMode() const { return TextHorzMode(horz_); }
  void setHorizontalMode(TextHorzMode m) { horz_ = std::int16_t(m); }
  TextVertMode verticalMode() const { return TextVertMode(vert_); }
  void setVerticalMode(TextVertMode m) { vert_ = std::int16_t(m); }
  int generationFlags() const { return generation_; }
  void setGenerationFlags(int flags) { generation_ = std::int16_t(flags); }
  bool isMirroredInX() const { return (generation_ & kTextBackward) != 0; }
  bool isMirroredInY() const { return (generation_ & kTextUpsideDown) != 0; }

  // The style record's id; null when the style table lacks the text's style name.
  ObjectId textStyle() const { return style_.id(); }
  void setTextStyle(ObjectId style) { style_.setId(style); }
  // The style's name ("STANDARD" when none was given).
  std::string textStyleName() const { return style_.name(); }
  const TextStyleRef& styleRef() const { return style_; }
  void setStyleRef(const TextStyleRef& style) { style_ = style; }
  // By name in the entity's database: eNoDatabase, eKeyNotFound for an unknown style.
  ErrorStatus setTextStyle(std::string_view name);
  // What a text made without a style or a height takes from the drawing: TEXTSTYLE's record
  // (when the drawing has it) for a null style; the style's fixed height, else TEXTSIZE, for a
  // height of 0.
  void setTextDefaults(const Database& db);

  // Everything of another TEXT but its id and owner: the common properties (layer, colour,
  // linetype ...), style, height, rotation, width factor, obliquing, thickness, generation
  // flags, justification, normal, string and points; the ids are taken as they stand, so
  // `other` belongs to the same drawing. eNotThatKindOfClass for any other kind, which leaves
  // this text as it was.
  ErrorStatus copyFrom(const DbObject& other);

  // A mirror turns the text backward (generation flag 2) so that it stays on the mirrored
  // points; height follows the scale across the baseline, width factor the rest.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // An estimate (see styleTextWidth, in the text's style) of the text's box; false for an
  // empty string.
  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  Text(const Text&) = default;
  geom::Point3d position_, alignment_;
  std::string text_;
  double height_ = 0;
  double rotation_ = 0;
  double widthFactor_ = 1;
  double oblique_ = 0;
  TextStyleRef style_;
  // Groups 71 to 73 are 16-bit in a file; stored so, the text keeps to a smaller size class.
  std::int16_t generation_ = 0;
  std::int16_t horz_ = 0;
  std::int16_t vert_ = 0;
  friend const FieldTable& textFields();
};

}  // namespace host::db
