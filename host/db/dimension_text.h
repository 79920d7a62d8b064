// The measurement text of a dimension as the DIM variables format it: units (DIMLUNIT, with
// DIMUNIT's older numbering), decimals (DIMDEC, DIMADEC), rounding (DIMRND), the length factor
// (DIMLFAC), zero suppression (DIMZIN, DIMAZIN), the decimal separator (DIMDSEP) and the
// prefix and suffix (DIMPOST).
#pragma once

#include <string>

namespace host::db {

struct DimTextFormat {
  // DIMLUNIT: 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional,
  // 6 decimal with the desktop's digit grouping ("1,234.5").
  int unit = 2;
  int decimals = 4;       // DIMDEC
  double round = 0;       // DIMRND
  double factor = 1;      // DIMLFAC
  int zeros = 0;          // DIMZIN
  char separator = '.';   // DIMDSEP
  int fraction = 0;       // DIMFRAC: 0 horizontal, 1 diagonal, 2 not stacked
  std::string post;       // DIMPOST: "<>mm" puts the value at "<>", else a suffix
  int angleUnit = 0;      // DIMAUNIT: 0 degrees, 1 d/m/s, 2 grads, 3 radians
  int angleDecimals = 0;  // DIMADEC (-1: DIMDEC)
  int angleZeros = 0;     // DIMAZIN
};

// A length (before DIMLFAC) as the dimension shows it, DIMPOST applied.
std::string formatDimLength(double length, const DimTextFormat& f);
// An angle in radians as the dimension shows it.
std::string formatDimAngle(double radians, const DimTextFormat& f);
// The text a dimension shows: the measurement when `userText` is empty, nothing when it is
// " ", else the user's text with "<>" standing for the measurement.
std::string dimensionText(const std::string& measurement, const std::string& userText);

// DIMUNIT of the older hosts and the DIMLUNIT and DIMFRAC that replaced it: 4 and 6 are
// architectural, 5 and 7 fractional (stacked, then not), 8 the desktop's format.
void dimUnitToLunit(int dimunit, int& lunit, int& frac);
int lunitToDimUnit(int lunit, int frac);

}  // namespace host::db
