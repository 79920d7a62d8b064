// The line clean-up commands of the modify tools: collinear LINE pieces joined into one line
// (all lines, centre lines only, or pairs on one layer) and arcs made whole circles.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::modify {

// One selected line as the joining reads and changes it.
struct JoinLine {
  host::db::ObjectId id;
  std::string layer;
  host::geom::Point3d start, end;
  bool changed = false;  // its ends were moved
  bool deleted = false;  // joined into an earlier line
};

// True when both ends of `other` lie on the infinite line of `base` (within the tolerance of
// the coordinates' size, and 1e-8 of the span of the four points): the test does not depend on
// which of the two comes first.
bool isCollinearPiece(const JoinLine& base, const JoinLine& other);

// Joins every later line that is collinear with an earlier one into it: the earlier line takes
// the farthest two of the four ends and the later one is marked deleted. With sameLayer only
// lines on one layer (exact names) are joined. Each line is tried only against the lines that
// can lie on its line (the collinear search), in their order, so the result is that of trying
// every pair. False, the lines half joined, when a stop was requested (Ctrl-C, SIGTERM).
bool joinCollinearLines(std::vector<JoinLine>& lines, bool sameLayer);

// The routines behind the commands: selection, joining, the drawing changed in one undo step.
void RunMultiJoint();
void RunMultiJointCenter();
void RunMultiJointLayer();
void RunArcToJoint();

}  // namespace qv::modify

// The handlers, exported under their local names.
extern "C" {
void MultiJoint();
void MultiJointCenter();
void MultiJointLayer();
void ArcToJoint();
}
