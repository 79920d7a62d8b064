// A tiled viewport configuration (VPORT, "*ACTIVE" for the current one): the view, snap and
// grid settings, and the viewport's UCS.
#pragma once

#include "host/db/symbol_table.h"
#include "host/geom/point.h"

namespace host::db {

// Members are kept in the shape the field table binds to, which is not always the shape callers
// see: two-coordinate values are stored as 3D points with z 0, and switches as integers. The
// accessors convert between the two.
class ViewportTableRecord : public SymbolTableRecord {
 public:
  ViewportTableRecord() = default;
  const char* dxfName() const override { return "VPORT"; }
  const char* className() const override { return "AcDbViewportTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    // Plain new, because std::make_unique could not reach the private copy constructor.
    return std::unique_ptr<DbObject>(new ViewportTableRecord(*this));
  }

  // The viewport's place on the screen, 0..1 in both directions.
  geom::Point2d lowerLeftCorner() const { return lowerLeft_.to2d(); }
  void setLowerLeftCorner(const geom::Point2d& p) { lowerLeft_ = {p.x, p.y, 0}; }
  geom::Point2d upperRightCorner() const { return upperRight_.to2d(); }
  void setUpperRightCorner(const geom::Point2d& p) { upperRight_ = {p.x, p.y, 0}; }

  // The view: centre (display coordinates), height and aspect ratio (width / height).
  geom::Point2d centerPoint() const { return center_.to2d(); }
  void setCenterPoint(const geom::Point2d& p) { center_ = {p.x, p.y, 0}; }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  double aspectRatio() const { return aspect_; }
  void setAspectRatio(double a) { aspect_ = a; }
  // Derived, not stored: 297 * (420 / 297) gives 420. Setting the height alone therefore changes
  // the width too; to keep the width, set the aspect ratio with it. A height of 594 at the same
  // ratio makes the width 840.
  double width() const { return height_ * aspect_; }
  geom::Vector3d viewDirection() const { return direction_; }
  void setViewDirection(const geom::Vector3d& d) { direction_ = d; }
  geom::Point3d target() const { return target_; }
  void setTarget(const geom::Point3d& p) { target_ = p; }
  double lensLength() const { return lens_; }
  void setLensLength(double l) { lens_ = l; }
  double frontClipDistance() const { return frontClip_; }
  double backClipDistance() const { return backClip_; }
  double viewTwist() const { return twist_; }  // radians
  void setViewTwist(double radians) { twist_ = radians; }
  int viewMode() const { return viewMode_; }
  void setViewMode(int m) { viewMode_ = m; }
  int circleSides() const { return circleSides_; }
  void setCircleSides(int n) { circleSides_ = n; }

  // Snap and grid.
  geom::Point2d snapBase() const { return snapBase_.to2d(); }
  void setSnapBase(const geom::Point2d& p) { snapBase_ = {p.x, p.y, 0}; }
  // A spacing is a displacement but is stored as a point, hence the step through asVector() before
  // z is dropped.
  geom::Vector2d snapIncrements() const { return snapSpacing_.asVector().to2d(); }
  void setSnapIncrements(const geom::Vector2d& v) { snapSpacing_ = {v.x, v.y, 0}; }
  geom::Vector2d gridIncrements() const { return gridSpacing_.asVector().to2d(); }
  void setGridIncrements(const geom::Vector2d& v) { gridSpacing_ = {v.x, v.y, 0}; }
  double snapAngle() const { return snapAngle_; }  // radians
  void setSnapAngle(double radians) { snapAngle_ = radians; }
  // Any nonzero integer counts as on, while the setter writes just 0 or 1. The grid and isometric
  // switches follow the same rule.
  bool snapEnabled() const { return snapOn_ != 0; }
  void setSnapEnabled(bool on) { snapOn_ = on ? 1 : 0; }
  bool gridEnabled() const { return gridOn_ != 0; }
  void setGridEnabled(bool on) { gridOn_ = on ? 1 : 0; }
  bool isometricSnapEnabled() const { return snapStyle_ != 0; }
  // Leaves snapIsoPair_ as it was, so the chosen pair survives switching the style off and on.
  void setIsometricSnapEnabled(bool on) { snapStyle_ = on ? 1 : 0; }
  int snapPair() const { return snapIsoPair_; }
  void setSnapPair(int pair) { snapIsoPair_ = pair; }
  int ucsIcon() const { return ucsIcon_; }  // UCSICON bits
  void setUcsIcon(int bits) { ucsIcon_ = bits; }

  // The viewport's UCS.
  geom::Point3d ucsOrigin() const { return ucsOrigin_; }
  geom::Vector3d ucsXAxis() const { return ucsX_; }
  geom::Vector3d ucsYAxis() const { return ucsY_; }
  // Replaces the origin and both axes together, storing the axes as given, without normalising
  // them. The elevation, the ortho type and the ids of the UCS records keep their values.
  void setUcs(const geom::Point3d& origin, const geom::Vector3d& xAxis,
              const geom::Vector3d& yAxis) {
    ucsOrigin_ = origin;
    ucsX_ = xAxis;
    ucsY_ = yAxis;
  }
  double elevation() const { return elevation_; }
  void setElevation(double e) { elevation_ = e; }

  const FieldTable& recordFields() const override;

 private:
  // Private, so that outside code copies a record through clone(), which keeps the dynamic type.
  ViewportTableRecord(const ViewportTableRecord&) = default;
  // The table takes pointers to the private members, which needs friend access.
  friend const FieldTable& viewportRecordFields();
  // The defaults show the metric limits (420 x 297) whole.
  geom::Point3d lowerLeft_{0, 0, 0};
  // With the lower left at (0, 0), this makes the viewport fill the whole screen.
  geom::Point3d upperRight_{1, 1, 0};
  // The middle of the limits: 420 / 2 = 210 and 297 / 2 = 148.5. Changing the default height or
  // aspect ratio means working this out again.
  geom::Point3d center_{210, 148.5, 0};
  geom::Point3d snapBase_{0, 0, 0};
  geom::Point3d snapSpacing_{10, 10, 0};
  geom::Point3d gridSpacing_{10, 10, 0};
  // Along +Z, which is the plan view.
  geom::Vector3d direction_{0, 0, 1};
  geom::Point3d target_;
  double height_ = 297;
  // The .0 matters: whole-number division would give 1 instead of about 1.414, and width() would
  // return 297 rather than 420.
  double aspect_ = 420.0 / 297.0;
  double lens_ = 50;
  double frontClip_ = 0;
  double backClip_ = 0;
  // Radians, as is twist_; degrees appear in the file's groups alone.
  double snapAngle_ = 0;
  double twist_ = 0;
  int viewMode_ = 0;
  int circleSides_ = 1000;
  int fastZoom_ = 1;
  int ucsIcon_ = 3;
  int snapOn_ = 0;
  int gridOn_ = 0;
  int snapStyle_ = 0;
  int snapIsoPair_ = 0;
  int renderMode_ = 0;
  int ucsPerViewport_ = 1;
  geom::Point3d ucsOrigin_;
  geom::Vector3d ucsX_{1, 0, 0};
  geom::Vector3d ucsY_{0, 1, 0};
  int orthoType_ = 0;
  double elevation_ = 0;
  ObjectId ucs_;      // 345
  ObjectId baseUcs_;  // 346
};

}  // namespace host::db
