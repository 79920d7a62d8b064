// MTEXT: paragraphs of formatted text in a reference rectangle, anchored by one of nine
// attachment points.
#pragma once

#include <string>
#include <string_view>

#include "host/db/entity.h"
#include "host/db/text_style_ref.h"

namespace host::db {

class TextStyleTableRecord;

// The contents without format codes: \P (and \N) become line breaks, \~ a blank, a stack
// \Sa^b; (or a/b, a#b) reads "a/b", \U+XXXX its character, \\ \{ \} the character itself;
// font, height, width, colour, tracking, obliquing and alignment codes, under- and overline
// switches and grouping braces vanish. Unknown codes are kept as written.
std::string mtextPlainText(std::string_view contents);

// What an MTEXT takes in its plane: its actual width and height, and the box the attachment
// anchors (the reference width wide when one is set, else the actual width; the actual height
// high), its corners in world coordinates: top-left, top-right, bottom-left, bottom-right.
struct MTextLayout {
  double actualWidth = 0, actualHeight = 0;
  geom::Point3d boundingPoints[4];
};

class MText : public Entity {
 public:
  enum Attachment {
    kTopLeft = 1,
    kTopCenter,
    kTopRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kBottomLeft,
    kBottomCenter,
    kBottomRight
  };

  MText() = default;
  // Location in world coordinates.
  MText(const geom::Point3d& location, std::string contents, double height)
      : location_(location), contents_(std::move(contents)), height_(height) {}
  const char* dxfName() const override { return "MTEXT"; }
  const char* className() const override { return "AcDbMText"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new MText(*this));
  }

  geom::Point3d location() const { return location_; }
  void setLocation(const geom::Point3d& p) { location_ = p; }
  // With format codes, as filed.
  const std::string& contents() const { return contents_; }
  void setContents(std::string s) { contents_ = std::move(s); }
  std::string plainText() const { return mtextPlainText(contents_); }
  double textHeight() const { return height_; }
  void setTextHeight(double h) { height_ = h; }
  // The reference rectangle's width; 0 when lines do not wrap.
  double width() const { return width_; }
  void setWidth(double w) { width_ = w; }
  Attachment attachment() const { return Attachment(attachment_); }
  // 1..9; anything else eInvalidInput.
  ErrorStatus setAttachment(int attachment);
  int flowDirection() const { return flow_; }  // 1 left to right, 3 top to bottom, 5 by style
  void setFlowDirection(int d) { flow_ = d; }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }
  // The text's X axis in world coordinates (group 11) and the same as an angle in the
  // entity plane (group 50).
  geom::Vector3d direction() const { return direction_; }
  void setDirection(const geom::Vector3d& d) { direction_ = d; }
  double rotation() const;
  void setRotation(double angle);
  int lineSpacingStyle() const { return spacingStyle_; }  // 1 at least, 2 exactly
  void setLineSpacingStyle(int s) { spacingStyle_ = s; }
  double lineSpacingFactor() const { return spacingFactor_; }
  void setLineSpacingFactor(double f) { spacingFactor_ = f; }
  // Baseline to baseline: 5/3 of the height times the factor.
  double lineSpacing() const { return height_ * 5.0 / 3.0 * spacingFactor_; }

  ObjectId textStyle() const { return style_.id(); }
  void setTextStyle(ObjectId style) { style_.setId(style); }
  std::string textStyleName() const { return style_.name(); }
  const TextStyleRef& styleRef() const { return style_; }
  void setStyleRef(const TextStyleRef& style) { style_ = style; }

  // The image of the text: a mirror turns the normal over, so the text reads mirrored.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // The lines measured in the style's fonts (styleTextWidth), wrapped at the reference width,
  // spaced by lineSpacing(); false when there is no text.
  bool layout(MTextLayout& out) const;
  // An estimate from the height, the plain lines (see estimateTextWidth), wrapping at the
  // reference width and the line spacing; false when there is no text.
  bool extents(geom::Extents3d& out) const override;
  // One TEXT per non-empty line of the plain text (no wrapping), justified after the
  // attachment's column, spaced by lineSpacing().
  ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const override;
  const FieldTable& kindFields() const override;
  // Contents longer than 250 bytes go out in groups 3 ... 3, 1 (cut between characters).
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  MText(const MText&) = default;
  // The text frame's unit axes in world coordinates.
  void frame(geom::Vector3d& x, geom::Vector3d& y) const;
  // The layout with lines measured in `style`'s fonts (txt for null).
  bool layoutIn(const TextStyleTableRecord* style, MTextLayout& out) const;

  geom::Point3d location_;
  std::string contents_;
  std::string chunks_;  // groups 3 read so far
  double height_ = 0;
  double width_ = 0;
  int attachment_ = kTopLeft;
  int flow_ = 1;
  TextStyleRef style_;
  geom::Vector3d normal_{0, 0, 1};
  geom::Vector3d direction_{1, 0, 0};
  int spacingStyle_ = 1;
  double spacingFactor_ = 1;
  friend const FieldTable& mtextFields();
};

}  // namespace host::db
