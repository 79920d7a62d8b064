// The wall hatch command's parts: the dialogs, the faces of the wall across the picked path
// and the bands between them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "detail/hatch/hatch_settings.h"
#include "host/geom/point.h"

namespace qv::detail {

namespace hatch {

using host::geom::Point3d;

// The slide of a type and kind: "QUAR4(walh01)" to "QUAR4(walh18)".
std::string wallTypeSlide(int type, HatchKind kind);

// The faces' distances to the left of the path (right faces negative): a single wall's left
// and right face; a double wall's outer left, inner left, outer right and inner right face.
// False when the margin text is invalid for the wall.
bool wallFaceOffsets(const WallHatchSettings& s, std::vector<double>& faces);

// The points of every face beside `p` for a path in direction `angle` (radians).
std::vector<Point3d> FacePoints(const Point3d& p, double angle, const std::vector<double>& faces);

// Where the face line a1-a2 meets the face line b1-b2, both taken without end; false for
// parallel lines.
bool faceCorner(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                Point3d& out);

// The bands between the faces from `start` to `end` points: one for a single wall, the left
// and the right leaf for a double wall; each four corners in drawing order.
using Band = std::array<Point3d, 4>;
std::vector<Band> wallBands(const std::vector<Point3d>& start, const std::vector<Point3d>& end);

}  // namespace hatch

}  // namespace qv::detail
