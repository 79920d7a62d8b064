// The spacing strings of a grid's sides ("1300*2,3600,2300"): checked against what a side can
// hold, expanded into the side's spacings, and the box that refuses a malformed one.
#pragma once

#include <array>
#include <string>

#include "host/geom/point.h"
#include "runtime/spacing_strings.h"

namespace qv::dim {

using SpacingTokenList = SpacingTokens;

// A side holds at most 121 grid lines, so 120 spacings.
inline constexpr int kMaxGridLines = 121;
inline constexpr int kMaxGridSpacings = kMaxGridLines - 1;

// Grid line j of a side: the spacing to line j + 1 and its ends (current UCS).
struct GridLineEntry {
  double spacing = 0;
  host::geom::Point3d outer;  // on the side's own edge, outside the grid
  host::geom::Point3d far;    // across the grid
  host::geom::Point3d stub;   // the end of the housing type's short line from `outer`
};

// One side: `count` spacings, so count + 1 grid lines.
struct GridSideTable {
  int count = 0;
  std::array<GridLineEntry, kMaxGridLines> entries{};
};

// True when `text` holds nothing but digits, points, repeat marks, commas and blanks, and no
// number of `tokens` is 0: "1e308", "nan" and "0*5" are no spacings.
bool isPlainSpacing(const std::string& text, const SpacingTokens& tokens);

// The tokens and total of a spacing string of digits only ("." separates like ","); 1 when well
// formed, 0 when not. Besides the grammar's errors, a repeat count below 1 ("500*0"), a string
// isPlainSpacing refuses and a string of more than 120 spacings are malformed.
int ParseGridSpacing(const std::string& text, double& total, SpacingTokenList& tokens);
// The side's spacings from a well-formed token list, in string order, never more than the table
// holds; `count` set to their number.
void ExpandGridSpacing(const SpacingTokenList& tokens, GridSideTable& side);
// The box "수식오류" that refuses a malformed string.
void ShowSpacingError();

}  // namespace qv::dim
