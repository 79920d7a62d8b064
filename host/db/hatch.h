// HATCH: an area filled solid or with a pattern, bounded by loops in the plane of its normal.
#pragma once

#include <string>
#include <vector>

#include "host/db/entity.h"
#include "host/db/hatch_loop.h"

namespace host::db {

// One line family of a hatch pattern, as filed with the hatch (angle radians).
struct HatchPatternLine {
  double angle = 0;
  geom::Point2d base;
  geom::Vector2d offset;
  std::vector<double> dashes;
  bool operator==(const HatchPatternLine&) const = default;
};

class Hatch : public Entity {
 public:
  enum Style { kNormal = 0, kOuter = 1, kIgnore = 2 };                  // group 75
  enum PatternType { kUserDefined = 0, kPredefined = 1, kCustom = 2 };  // group 76

  Hatch() = default;
  const char* dxfName() const override { return "HATCH"; }
  const char* className() const override { return "AcDbHatch"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Hatch(*this));
  }

  double elevation() const { return elevation_; }
  void setElevation(double z) { elevation_ = z; }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }
  const std::string& patternName() const { return patternName_; }
  int patternType() const { return patternType_; }
  void setPattern(int type, std::string name) {
    patternType_ = type;
    patternName_ = std::move(name);
  }
  bool isSolidFill() const { return solid_; }
  // Solid fill: pattern "SOLID", predefined.
  void setSolidFill(bool solid);
  bool isAssociative() const { return associative_; }
  void setAssociative(bool a) { associative_ = a; }
  int hatchStyle() const { return style_; }
  void setHatchStyle(int s) { style_ = s; }
  double patternAngle() const { return patternAngle_; }  // radians
  void setPatternAngle(double a) { patternAngle_ = a; }
  double patternScale() const { return patternScale_; }
  void setPatternScale(double s) { patternScale_ = s; }
  bool isPatternDouble() const { return patternDouble_; }
  void setPatternDouble(bool d) { patternDouble_ = d; }
  double pixelSize() const { return pixelSize_; }
  void setPixelSize(double s) { pixelSize_ = s; }

  const std::vector<HatchLoop>& loops() const { return loops_; }
  void appendLoop(HatchLoop loop) { loops_.push_back(std::move(loop)); }
  void removeLoopAt(std::size_t i) {
    if (i < loops_.size()) loops_.erase(loops_.begin() + std::ptrdiff_t(i));
  }
  const std::vector<HatchPatternLine>& patternLines() const { return lines_; }
  void setPatternLines(std::vector<HatchPatternLine> lines) { lines_ = std::move(lines); }
  const std::vector<geom::Point2d>& seedPoints() const { return seeds_; }
  void setSeedPoints(std::vector<geom::Point2d> seeds) { seeds_ = std::move(seeds); }

  // Loops, pattern lines and seed points move with the hatch; the pattern turns and scales
  // with it. A non-uniform scale of a hatch with arcs gives eNotApplicable.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  // True when a loop's boundary meets the rectangle.
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  // The simple groups, for data lists and filters; the loops are filed by the hooks.
  const FieldTable& kindFields() const override;
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  Hatch(const Hatch&) = default;
  double elevation_ = 0;
  geom::Vector3d normal_{0, 0, 1};
  std::string patternName_ = "SOLID";
  bool solid_ = true;
  bool associative_ = false;
  std::vector<HatchLoop> loops_;
  int style_ = kNormal;
  int patternType_ = kPredefined;
  double patternAngle_ = 0;
  double patternScale_ = 1;
  bool patternDouble_ = false;
  std::vector<HatchPatternLine> lines_;
  double pixelSize_ = 0;
  std::vector<geom::Point2d> seeds_;
  TypedValues trailing_;  // groups after the seed points (gradients), kept as read
  friend const FieldTable& hatchFields();
};

}  // namespace host::db
