// LAYOUT: a model or paper layout with its plot settings, tied to its block record.
#pragma once

#include <string>

#include "host/db/object.h"
#include "host/geom/point.h"

namespace host::db {

class Layout : public DbObject {
 public:
  Layout() = default;
  const char* dxfName() const override { return "LAYOUT"; }
  const char* className() const override { return "AcDbLayout"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Layout(*this));
  }

  const std::string& layoutName() const { return name_; }
  void setLayoutName(std::string name) { name_ = std::move(name); }
  int tabOrder() const { return tabOrder_; }
  void setTabOrder(int order) { tabOrder_ = order; }
  ObjectId blockTableRecordId() const { return block_; }
  void setBlockTableRecordId(ObjectId id) { block_ = id; }
  geom::Point2d limitsMin() const { return limMin_.to2d(); }
  geom::Point2d limitsMax() const { return limMax_.to2d(); }
  void setLimits(const geom::Point2d& lo, const geom::Point2d& hi) {
    limMin_ = {lo.x, lo.y, 0};
    limMax_ = {hi.x, hi.y, 0};
  }
  // Plot settings a new layout needs: the plot layout flags (70 of AcDbPlotSettings), the
  // paper size in millimetres and the plot type (0 display, 5 layout).
  void setPlotDefaults(int plotFlags, double paperWidth, double paperHeight, int plotType) {
    plotFlags_ = plotFlags;
    paperWidth_ = paperWidth;
    paperHeight_ = paperHeight;
    plotType_ = plotType;
  }

  const FieldTable& fieldTable() const override;

 private:
  Layout(const Layout&) = default;
  friend const FieldTable& layoutFields();
  // AcDbPlotSettings.
  std::string pageSetup_;
  std::string device_ = "none_device";
  std::string paperSize_;
  std::string plotView_;
  double marginLeft_ = 0, marginBottom_ = 0, marginRight_ = 0, marginTop_ = 0;
  double paperWidth_ = 420;
  double paperHeight_ = 297;
  double plotOriginX_ = 0, plotOriginY_ = 0;
  double windowLoX_ = 0, windowLoY_ = 0, windowHiX_ = 0, windowHiY_ = 0;
  double scaleNumerator_ = 1, scaleDenominator_ = 1;
  int plotFlags_ = 688;
  int paperUnits_ = 1;  // millimetres
  int rotation_ = 0;
  int plotType_ = 5;
  std::string styleSheet_;
  int standardScale_ = 16;
  // AcDbLayout.
  std::string name_;
  int layoutFlags_ = 1;
  int tabOrder_ = 0;
  geom::Point3d limMin_;
  geom::Point3d limMax_{420, 297, 0};
  geom::Point3d insBase_;
  geom::Point3d extMin_, extMax_;
  double elevation_ = 0;
  geom::Point3d ucsOrigin_;
  geom::Vector3d ucsX_{1, 0, 0};
  geom::Vector3d ucsY_{0, 1, 0};
  int orthoType_ = 0;
  ObjectId block_;     // 330
  ObjectId viewport_;  // 331, the last active viewport
};

}  // namespace host::db
