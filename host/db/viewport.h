// VIEWPORT: a paper-space window onto model space, with its view and frozen layers.
#pragma once

#include <vector>

#include "host/db/entity.h"

namespace host::db {

class Viewport : public Entity {
 public:
  Viewport() = default;
  // Centre in paper-space coordinates, width and height in paper units.
  Viewport(const geom::Point3d& center, double width, double height)
      : center_(center), width_(width), height_(height) {}
  const char* dxfName() const override { return "VIEWPORT"; }
  const char* className() const override { return "AcDbViewport"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Viewport(*this));
  }

  geom::Point3d centerPoint() const { return center_; }
  void setCenterPoint(const geom::Point3d& p) { center_ = p; }
  double width() const { return width_; }
  void setWidth(double w) { width_ = w; }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  // Group 68: 0 off, -1 on but off screen, n > 0 on and n-th in stacking order.
  int status() const { return status_; }
  void setStatus(int s) { status_ = s; }
  bool isOn() const { return status_ != 0; }
  // Group 69: 1 is the paper-space viewport of a layout.
  int number() const { return number_; }
  void setNumber(int n) { number_ = n; }

  // The view (display coordinates for the centre).
  geom::Point2d viewCenter() const { return viewCenter_.to2d(); }
  void setViewCenter(const geom::Point2d& p) { viewCenter_ = geom::Point3d(p); }
  double viewHeight() const { return viewHeight_; }
  void setViewHeight(double h) { viewHeight_ = h; }
  geom::Vector3d viewDirection() const { return viewDirection_; }
  void setViewDirection(const geom::Vector3d& d) { viewDirection_ = d; }
  geom::Point3d viewTarget() const { return viewTarget_; }
  void setViewTarget(const geom::Point3d& p) { viewTarget_ = p; }
  double twistAngle() const { return twist_; }  // radians
  void setTwistAngle(double a) { twist_ = a; }
  double lensLength() const { return lensLength_; }
  void setLensLength(double l) { lensLength_ = l; }
  double frontClip() const { return frontClip_; }
  double backClip() const { return backClip_; }
  void setClipDistances(double front, double back) { frontClip_ = front, backClip_ = back; }
  // Model-space units per paper-space unit shown: the view height over the viewport height.
  double customScale() const { return viewHeight_ != 0 ? height_ / viewHeight_ : 0; }
  int statusFlags() const { return statusFlags_; }  // group 90
  void setStatusFlags(int f) { statusFlags_ = f; }

  // Layers frozen in this viewport only (groups 341; 331 is read as well).
  const std::vector<ObjectId>& frozenLayers() const { return frozen_; }
  bool isLayerFrozen(ObjectId layer) const;
  void freezeLayer(ObjectId layer);
  void thawLayer(ObjectId layer);

  // The frame moves and scales in paper space; the view stays.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  Viewport(const Viewport&) = default;
  geom::Point3d center_;
  double width_ = 0, height_ = 0;
  int status_ = 0;
  int number_ = 0;
  geom::Point3d viewCenter_;
  geom::Point3d snapBase_;
  geom::Point3d snapSpacing_{10, 10, 0};
  geom::Point3d gridSpacing_{10, 10, 0};
  geom::Vector3d viewDirection_{0, 0, 1};
  geom::Point3d viewTarget_;
  double lensLength_ = 50;
  double frontClip_ = 0, backClip_ = 0;
  double viewHeight_ = 1;
  double snapAngle_ = 0;
  double twist_ = 0;
  int circleSides_ = 1000;
  std::vector<ObjectId> frozen_;
  bool restartFrozen_ = false;  // reading: the first group 341 replaces the list
  int statusFlags_ = 0;
  int renderMode_ = 0;
  friend const FieldTable& viewportFields();
};

}  // namespace host::db
