// How the door is drawn: host commands sent with points (world coordinates, handed over in the
// current UCS) and words, so that the current layer, colour and linetype apply; and the frame
// directions of the placement.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/geom/point.h"
#include "openings/opening_helpers.h"

namespace qv::openings {

using DoorAnswer = CommandAnswer;

// Sends a host command with its answers ("pline", P, B, "a", "s", M, A, "").
int doorCommand(std::initializer_list<DoorAnswer> answers);
int doorCommandList(const std::vector<DoorAnswer>& answers);
// The point midway between two.
host::geom::Point3d Mid(const host::geom::Point3d& a, const host::geom::Point3d& b);
// The distance from the far face's point to the hinge: the wall's depth at the door.
double wallDepth();
// The 45-degree point of a leaf of width w hinged at P between the directions a and b.
host::geom::Point3d leafMidPoint(const host::geom::Point3d& p, double a, double b, double w);

}  // namespace qv::openings
