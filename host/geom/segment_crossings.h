// Where line segments cross: the one test two segments meet by, and all the crossings of a set
// of segments found through a box index, the same as testing every pair would find.
#pragma once

#include <cstdint>
#include <vector>

#include "host/geom/extents.h"
#include "host/geom/line.h"

namespace host::geom {

// The share of a segment's length by which a crossing may lie past either end of it.
inline constexpr double kCrossingSlack = 1e-10;

// The box a segment's crossings lie in: its own, widened by kCrossingSlack of its length.
Extents2d crossingBox(const LineSeg2d& segment);

// Whether two segments cross, and where: neither has zero length, they are not parallel (the
// sine between them above 1e-12), the crossing lies within each, give or take kCrossingSlack
// of its length, and their crossing boxes meet (touching counts), so that an index of those
// boxes finds every pair the test takes. `along` is the crossing's place on `a` (0 at its
// start, 1 at its end).
bool segmentsCross(const LineSeg2d& a, const LineSeg2d& b, Point2d& at, double* along = nullptr);

struct SegmentCrossing {
  std::uint32_t first, second;  // first < second: their numbers in the list
  Point2d at;
  double along;  // the place on the first, as segmentsCross gives it
};

// Every pair i < j of the segments that cross by segmentsCross, i ascending then j ascending,
// found through an index of their crossing boxes: the answer of the test on every pair, in the
// time of the pairs whose boxes meet. Three segments through one point give three crossings.
std::vector<SegmentCrossing> segmentCrossings(const std::vector<LineSeg2d>& segments);

}  // namespace host::geom
