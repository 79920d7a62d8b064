// Distances and angles as text in the host's unit formats (LUNITS 1-5, AUNITS 0-4).
#pragma once

#include <string>
#include <string_view>

namespace host::editor {

// Linear units: 1 scientific, 2 decimal, 3 engineering (feet and decimal inches), 4
// architectural (feet and fractional inches), 5 fractional. Precision: decimals, or for 4
// and 5 the fraction's denominator as a power of two. One drawing unit is one inch in 3
// and 4.
std::string formatDistance(double value, int unit, int precision);
// Angular units: 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians, 4 surveyor's
// bearings. The angle is shown in [0, 360) degrees; precision counts decimals (for 1 and 4:
// 0 degrees, 1-2 minutes, 3-4 seconds, more: decimals of seconds).
std::string formatAngle(double radians, int unit, int precision);

// Reads a distance in the given unit. Decimal and scientific units read plain numbers;
// engineering and architectural also read feet and inches ("1'-6\"", "1'6-1/2", "6\"",
// "2'"); fractional reads "15 1/2" and "1/2". False for anything else.
bool parseDistance(std::string_view text, int unit, double& out);
// Reads an angle (radians, east counter-clockwise as written, ANGBASE not applied). A plain
// number is in the unit's measure (degrees for 0, 1 and 4); "30d15'10\"", "100g" and "1.2r"
// are read in any unit; surveyor's bearings ("N45d30'E", "S", ...) in unit 4.
bool parseAngle(std::string_view text, int unit, double& out);

}  // namespace host::editor
