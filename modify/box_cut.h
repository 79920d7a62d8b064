// Box cut: every line crossing a rectangle or a closed polyline is broken at it, then what
// lies inside is erased, or moved and scaled; and the reference rotate of the same module.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::modify {

// The dialog's values, kept until the module is unloaded: "1", "0" or empty.
struct BoxCutSettings {
  std::string move = "1";
  std::string erase;
  std::string rectangle = "1";
  std::string polyline;
  std::string excludeCenterLines = "1";  // "c_lay"
  std::string insideObjects = "1";       // "i_obj": "0" leaves what lies wholly inside alone
  double scale = 1.0;                    // applied after a move
};

extern ModuleState<BoxCutSettings> boxCutSettings;

using BoxBoundary = std::vector<host::geom::Point3d>;

// P, (Q.x, P.y), Q, (P.x, Q.y): the rectangle of two picked corners.
BoxBoundary rectangleBoundary(const host::geom::Point3d& p, const host::geom::Point3d& q);
// Each vertex moved by d at 45 degrees from its edge's direction, towards the inside
// (interior polygon, 0.707 d inside) or the outside (selection polygon), whichever way the
// boundary runs.
BoxBoundary interiorPolygon(const BoxBoundary& boundary, double d);
BoxBoundary selectionPolygon(const BoxBoundary& boundary, double d);

// The dialog "bem" of bem.dcl in the Lisp folder; its status (1 OK), or 0 when it could not
// be shown.
int showBoxCutDialog();
// Boundaries until one step ends the loop.
void RunBoxCutLoop();

// The commands' bodies (guard, variables kept and restored).
void RunBoxCutCommand();
void RunReferenceRotate();

}  // namespace qv::modify
