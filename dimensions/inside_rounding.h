// The rounding of inside-measure dimensions: the wall-face points of a row of walls and the
// registered spaces between them become the chain's points, each space cut to whole hundreds
// by moving its ends inward and its odd millimetres shared out so that as many walls as
// possible show whole tens.
#pragma once

#include <vector>

#include "host/geom/point.h"

namespace qv::dim {

using host::geom::Point3d;

// A registered space: the points of the nearest face on each side, the feet of the pick on
// those faces, and the pick.
struct InsideSpace {
  Point3d p1, p2, f1, f2, pick;
};

// Two consecutive faces: the width between them, whether they bound a space, and the parts of
// the space's remainder given to the end at `a` (up) and at `b` (down).
struct InsideGap {
  Point3d a, b;
  double width = 0;
  int isSpace = 0;
  int up = 0, down = 0;
};

// The module's registered spaces and gaps, kept until the next run empties them.
std::vector<InsideSpace>& insideSpaces();
std::vector<InsideGap>& insideGaps();

// Each coordinate the same to two decimals.
bool IsSamePoint(const Point3d& p, const Point3d& q);
// The registered space bounded by p and q (either way round); null when none.
const InsideSpace* FindSpaceOfPair(const Point3d& p, const Point3d& q);
bool IsSpacePoint(const Point3d& p);
// Null past the end.
InsideGap* GetGapAt(int i);
// Whether the module's point list holds the point already.
bool IsPointListed(const Point3d& p);

// The remainder of `x` by the step `m` (the quotient truncated, or floored with
// `floorQuotient`), differences below the fourth decimal not counted.
double roundingRemainder(double x, double m, bool floorQuotient);

// The module's point list pruned to the outer faces and the faces of spaces, and the gaps
// between them with their shares balanced; `a` is the direction of the faces.
void BuildInsideGaps(double a);
// The module's point list refilled with the chain's points.
void PlaceInsideDimensionPoints(double a);

}  // namespace qv::dim
