// Small helpers of the area, dimension and main modules: angle and rounding arithmetic, a
// segment intersection test, the angle at a corner, makers of lines, circles and texts in model
// space of the working drawing, and the append of an entity made by the caller.
#pragma once

#include <memory>
#include <string>

#include "host/base/status.h"
#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);
// floor(x * 10^n + 0.5) / 10^n and floor(x * 10^n) / 10^n.
double RoundToDecimals(double x, int places);
double TruncateToDecimals(double x, int places);

// Segments a-b and c-d: -1 when they do not meet; 1 when they meet inside c-d (away from both
// of its ends by at least 0.005), else 0.
int IntersectInsideSegment(const host::geom::Point3d& a, const host::geom::Point3d& b,
                           const host::geom::Point3d& c, const host::geom::Point3d& d);
// The angle at p2 between the directions to p1 and to p3, from 0 to pi, in the XY plane: pi for
// a straight continuation, 0 when p3 turns right back (or a point coincides with p2).
double TurnAngle(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                 const host::geom::Point3d& p3);

// Appended to model space of the working drawing on CLAYER with the colour, the normal the
// current UCS's Z axis.
host::ErrorStatus AddLineEntity(host::db::ObjectId& id, const host::geom::Point3d& start,
                                const host::geom::Point3d& end, int color);
host::ErrorStatus AddCircleEntity(host::db::ObjectId& id, const host::geom::Point3d& center,
                                  double radius, int color);
// A text in the current text style; the alignment point is in the current UCS.
host::ErrorStatus AddTextEntity(host::db::ObjectId& id, const std::string& text,
                                const host::geom::Point3d& alignment, double height,
                                double rotationDegrees, int horizontalMode, int verticalMode);

// Appends the entity as it stands to model space of the working drawing. On failure the entity
// is freed and the status given back for the caller to report.
host::ErrorStatus AppendEntityToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                           host::db::ObjectId& id);
host::ErrorStatus AppendToModelSpace(std::unique_ptr<host::db::Entity> entity);
