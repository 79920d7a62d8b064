// The wall faces the door and window find at a pick: the lines on a wall face layer at the pick
// itself, and those that a line across the wall meets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::openings {

// The finish (C12), wall (C02) and inner wall (C05) layers, each made current in turn as its
// name is looked up ("" for a code the table lacks).
std::vector<std::string> wallFaceLayers();

// Calls `take` with the ends of every LINE on a wall face layer in the pick's box, widened by
// the tolerance at the pick's coordinates' size so that a point typed or computed on an oblique
// face still meets it. False, the layers left alone, when the box meets nothing.
bool forEachWallFaceAtPick(const host::geom::Point3d& pick,
                           const std::function<void(const host::geom::Point3d& start,
                                                    const host::geom::Point3d& end)>& take);

// Calls `take` with each LINE on one of `layers` that the crossing selection of q1-q2 finds and
// the point where its infinite line meets that of q1-q2, while `take` answers that there is
// room for more.
void forEachWallFaceAcross(
    const host::geom::Point3d& q1, const host::geom::Point3d& q2,
    const std::vector<std::string>& layers,
    const std::function<bool(host::db::ObjectId id, const host::geom::Point3d& start,
                             const host::geom::Point3d& end, const host::geom::Point3d& cross)>&
        take);

// Where the infinite lines a1-a2 and b1-b2 meet in plan, at a1's height; false for lines
// without length or parallel within the tolerance at the coordinates' size (a2 no farther than
// that from the parallel to b1-b2 through a1).
bool crossOfInfiniteLines(const host::geom::Point3d& a1, const host::geom::Point3d& a2,
                          const host::geom::Point3d& b1, const host::geom::Point3d& b2,
                          host::geom::Point3d& out);

}  // namespace qv::openings
