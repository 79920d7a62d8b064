// The lines a dimension tool works on: LINEs selected by a box square to the UCS or by a fence,
// narrowed by direction and by layer, their near ends ordered by distance from a picked point,
// and the base line a chain's extension lines start on. Points are in the current UCS.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

using host::db::ObjectId;
using host::geom::Point3d;

// Selected lines in the host's order; their number is the count the tools test.
using LineSelection = std::vector<ObjectId>;

// The LINEs touching the box with corners c1 and c2 (a box of no width included), or crossed by
// the fence c1-c2. False when nothing was selected.
bool selectLinesInBox(const Point3d& c1, const Point3d& c2, LineSelection& out);
bool selectLinesOnFence(const Point3d& c1, const Point3d& c2, LineSelection& out);

// A selected line read in the UCS, with its layer. False after the error message.
bool readSelectedLine(ObjectId id, Point3d& start, Point3d& end, std::string* layer = nullptr);

// Kind "H" keeps the lines whose direction rounds to 90 or 270 whole degrees, "V" those that
// round to 0, 180 or 360; any other kind keeps every line. False after an error message.
bool FilterLinesByDirection(LineSelection& lines, const std::string& kind);
// Lines on more than one layer: the layer pick dialog (161) offers their layers and the lines
// of the layers not picked leave. False to stop quietly (cancel, nothing picked) or after an
// error message.
bool FilterLinesByLayer(LineSelection& lines);
// Fills the module's point list with each line's end nearer `first` (the end point when both
// are as near), keyed by the distance from `first` to the foot of its perpendicular on the
// line, sorted by key. `a` becomes the direction from the far to the near end of the first
// line. False after an error message.
bool CollectLineEndPoints(const Point3d& first, const LineSelection& lines, double& a);
// Moves the list's points along the direction `a` so that all lie as near the dimension line
// (through `line`, square to `a`) as the nearest of them.
void AlignPointsToBase(double a, const Point3d& line);

}  // namespace qv::dim
