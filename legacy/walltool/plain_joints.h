// Where consecutive segments meet: the joint point of every line position, joint style 1 (each
// line mitred at its joint point), the join by the chosen style, and the two closings of a run
// back to its first point.
#pragma once

#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// Every `JointPoint[k]` from the lines of position k on segments A and B taken unbounded;
// unset where a line lacks a point or the two are parallel. Leaves OSMODE 0 and PICKBOX 4.
void ComputeJointPoints();
// Segment A and segment B laid out afresh in the four slots.
void layOutSegments(const Point3d& aFrom, const Point3d& aTo, const Point3d& bFrom,
                    const Point3d& bTo);
// Segment A from a to b, segment B from b to c.
void layOutCorner(const Point3d& a, const Point3d& b, const Point3d& c);
// True when at least one joint point is set.
bool anyJointPointSet();

// Joint style 1 on one list: the start (end code 1 or 200) or end (2 or 100) of each line of a
// position present in the current wall type moved to its joint point.
void JoinAtCorners(const SegLines& list, int endCode);

// The joint points of segments A and B, then, when any is set, the lines before the corner
// joined at their ends and those after it at their starts by the current joint style. True
// when a joint point was set.
bool joinSegments(const SegLines& before, const SegLines& after);

// Closes a run of two segments or more back to `RunStart`: the corners mitred and one closing
// line per position pair of the first and last segments.
void CloseRunPlain();
// Closes a run with a closing segment of its own, joined at both ends by the current style.
void CloseRunJoined();

// Reads and writes a line's affected end: its start for end code 1 or 200, its end otherwise.
Point3d lineEnd(const LineNode& node, int endCode);
void setLineEnd(LineNode& node, int endCode, const Point3d& p);
// Writes the node's data back to its entity; false when the host refused it.
bool writeBack(const LineNode& node);

}  // namespace qv::legacy
