// The dimension makers: one dimension entity in model space on the current layer, carrying the
// drawing's current DIM variables as its own values, and the copy of one dimension's placement
// onto another.
#pragma once

#include <memory>

#include "host/db/dimension.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::dim {

using host::db::ObjectId;
using host::geom::Point3d;

// Each gives the new dimension's id, or the null id when it could not be appended (the entity
// is then dropped). Points are world points.
ObjectId MakeAlignedDim(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine);
ObjectId MakeRotatedDim(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine,
                        double rotation);
ObjectId MakeDiametricDim(const Point3d& chordPoint, const Point3d& farChordPoint,
                          double leaderLength);
ObjectId MakeRadialDim(const Point3d& center, const Point3d& chordPoint, double leaderLength);
ObjectId Make2LineAngularDim(const Point3d& arcPoint, const Point3d& line1Start,
                             const Point3d& line1End, const Point3d& line2Start,
                             const Point3d& line2End);
ObjectId Make3PointAngularDim(const Point3d& arcPoint, const Point3d& center, const Point3d& xLine1,
                              const Point3d& xLine2);
// Measured along the X axis when `useX` is 1, else along the Y axis (`useY`).
ObjectId MakeOrdinateDim(const Point3d& definingPoint, int useX, int useY, const Point3d& leaderEnd,
                         const Point3d& origin);

// The same two with the points and the rotation in the current UCS, as prompts give them: a
// chain worked out in the UCS is placed in the world.
ObjectId makeAlignedInUcs(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine);
ObjectId makeRotatedInUcs(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine,
                          double rotation);

// Appends the dimension to model space in the current dimension style, with the current DIM
// variables as its own values (DIMASZ, DIMBLK1, DIMBLK2, DIMTXT, DIMSCALE, DIMTMOVE, DIMDEC,
// DIMEXE, DIMEXO, DIMGAP, DIMSAH, DIMLUNIT, DIMTAD, DIMTIX, DIMCLRT, DIMCLRD, DIMCLRE, DIMTOFL
// always) and the text style DIMTXSTY names when the drawing has it; draws its picture. The
// null id when it could not be appended.
ObjectId ApplyDimVarsToEntity(std::unique_ptr<host::db::Dimension> dimension);

// Gives the dimension `target` the source's block position, style, text, horizontal and text
// rotation, normal, and its text position or, with `defaultTextPosition`, the computed one.
// A target that cannot be opened, or is no dimension, is left alone.
void CopyDimensionProperties(const host::db::Dimension& source, ObjectId target,
                             bool defaultTextPosition);

}  // namespace qv::dim
