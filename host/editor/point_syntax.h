// Points typed at the command line: "x,y[,z]", "@dx,dy[,dz]", "[@]dist<angle", "@".
#pragma once

#include <string_view>

#include "host/geom/point.h"

namespace host::editor {

// What a typed point is read against: the last point (LASTPOINT) for "@" forms, the units
// coordinates and polar angles are written in, and the angle convention (ANGBASE, ANGDIR).
struct PointInputContext {
  geom::Point3d lastPoint;
  int linearUnit = 2;      // LUNITS; decimal numbers are read in every unit
  int angularUnit = 0;     // AUNITS
  double angleBase = 0;    // ANGBASE, radians
  bool clockwise = false;  // ANGDIR 1
  double elevation = 0;    // Z of points typed with two coordinates
};

// The direction (east counter-clockwise, radians) of an angle as the user gives it: measured
// from ANGBASE, clockwise when ANGDIR is 1.
double directionOfUserAngle(double userAngle, double angleBase, bool clockwise);

// Reads a typed point; false for text that is not one. "#" and "*" prefixes (absolute, world)
// are accepted and have no further effect here.
bool parsePoint(std::string_view text, const PointInputContext& context, geom::Point3d& out);

}  // namespace host::editor
