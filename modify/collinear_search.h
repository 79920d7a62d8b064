// The lines that may lie on one straight line with another, found without testing every pair.
// A line's place is its direction and its offset from the search's origin; each indexed line
// is kept as the box of the places of all lines it could lie on within the joining tolerance,
// so that the places near a line find every line that can join it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/geom/box_index.h"
#include "host/geom/point.h"
#include "modify/multi_joint.h"

namespace qv::modify {

// Where an unbounded line lies in the plane: its direction in [0, pi) and its signed distance
// from the search's origin along the normal (-sin, cos) of that direction.
struct LinePlace {
  double angle = 0;
  double offset = 0;
};

// The places within `angle` of the centre's direction and `offset` of its offset (a direction
// past pi turns the line round, which turns the offset's sign).
struct PlaceWindow {
  LinePlace centre;
  double angle = 0;
  double offset = 0;
  bool holds(const LinePlace& place) const;
};

class CollinearSearch {
 public:
  // Indexes the lines by their place. No end of one of them lies farther from the line of
  // another than the tolerance of the collinear test when the test passes.
  explicit CollinearSearch(const std::vector<JoinLine>& lines);

  // The place of the line through the two points (as seen from above: z plays no part).
  LinePlace placeOf(const host::geom::Point3d& start, const host::geom::Point3d& end) const;
  // The window a line being joined works in: wide enough that the pieces it takes in seldom
  // turn it out of it.
  PlaceWindow windowAround(const host::geom::Point3d& start, const host::geom::Point3d& end) const;
  // The indexes, in increasing order, of the lines that may pass the collinear test against
  // any line whose place the window holds; the others cannot.
  std::vector<std::uint32_t> linesMeeting(const PlaceWindow& window) const;

 private:
  void add(const JoinLine& line, std::uint32_t number);

  host::geom::Point2d origin_;
  double tolerance_ = 0;  // the largest tolerance of the collinear test, with room for rounding
  host::geom::BoxIndex index_;
};

}  // namespace qv::modify
