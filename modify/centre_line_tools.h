// Centre-line extend and fillet: lines brought to a base line or to their common corner and
// run past it by a set length, as grid and centre lines cross.
#pragma once

#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::modify {

// A line's two ends as the tools change them.
struct LineEnds {
  host::geom::Point3d start, end;
};

// The lengths offered next time, kept while the module is loaded.
struct CenterLineLengths {
  double extend = 300;
  double fillet = 0;
};
extern ModuleState<CenterLineLengths> centerLineLengths;

// Moves the end of `line` nearer the base line to the base line plus `length`, on the side
// away from `pick` (the line's start may become its end). False, with the message, when the
// new end cannot be found on the line.
bool ExtendLineToBase(const host::geom::Point3d& pick, const LineEnds& base, LineEnds& line,
                      double length);
// Moves the end of `line` on the corner's side of `pick` to `length` past the corner, along
// the line; only X and Y of that end change.
void MoveLineEndToCorner(const host::geom::Point3d& corner, const host::geom::Point3d& pick,
                         LineEnds& line, double length);

}  // namespace qv::modify

extern "C" {
void CenterLineFillet();
void CenterLineExtend();
}
