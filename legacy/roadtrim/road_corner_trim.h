// The road corner trim: the width class of two streets chosen in a dialog, their edge lines
// picked, and the corner chamfered by a distance read from the corner's angle and the classes.
#pragma once

#include <string>

#include "host/geom/point.h"

namespace qv::legacy {

// The tool, called from LISP without arguments: one corner after another until the dialog or a
// pick is cancelled or a corner cannot be cut.
void RoadCornerTrim();

using host::geom::Point3d;

// What the tool keeps from load to unload.
struct RoadCornerState {
  std::string streetA = "0", streetB = "0";  // width classes "0" or "1"
  Point3d foot1, foot2;                      // the points of the two lines nearest their picks
};
RoadCornerState& roadCornerState();

// The width dialog "width" of width.dcl: 1 accepted, 0 cancelled, 2 when it cannot be made.
int ShowStreetWidthDialog();
// The corner angle in degrees between line p-q and line r-s, each turned so that its second
// point is the end toward the corner; 0 after "\n<*ERROR*> 두개의 선이 평행합니다." for lines
// that do not meet.
double RoadCornerAngle(Point3d& p, Point3d& q, Point3d& r, Point3d& s);
// 1 when all three coordinates are equal, 2 when every coordinate of a is greater, 3 when every
// one is less, else 0.
int ComparePointCoords(const Point3d& a, const Point3d& b);
// The cut distance of the angle for the two street classes: 2000, 3000 or 4000; 0 after its
// error for an angle of 0.1 or less or of 120 or more.
double CornerCutDistance(double angle);
// Both chamfer distances set to `distance`, then the lines chamfered at the two foot points.
void ChamferRoadCorner(double distance);

}  // namespace qv::legacy
