// DIMENSION: rotated, aligned, angular, diameter, radius and ordinate dimensions with their
// picture block ("*D<n>") and per-dimension overrides of the DIM variables.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/db/complex_fields.h"
#include "host/db/entity.h"

namespace host::db {

class Dimension : public Entity {
 public:
  // The low part of group 70.
  enum class Type {
    kRotated = 0,
    kAligned = 1,
    kAngular2Line = 2,
    kDiameter = 3,
    kRadius = 4,
    kAngular3Point = 5,
    kOrdinate = 6,
  };
  // The flag part of group 70.
  enum Flag { kBlockOnlyThisDimension = 32, kOrdinateX = 64, kUserTextPosition = 128 };

  Dimension() = default;
  explicit Dimension(Type type) : type_(type) {}
  const char* dxfName() const override { return "DIMENSION"; }
  const char* className() const override;
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Dimension(*this));
  }

  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f & ~31; }

  // The definition points by group code: 10 (definition point), 11 (text middle, OCS),
  // 12 (insertion), 13 and 14 (extension line origins, feature and leader points of an
  // ordinate), 15 (centre, chord point or vertex), 16 (arc point, OCS). What each means
  // depends on the type, as in DXF.
  geom::Point3d point(int code) const;
  void setPoint(int code, const geom::Point3d& p);
  geom::Point3d definitionPoint() const { return points_[0]; }
  geom::Point3d textPosition() const { return points_[1]; }
  // Moving the text by hand sets flag 128, which recomputing keeps.
  void setTextPosition(const geom::Point3d& p) {
    points_[1] = p;
    flags_ |= kUserTextPosition;
  }

  double rotation() const { return rotation_; }  // rotated dimensions, radians
  void setRotation(double r) { rotation_ = r; }
  double oblique() const { return oblique_; }
  void setOblique(double a) { oblique_ = a; }
  double textRotation() const { return textRotation_; }
  void setTextRotation(double a) { textRotation_ = a; }
  // Group 51: minus the angle, in the OCS, of the X axis of the UCS the dimension was made in.
  // Its text is level and readable in that UCS; an ordinate measures along its axes.
  double horizontalDirection() const { return horizontal_; }
  void setHorizontalDirection(double a) { horizontal_ = a; }
  double leaderLength() const { return leaderLength_; }
  void setLeaderLength(double l) { leaderLength_ = l; }
  int attachment() const { return attachment_; }
  void setAttachment(int a) { attachment_ = a; }
  int lineSpacingStyle() const { return spacingStyle_; }
  double lineSpacingFactor() const { return spacingFactor_; }
  void setLineSpacing(int style, double factor) {
    spacingStyle_ = style;
    spacingFactor_ = factor;
  }
  // "" shows the measurement, "<>" stands for it inside other text, " " hides it.
  const std::string& textOverride() const { return text_; }
  void setTextOverride(std::string t) { text_ = std::move(t); }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }

  // The DIMSTYLE record (by name until it exists).
  ObjectId dimensionStyle() const { return style_.resolve(database(), Database::kDimStyleTable); }
  std::string dimensionStyleName() const { return style_.nameIn(database()); }
  void setDimensionStyle(ObjectId style) { style_.setId(style); }
  // The picture block.
  ObjectId dimBlock() const { return block_.resolve(database(), Database::kBlockTable); }
  std::string dimBlockName() const { return block_.nameIn(database()); }
  void setDimBlock(ObjectId block) { block_.setId(block); }

  // The measured value from the points (group 42): a length, or an angle in radians.
  double measurement() const;
  // The text the picture shows: the measurement formatted by the DIM variables, or the
  // user's text with "<>" standing for it.
  std::string measurementText() const;

  // DIM variable overrides by DIMSTYLE group code (40 DIMSCALE, 140 DIMTXT, ...), kept in the
  // extended data of "ACAD" as 1000 "DSTYLE", 1002 "{", pairs of 1070 code and value,
  // 1002 "}". Values are reals, integers, strings or ids (filed as handles).
  ErrorStatus setDimVarOverride(int dxfCode, const TypedValue& value);
  std::optional<TypedValue> dimVarOverride(int dxfCode) const;
  std::map<int, TypedValue> dimVarOverrides() const;
  ErrorStatus removeDimVarOverride(int dxfCode);
  ErrorStatus clearOverrides();
  // A real variable: the override, else the dimension style's value, else the drawing's
  // header variable, else `fallback`.
  double dimVarReal(int dxfCode, const char* headerName, double fallback) const;

  // Draws the picture into an anonymous block "*D<n>" (made on first use, refilled after):
  // dimension and extension lines, arrow heads outlined by lines, and the text as one
  // MTEXT when that kind is registered. Uses DIMSCALE, DIMTXT, DIMASZ, DIMEXO, DIMEXE, DIMGAP and
  // DIMDEC. Moves the text to its place unless the user placed it (flag 128), and the
  // definition point of a rotated or aligned dimension onto the dimension line at the second
  // extension line. Open for write, in a database; the picture assumes the world Z normal.
  ErrorStatus recomputeDimensionBlock();

  // Moves the points and, when the picture block belongs to this dimension alone, its
  // entities.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // The picture block's extents when it has entities, else the definition points.
  bool extents(geom::Extents3d& out) const override;
  // The picture's lines, ends and text meet the rectangle; without a picture, the box of the
  // definition points.
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  // Copies of the picture block's entities.
  ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const override;
  const FieldTable& kindFields() const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 protected:
  // A dimension changed while open for write (points, style, text, overrides: by entmod, a
  // grip, a module's setter) has its picture made again when the open ends, unless it was
  // made from what the dimension holds now.
  void writeEnding(const DbObject* before) override;

 private:
  Dimension(const Dimension&) = default;
  // A digest of what the picture is made from: the groups but the block and the measurement,
  // and the "ACAD" extended data of the overrides.
  std::uint64_t pictureInputs() const;
  // Whether `btr` is this dimension's own picture block, to fill and move: an anonymous "*D"
  // block no other live dimension naming it has drawn into. A named block (one a file's
  // dimension names) or one another dimension drew is left as it is.
  bool ownsPictureBlock(const BlockTableRecord& btr) const;
  // The points this type uses, for extents and transforms.
  std::vector<int> usedPointCodes() const;

  Type type_ = Type::kRotated;
  int flags_ = 0;
  RecordRef block_;
  RecordRef style_{ObjectId(), "STANDARD"};
  geom::Point3d points_[7];  // groups 10 to 16
  double rotation_ = 0, oblique_ = 0, textRotation_ = 0, horizontal_ = 0;
  double leaderLength_ = 0;
  int attachment_ = 5;
  int spacingStyle_ = 1;
  double spacingFactor_ = 1;
  std::string text_;
  geom::Vector3d normal_{0, 0, 1};
  std::uint64_t drawnFrom_ = 0;  // pictureInputs() when the picture was last made or moved
  friend const FieldTable& dimensionFields(int type);
  friend class DimensionPicture;
};

// Makes the pictures of the dimensions of a style again (those open elsewhere are left).
void redrawDimensionsOfStyle(Database& db, ObjectId style);

}  // namespace host::db
