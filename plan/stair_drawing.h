// Drawing stairs: the values the stair command takes from its settings when dialog 143 closes
// with OK (StairDrawState), the plan views (straight and return stairs) and the side views
// (elevation and section), all drawn through host commands in the current UCS.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::plan {

struct StairDrawState {
  int view = 1;
  int type[5] = {1, 1, 1, 1, 1};         // by view
  int landingType[5] = {1, 1, 1, 1, 1};  // by view
  int direction = 0;                     // 0 down, 1 up
  bool handrail = true;
  int handrailType = 1;
  bool nonSlip = true;
  int nonSlipType = 1;
  std::string stairLayer, symbolLayer, textLayer;
  short stairColor = 256, symbolColor = 256, textColor = 256;
  std::string textStyle;
  double textSize = 3;
  double landingWidth = 1200, treadWidth = 300, slabThickness = 150;
  double finishThickness1 = 30, finishThickness2 = 20;
  double planThickness = 100, profileThickness = 30;
  int treadCount = 10;
  double unit = 1;  // k: the LTSCALE kept at the start of the command

  int Type() const { return type[view]; }
  int LandingType() const { return landingType[view]; }
};

// The values of the last stair drawn, kept until the module unloads.
extern ModuleState<StairDrawState> stairValues;
// The values from the module's settings, then the plan or side drawing of the view.
void DrawStair();

// Plans (views 1 and 2): three picks, then the straight (types 1-3) or return (4-6) stair.
void DrawStairPlan();
void DrawStraightStairPlan(const host::geom::Point3d& p1, const host::geom::Point3d& p2, double a);
void DrawReturnStairPlan(const host::geom::Point3d& p1, const host::geom::Point3d& p2, double a);
void DrawStairHandrail(const host::geom::Point3d& o, double theta, double a, double w);

// Elevation and section (views 3 and 4).
void DrawStairElevation();

// Shared steps of the stair drawing, in UCS coordinates.
namespace stairdraw {
using host::geom::Point3d;
inline constexpr double kPi = 3.14159265358979323846;
double angleOf(const Point3d& from, const Point3d& to);
// Runs the answers as one host command; the entity it made, null when it made none.
host::db::ObjectId Drawn(std::vector<host::editor::InputToken> answers);
// Makes the layer current and sets the current colour.
void useLayer(const std::string& layer, short color);
// "line", "pline" (open or closed), "circle" and middle-justified "text"; the new entity's id.
host::db::ObjectId Line(const Point3d& a, const Point3d& b);
host::db::ObjectId Pline(const std::vector<Point3d>& points, bool closed);
host::db::ObjectId Circle(const Point3d& center, double radius);
host::db::ObjectId Text(const Point3d& middle, const std::string& text);
// A text on the text layer in the text colour; the symbol layer in the stair colour afterwards.
void stairText(const Point3d& at, const std::string& text);
// "UP" or "DN" after the stair's direction.
const char* directionText(const StairDrawState& v);
// The auto-scale mark of non-slip marks ("ASC_NSLIP").
void markNonSlip(host::db::ObjectId id);
// The closed arrowhead at P toward φ; the text layer current afterwards.
void arrowHead(const Point3d& p, double phi);
// The cut (break) symbol at P across θ, along φ, covering x; its long line's far ends become
// the cut segment.
void cutLine(const Point3d& p, double theta, double phi, double x);
// The cut segment of the last cutLine.
void cutSegment(Point3d& from, Point3d& to);
// Where the piece a-b meets the cut segment.
bool meetsCut(const Point3d& a, const Point3d& b, Point3d& at);
// Where segments a1-a2 and b1-b2 meet within both.
bool segmentsMeet(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                  Point3d& at);
// Whether `p` lies beyond the cut segment's far end along a, when a is exactly 0°, 90°, 180° or
// 270° (false for any other a).
bool beyondCutEnd(const Point3d& p, double a);
}  // namespace stairdraw

}  // namespace qv::plan
