/*
 * Measures, places, copies and transforms a one-line text whose points and rotation are held in
 * the coordinate system of its normal. The width of the string comes from the font metrics of its
 * style, or from the txt font when no style record is found. adjustAlignment() and extents() both
 * build on that width: the first rewrites the insertion point from the alignment point, the second
 * only reports a box. setTextDefaults() supplies a missing style and height, both of which feed
 * the width, so it belongs before either of them.
 */
#include "host/db/text.h"

#include <cmath>
#include <cstdint>

#include "host/db/angle_field.h"
#include "host/db/database.h"
#include "host/db/font_metrics.h"
#include "host/db/ocs_transform.h"
#include "host/db/text_style_field.h"
#include "host/db/text_style_table_record.h"
#include "host/geom/ucs.h"

namespace host::db {

// The estimate of the txt font's metrics table (see font_metrics.h).
double estimateTextWidth(std::string_view s, double height, double widthFactor) {
  return textWidth(s, height, widthFactor, "txt");
}

double styleTextWidth(std::string_view s, double height, double widthFactor,
                      const TextStyleTableRecord* style) {
  if (!style) return estimateTextWidth(s, height, widthFactor);
  return textWidth(s, height, widthFactor, style->fileName(), style->bigFontFileName());
}

// Horizontal mode 4 (middle) overrides the vertical mode and anchors at half the width and half
// the height. Aligned (3) and fit (5) yield 0 along the width, like left. The negative value for
// bottom puts the anchor below the baseline: at height 10 the baseline lies 2.5 above the
// alignment point.
void textAnchorOffsets(int horizontal, int vertical, double& alongWidth, double& upHeight) {
  alongWidth = horizontal == 1 || horizontal == 4 ? 0.5 : horizontal == 2 ? 1 : 0;
  upHeight = horizontal == 4 ? 0.5
             : vertical == 3 ? 1
             : vertical == 2 ? 0.5
             : vertical == 1 ? -0.25  // the descenders' depth
                             : 0;
}

// The table is built once, on the first call, and shared by all texts. AcDbText is listed twice
// because the vertical mode (73) sits in a second section of that name, after the normal. The
// casts are unchecked, so the table may only be applied to Text objects.
const FieldTable& textFields() {
  static const FieldTable table{
      {"AcDbText",
       {accessorField<&Text::thickness, &Text::setThickness, defaults::kZero>(39, "thickness"),
        field<&Text::position_>(10, "position"), field<&Text::height_>(40, "height"),
        field<&Text::text_>(1, "text"), degreesField<&Text::rotation_>(50, "rotation", true),
        optionalField<&Text::widthFactor_>(41, "widthFactor"),
        degreesField<&Text::oblique_>(51, "oblique", true), textStyleField<&Text::style_>(),
        optionalField<&Text::generation_>(71, "generationFlags"),
        optionalField<&Text::horz_>(72, "horizontalMode"),
        Field{11, "alignmentPoint",
              [](const DbObject& o, const Database*) {
                return TypedValue(11, static_cast<const Text&>(o).alignment_);
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                static_cast<Text&>(o).alignment_ = v.point();
              },
              [](const DbObject& o) { return static_cast<const Text&>(o).isDefaultAlignment(); }},
        accessorField<&Text::normal, &Text::setNormal, defaults::kZAxis>(210, "normal")}},
      {"AcDbText", {optionalField<&Text::vert_>(73, "verticalMode")}}};
  return table;
}

const FieldTable& Text::kindFields() const {
  return textFields();
}

// The text must already belong to a database, as the name is looked up there. On either error the
// present style is kept.
ErrorStatus Text::setTextStyle(std::string_view name) {
  Database* db = database();
  if (!db) return ErrorStatus::eNoDatabase;
  ObjectId id = db->findRecord(Database::kTextStyleTable, name);
  if (id.isNull()) return ErrorStatus::eKeyNotFound;
  style_.setId(id);
  return ErrorStatus::eOk;
}

// The style is settled first because a height of 0 is then taken from that style's fixed size. A
// style whose size is 0 leaves the choice to TEXTSIZE; a height already set is never replaced.
void Text::setTextDefaults(const Database& db) {
  if (style_.id().isNull()) {
    ObjectId current = db.findRecord(Database::kTextStyleTable, db.header().string("TEXTSTYLE"));
    if (!current.isNull()) style_.setId(current);
  }
  if (height_ != 0) return;
  const auto* style = objectCast<TextStyleTableRecord>(db.peek(style_.id()));
  height_ = style && style->textSize() > 0 ? style->textSize() : db.header().real("TEXTSIZE", 2.5);
}

ErrorStatus Text::copyFrom(const DbObject& other) {
  // The kind is checked before anything is written, which is what leaves this text unchanged on
  // refusal.
  const auto* from = dynamic_cast<const Text*>(&other);
  if (!from) return ErrorStatus::eNotThatKindOfClass;
  from->copyPropertiesTo(*this);
  position_ = from->position_;
  alignment_ = from->alignment_;
  text_ = from->text_;
  height_ = from->height_;
  rotation_ = from->rotation_;
  widthFactor_ = from->widthFactor_;
  oblique_ = from->oblique_;
  setThickness(from->thickness());
  setNormal(from->normal());
  style_ = from->style_;
  generation_ = from->generation_;
  horz_ = from->horz_;
  vert_ = from->vert_;
  return ErrorStatus::eOk;
}

void Text::adjustAlignment() {
  const TextHorzMode hm = horizontalMode();
  if (isDefaultAlignment() || hm == TextHorzMode::kAligned || hm == TextHorzMode::kFit) return;
  // The database is reached through the style id, not through the text's own, so a text not yet
  // added to a drawing is still measured in its style's font.
  const Database* db = style_.id().database();
  const auto* style = db ? objectCast<TextStyleTableRecord>(db->peek(style_.id())) : nullptr;
  const double width = styleTextWidth(text_, height_, widthFactor_, style);
  double along = 0, up = 0;
  textAnchorOffsets(horz_, vert_, along, up);
  const double sx = isMirroredInX() ? -1 : 1, sy = isMirroredInY() ? -1 : 1;
  const double c = std::cos(rotation_), s = std::sin(rotation_);
  // The offset from baseline start to anchor, in the text's own axes; a mirrored axis runs the
  // other way. The next line turns it by the rotation and subtracts it. A right-justified text 24
  // wide at (100, 50) starts at x = 76, or at x = 124 when it is backward.
  const double dx = sx * along * width, dy = sy * up * height_;
  position_ = {alignment_.x - dx * c + dy * s, alignment_.y - dx * s - dy * c, alignment_.z};
}

void Text::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  style_.remap(map);
}

