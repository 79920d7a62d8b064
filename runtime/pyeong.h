// Square metres to pyeong, as each command converts them: the commands differ in the digits
// of the constant, and each keeps its own so that its printed figures stay as they were.
#pragma once

namespace qv {

// The area module: its list window, area table and the area in pyeong (Hanmet).
inline constexpr double kAreaListPyeongPerSquareMetre = 0.3025;
// The unit plan's room areas.
inline constexpr double kUnitPlanPyeongPerSquareMetre = 0.3024986387561256;
// The site area table.
inline constexpr double kSitePyeongPerSquareMetre = 0.302500605;

}  // namespace qv
