/*
 * Holds what attributes and attribute definitions share as text: the fields they file, how a
 * transform changes them and the box they fill. Derived classes put textFields and attributeFields
 * into their own tables as separate groups. The position and the alignment point are stored in the
 * plane of the normal, so transformBy and extents go through world coordinates. The box is an
 * estimate from the character count, not from the font.
 */
#include "host/db/attribute_text.h"

#include <cmath>

#include "host/db/angle_field.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx): the two bytes C3 A9 count
// as one.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::vector<Field> AttributeText::textFields() {
  using A = AttributeText;
  Field alignment = field<&A::alignment_>(11, "alignmentPoint");
  // With both justifications 0, extents uses only the position, so the alignment point counts as
  // default.
  alignment.isDefault = [](const DbObject& o) {
    const auto& a = static_cast<const A&>(o);
    return a.hjust_ == 0 && a.vjust_ == 0;
  };
  return {accessorField<&A::thickness, &A::setThickness, defaults::kZero>(39, "thickness"),
          field<&A::position_>(10, "position"),
          field<&A::height_>(40, "height"),
          field<&A::text_>(1, "text"),
          degreesField<&A::rotation_>(50, "rotation", true),
          optionalField<&A::widthFactor_, defaults::kOne>(41, "widthFactor"),
          degreesField<&A::oblique_>(51, "oblique", true),
          recordField<&A::style_, Database::kTextStyleTable>(7, "textStyle"),
          optionalField<&A::generation_, defaults::kZeroInt>(71, "generationFlags"),
          optionalField<&A::hjust_, defaults::kZeroInt>(72, "horizontalMode"),
          alignment,
          accessorField<&A::normal, &A::setNormal, defaults::kZAxis>(210, "normal")};
}

std::vector<Field> AttributeText::attributeFields() {
  using A = AttributeText;
  // Newer files give a multiline attribute's flags as 71 and 72 here, for the embedded MTEXT
  // that is not kept: read and dropped, so that they do not stand for the text's own 71 and 72.
  auto dropped = [](int code, const char* name) {
    // The empty setter swallows the value, and the field always reports itself as default.
    return Field{code, name, nullptr, [](DbObject&, const TypedValue&, Database*) {},
                 [](const DbObject&) { return true; }};
  };
  return {field<&A::tag_>(2, "tag"),
          field<&A::flags_>(70, "flags"),
          optionalField<&A::fieldLength_, defaults::kZeroInt>(73, "fieldLength"),
          optionalField<&A::vjust_, defaults::kZeroInt>(74, "verticalMode"),
          dropped(71, "multilineFlags"),
          dropped(72, "multilineLocked")};
}

ErrorStatus AttributeText::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  geom::Vector3d xDir =
      geom::ocsToWcs(geom::Vector3d(std::cos(rotation_), std::sin(rotation_), 0), normal());
  geom::Vector3d yDir =
      geom::ocsToWcs(geom::Vector3d(-std::sin(rotation_), std::cos(rotation_), 0), normal());
  // The images of the text's unit axes carry the scaling: stretched by 3 along the text and 2
  // across it, the height doubles and the width factor grows by 3 / 2 = 1.5.
  geom::Vector3d mx = m.applyVector(xDir), my = m.applyVector(yDir);
  geom::Vector3d newNormal = mx.cross(my).normal();
  // A mirrored text keeps reading forwards: its plane's normal turns back.
  if (m.determinant() < 0) newNormal = -newNormal;
  // Tested before the first member changes, so a transform that flattens the text leaves it as it
  // was.
  if (newNormal.length() == 0 || my.length() == 0) return ErrorStatus::eDegenerateGeometry;
  // The old normal is still needed to read the points and to scale the thickness, so setNormal
  // comes last.
  position_ = geom::wcsToOcs(m.apply(geom::ocsToWcs(position_, normal())), newNormal);
  alignment_ = geom::wcsToOcs(m.apply(geom::ocsToWcs(alignment_, normal())), newNormal);
  rotation_ = geom::normalizeAngle(geom::wcsToOcs(mx, newNormal).to2d().angle());
  height_ *= my.length();
  widthFactor_ *= mx.length() / my.length();
  setThickness(thickness() * m.applyVector(normal()).length());
  setNormal(newNormal);
  return ErrorStatus::eOk;
}

bool AttributeText::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  const std::string& s = displayedText();
  if (s.empty()) return false;
  // Allows one height per character: 4 characters at height 2 and width factor 0.5 give a width of
  // 4.
  double w = double(codePoints(s)) * height_ * widthFactor_;
  double h = height_;
  geom::Point3d base = position_;
  double rotation = rotation_;
  // Justified text hangs from the alignment point; dx and dy lead from there to the lower left
  // corner, measured along the text's own axes.
  if (hjust_ != 0 || vjust_ != 0) {
    base = alignment_;
    double dx = 0, dy = 0;
    switch (hjust_) {
      case 1:
        dx = -w / 2;
        break;
      case 2:
        dx = -w;
        break;
      case 4:
        dx = -w / 2;
        dy = -h / 2;
        break;
      case 3:
      case 5:
        // Aligned and fit text runs from the first point to the second.
        base = position_;
        // From (1, 1) to (4, 5) the width is 5, whatever the character count.
        w = (alignment_ - position_).to2d().length();
        rotation = (alignment_ - position_).to2d().angle();
        break;
      default:
        break;
    }
    if (vjust_ == 2) dy = -h / 2;
    if (vjust_ == 3) dy = -h;
    if (hjust_ != 3 && hjust_ != 5) {
      base = base + geom::Vector3d(dx * std::cos(rotation) - dy * std::sin(rotation),
                                   dx * std::sin(rotation) + dy * std::cos(rotation), 0);
    }
  }
  geom::Vector2d ux(std::cos(rotation), std::sin(rotation)), uy = ux.perp();
  // The corners are built in the entity plane and turned to world one by one, so the box also
  // holds rotated or tilted text.
  for (auto [a, b] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
    geom::Point3d corner(base.x + ux.x * a + uy.x * b, base.y + ux.y * a + uy.y * b, base.z);
    out.addPoint(geom::ocsToWcs(corner, normal()));
  }
  return true;
}

}  // namespace host::db