ErrorStatus Text::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d n = transformedNormal(m, normal());
  // The images of the baseline direction and its perpendicular carry both the new rotation and,
  // through their lengths, the scale along and across the text.
  geom::Vector3d along = m.applyVector(ocsDirection(rotation_, normal()));
  geom::Vector3d across = m.applyVector(ocsDirection(rotation_ + geom::kHalfPi, normal()));
  if (reversesOrientation(m, normal())) {
    // Backward text runs against its rotation: turning the rotation half round and toggling
    // the flag keeps every glyph on its mirrored place.
    generation_ ^= kTextBackward;
    along = -along;
  }
  double sx = along.length(), sy = across.length();
  // The guard avoids dividing by zero when the text is flattened. Scaling by 2 along and 3 across
  // triples the height and multiplies the width factor by 2/3, so the width, which depends on
  // their product, doubles.
  if (sy > 0) {
    height_ *= sy;
    widthFactor_ *= sx / sy;
  }
  rotation_ = ocsAngleOf(along, n);
  // Both points are converted from the old normal to the new one, so setNormal() must come after
  // them.
  position_ = transformOcsPoint(m, position_, normal(), n);
  alignment_ = transformOcsPoint(m, alignment_, normal(), n);
  setNormal(n);
  return ErrorStatus::eOk;
}

bool Text::extents(geom::Extents3d& out) const {
  // An empty string returns before out is touched.
  if (text_.empty()) return false;
  const Database* db = style_.id().database();
  const auto* style = db ? objectCast<TextStyleTableRecord>(db->peek(style_.id())) : nullptr;
  double h = height_, w = styleTextWidth(text_, h, widthFactor_, style);
  geom::Point3d anchor = isDefaultAlignment() ? position_ : alignment_;
  double angle = rotation_;
  double x0 = 0, y0 = 0;
  TextHorzMode hm = horizontalMode();
  if (hm == TextHorzMode::kAligned || hm == TextHorzMode::kFit) {
    // The baseline runs from the insertion to the alignment point; aligned keeps proportions.
    geom::Vector3d base = alignment_ - position_;
    anchor = position_;
    angle = std::atan2(base.y, base.x);
    double len = std::hypot(base.x, base.y);
    // Aligned text 24 wide between points 48 apart doubles its height; fit text keeps its height
    // and only takes the new width. The check on w avoids a division by zero.
    if (hm == TextHorzMode::kAligned && w > 0) h *= len / w;
    w = len;
  } else {
    if (hm == TextHorzMode::kCenter || hm == TextHorzMode::kMiddle) x0 = -w / 2;
    if (hm == TextHorzMode::kRight) x0 = -w;
    if (hm == TextHorzMode::kMiddle || verticalMode() == TextVertMode::kMiddle) y0 = -h / 2;
    if (hm != TextHorzMode::kMiddle && verticalMode() == TextVertMode::kTop) y0 = -h;
  }
  double sx = isMirroredInX() ? -1 : 1, sy = isMirroredInY() ? -1 : 1;
  double slant = std::tan(oblique_);
  double c = std::cos(angle), s = std::sin(angle);
  out = geom::Extents3d();
  for (double x : {x0, x0 + w}) {
    for (double y : {y0, y0 + h}) {
      // Slant is applied first, then mirroring about the anchor, then rotation. All four corners
      // are needed, since after these steps any of them may be the outermost.
      double lx = sx * (x + y * slant), ly = sy * y;
      geom::Point3d p{anchor.x + lx * c - ly * s, anchor.y + lx * s + ly * c, anchor.z};
      out.addPoint(geom::ocsToWcs(p, normal()));
    }
  }
  return true;
}

}  // namespace host::db
