// A named view: centre, size, direction, target, lens, clipping and twist, with its UCS.
#pragma once

#include "host/db/symbol_table.h"
#include "host/geom/point.h"

namespace host::db {

// Keeps a view's values as plain members behind accessors that store what they are given. The
// centre is the exception: it is held as a 3-D point and handed out as a 2-D one. viewRecordFields
// is a friend so that it can build its table from the private members, and recordFields returns
// that table. The ortho type and the two UCS ids have no accessor here and are reached through the
// table.
class ViewTableRecord : public SymbolTableRecord {
 public:
  ViewTableRecord() = default;
  const char* dxfName() const override { return "VIEW"; }
  const char* className() const override { return "AcDbViewTableRecord"; }
  // The copy constructor is private, so std::make_unique could not call it; the copy is made here
  // with new.
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new ViewTableRecord(*this));
  }

  // Paper-space view (flag 1).
  bool isPaperspaceView() const { return (flags() & 1) != 0; }

  geom::Point2d centerPoint() const { return center_.to2d(); }
  // Sets z to 0, since the view centre has no depth.
  void setCenterPoint(const geom::Point2d& p) { center_ = {p.x, p.y, 0}; }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  double width() const { return width_; }
  void setWidth(double w) { width_ = w; }
  geom::Vector3d viewDirection() const { return direction_; }
  void setViewDirection(const geom::Vector3d& d) { direction_ = d; }
  geom::Point3d target() const { return target_; }
  void setTarget(const geom::Point3d& p) { target_ = p; }
  double lensLength() const { return lens_; }
  void setLensLength(double l) { lens_ = l; }
  double frontClipDistance() const { return frontClip_; }
  void setFrontClipDistance(double d) { frontClip_ = d; }
  double backClipDistance() const { return backClip_; }
  void setBackClipDistance(double d) { backClip_ = d; }
  double viewTwist() const { return twist_; }  // radians
  void setViewTwist(double radians) { twist_ = radians; }
  int viewMode() const { return viewMode_; }  // group 71 (VIEWMODE bits)
  void setViewMode(int m) { viewMode_ = m; }
  int renderMode() const { return renderMode_; }
  void setRenderMode(int m) { renderMode_ = m; }

  // The UCS saved with the view (written when associated).
  bool isUcsAssociated() const { return ucsAssociated_ != 0; }
  void setUcs(const geom::Point3d& origin, const geom::Vector3d& xAxis,
              const geom::Vector3d& yAxis);
  // Clears the flag alone: the origin and axes can still be read, but their fields now count as
  // default.
  void disassociateUcs() { ucsAssociated_ = 0; }
  geom::Point3d ucsOrigin() const { return ucsOrigin_; }
  geom::Vector3d ucsXAxis() const { return ucsX_; }
  geom::Vector3d ucsYAxis() const { return ucsY_; }
  double elevation() const { return elevation_; }
  // Does not associate a UCS; the elevation field counts as default until setUcs or a read sets
  // the flag.
  void setElevation(double e) { elevation_ = e; }

  const FieldTable& recordFields() const override;

 private:
  ViewTableRecord(const ViewTableRecord&) = default;
  friend const FieldTable& viewRecordFields();
  double height_ = 1;
  geom::Point3d center_;  // filed as a 2-D point
  double width_ = 1;
  geom::Vector3d direction_{0, 0, 1};
  geom::Point3d target_;
  double lens_ = 50;
  double frontClip_ = 0;
  double backClip_ = 0;
  double twist_ = 0;
  int viewMode_ = 0;
  int renderMode_ = 0;
  // Kept as the number filed in group 72; a value other than 0 means associated.
  int ucsAssociated_ = 0;
  geom::Point3d ucsOrigin_;
  geom::Vector3d ucsX_{1, 0, 0};
  geom::Vector3d ucsY_{0, 1, 0};
  int orthoType_ = 0;
  double elevation_ = 0;
  ObjectId ucs_;      // 345
  ObjectId baseUcs_;  // 346
};

}  // namespace host::db
