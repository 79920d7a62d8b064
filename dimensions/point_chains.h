// Point dimension chains: a start point, a second point and the dimension line's place, then
// one more dimension on the same line for each further point, and an overall dimension one
// step further out. Base-line mode starts every extension line on the line through the point
// nearest the dimension line; fixed-distance mode puts the line at a set distance. Level and
// upright are those of the current UCS.
#pragma once

#include <string>

#include "dimensions/dimension_settings.h"

namespace qv::dim {

// The launcher's options a chain reads.
struct ChainOptions {
  bool baseLine = false;
  bool fixedDistance = false;
  double distance = 0;
};

// The kind prompt with `remembered` as its default ("A" for any text but "H" and "V", which is
// stored back); a normal answer (any text with `anyText`) replaces it. The prompt's status.
int askDimKind(std::string& remembered, bool anyText);

// Mode 0: asks "H", "V" or "A" (the last answer is the default, "A" at first), then the chain.
void DrawPointDimension(const ChainOptions& options);
// The chain of one kind: "H" horizontal, "V" vertical, "A" aligned with the points.
void DrawPointDimChain(std::string kind, const ChainOptions& options);

// Modes 0 to 3 of the dispatcher: the kind asked, or the chain of kind "A", "H", "V", with the
// launcher's base-line and fixed-distance options.
void drawPointChain(int mode, const DimSettings& s);

}  // namespace qv::dim
