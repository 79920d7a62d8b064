// Edit helpers of lines and arcs: new points, a new arc through three points, and breaking a
// line into two or three pieces that keep its layer and colour.
#pragma once

#include "host/db/arc.h"
#include "host/db/line.h"
#include "rxDatabase.h"

// Sets both points and closes the line; eOutOfMemory when the line of the id cannot be opened.
host::ErrorStatus rxSetLinePoints(host::db::ObjectId id, const host::geom::Point3d& start,
                                  const host::geom::Point3d& end);
host::ErrorStatus rxSetOpenLinePoints(host::db::Line* line, const host::geom::Point3d& start,
                                      const host::geom::Point3d& end);
// Reshapes the arc through three points and closes it; eOutOfMemory when the arc of the id
// cannot be opened, eDegenerateGeometry (arc unchanged) for collinear points.
host::ErrorStatus rxSetArc3P(host::db::ObjectId id, const host::geom::Point3d& first,
                             const host::geom::Point3d& second, const host::geom::Point3d& third);
host::ErrorStatus rxSetOpenArc3P(host::db::Arc* arc, const host::geom::Point3d& first,
                                 const host::geom::Point3d& second,
                                 const host::geom::Point3d& third);
// Replaces the line by its two outer pieces: start to the nearer cut point and the other cut
// point to the end (model space). A cut point off the line leaves the line whole and gives
// eInvalidInput. The open form closes the line.
host::ErrorStatus rxBreakLine(host::db::ObjectId id, const host::geom::Point3d& cut1,
                              const host::geom::Point3d& cut2, host::db::ObjectId& piece1,
                              host::db::ObjectId& piece2);
host::ErrorStatus rxBreakOpenLine(host::db::Line* line, const host::geom::Point3d& cut1,
                                  const host::geom::Point3d& cut2, host::db::ObjectId& piece1,
                                  host::db::ObjectId& piece2);
// Replaces the line by three pieces cut at a, b, c, d (a and d must lie on the line): start
// to a, b to c and d to end, or start to d, c to b and a to end when a is farther from the
// start than d.
host::ErrorStatus rxSplitLine3(host::db::ObjectId id, const host::geom::Point3d& a,
                               const host::geom::Point3d& b, const host::geom::Point3d& c,
                               const host::geom::Point3d& d, host::db::ObjectId& piece1,
                               host::db::ObjectId& piece2, host::db::ObjectId& piece3);
host::ErrorStatus rxSplitOpenLine3(host::db::Line* line, const host::geom::Point3d& a,
                                   const host::geom::Point3d& b, const host::geom::Point3d& c,
                                   const host::geom::Point3d& d, host::db::ObjectId& piece1,
                                   host::db::ObjectId& piece2, host::db::ObjectId& piece3);
