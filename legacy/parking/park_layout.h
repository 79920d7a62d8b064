// The parking layout tool: the layout set in the dialog "parkdraw" of PARK.DCL, then stalls
// fitted between pairs of picked points by the generator of the chosen layout type.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "host/ui/dcl_functions.h"

namespace qv::legacy {

// The tool, called from LISP: RTNORM when the dialog was shown, 0 when PARK.DCL or its dialog
// could not be had.
int ParkLayoutTool();

using host::geom::Point3d;

// The tool's settings from load to unload, shared by every drawing.
struct ParkDrawSettings {
  bool firstUse = true;  // the defaults are applied when the dialog first opens
  int layoutType = 1;    // 1 to 9
  std::string layerName;
  int color = 256;
  int angle = 90;  // degrees, types 5 to 8
  int autoNumber = 1;
  int startNumber = 1;
  int increment = 1;
  int stallWidth = 2300;
  int stallLength = 5000;
  int location = 1;  // 1 Left, 2 Center, 3 Right
};
ParkDrawSettings& parkDrawSettings();
// The defaults: type 1, the layer of code C26, BYLAYER, angle 90, numbering from 1 by 1,
// 2300 by 5000, Left.
void SetParkDefaults(ParkDrawSettings& s);

// A dialog value as the settings take it: its leading decimal integer, 0 without one.
int dialogNumber(const std::string& value);

// The dialog's tiles filled from the settings, and its actions bound.
void InitParkDrawDialog(host::ui::DclHandle d);
void BindParkDrawActions(host::ui::DclHandle d, int dclId);

// Pairs of points until a prompt is answered with anything but a point; that prompt's status.
int PickParkingAreas();

// One piece of a layout: a stall line through two or three points, or a number mark.
struct ParkItem {
  enum class Kind { kLine, kMark } kind = Kind::kLine;
  std::vector<Point3d> points;  // the line's points, or the mark's centre
  int number = 0;
};
struct ParkLayout {
  enum class Fit { kPlaced, kInsufficient, kInvalid } fit = Fit::kPlaced;
  int stalls = 0;  // the stalls placed, with numbering on or off
  std::vector<ParkItem> items;
};
// The layout of `type` (1 to 9) between the points with the settings; the marks numbered from
// the settings' start number.
ParkLayout layoutParking(int type, const Point3d& p1, const Point3d& p2, const ParkDrawSettings& s);
// The stalls between the points at `pitch`: the distance divided by it and truncated.
int CountStalls(const Point3d& p1, const Point3d& p2, double pitch);
// Draws the layout of the settings' type between the points and advances the start number.
void DrawParkingLayout(const Point3d& p1, const Point3d& p2);

}  // namespace qv::legacy
