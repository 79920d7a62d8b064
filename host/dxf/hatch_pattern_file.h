// Hatch pattern files (.pat): "*NAME, description" headers, each followed by its line families
// "angle, x-origin, y-origin, delta-x, delta-y [, dash, ...]", and the line families a hatch
// files for a pattern at a scale and an angle.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/hatch.h"

namespace host::dxf {

// One line family as the file gives it: degrees, the origin, the shift to the next line
// (along the line, then across it) and the dashes (negative: a gap, 0: a dot).
struct PatternFamily {
  double angle = 0;
  double x = 0, y = 0;
  double shift = 0, spacing = 0;
  std::vector<double> dashes;
};

struct HatchPattern {
  std::string name;  // upper case
  std::string description;
  std::vector<PatternFamily> families;
};

// Reads every pattern of the text; lines that are not numbers, numbers that are not finite and
// families without a spacing are skipped, and a file cannot make more than a bounded number of
// families or dashes.
std::vector<HatchPattern> parsePatternFile(std::string_view text);
std::vector<HatchPattern> readPatternFile(const std::filesystem::path& path);

// A pattern by name (any case) from the host's pattern file "acad.pat" in the support folder.
std::optional<HatchPattern> findHatchPattern(std::string_view name);
// The names of the host's pattern file, in file order.
std::vector<std::string> hatchPatternNames();

// The families a hatch files: the pattern turned by `angle` (radians) and scaled by `scale`.
std::vector<db::HatchPatternLine> patternLines(const HatchPattern& pattern, double scale,
                                               double angle);
// The user-defined pattern: lines at `angle` (radians) `spacing` apart, crossed at right angles
// when `crossed`.
std::vector<db::HatchPatternLine> userDefinedLines(double angle, double spacing, bool crossed);

}  // namespace host::dxf
