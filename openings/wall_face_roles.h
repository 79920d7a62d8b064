// What the door's and window's cuts at a pick do with each wall face met across the wall,
// by the number of faces (nearest the pick first) and whether the nearest is a finish.
#pragma once

#include <optional>
#include <vector>

namespace qv::openings {

// Two faces closed to each other across both jambs of the opening.
struct FacePair {
  int first = 0, second = 0;
};

// In the order the cut treats them: the finish faces, then the wall's outer pair, then the
// inner pair of a two-leaf wall (closed with its end caps).
struct WallFaceRoles {
  std::vector<int> finishes;
  std::optional<FacePair> wall;
  std::optional<FacePair> inner;
};

// Two to six faces; nothing for other counts.
WallFaceRoles wallFaceRoles(int count, bool finishFirst);

}  // namespace qv::openings
