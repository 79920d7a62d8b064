/*
 * Turns measured lengths and angles into the text a dimension shows, and converts between two
 * numberings of the length units. A length is scaled and rounded first, then written in its unit
 * as a decimal, scientific, fractional or feet-and-inches number, and last joined with its prefix
 * or suffix. An angle takes a shorter path without scaling or affixes. The user's own text is
 * merged with the finished measurement in a separate step. The functions keep no state, and the
 * sign of a measurement is dropped before formatting.
 */
#include "host/db/dimension_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/geom/angle.h"

namespace host::db {

namespace {

// The buffer holds even the largest double, which has 309 digits before the point, with the at
// most 8 decimals allowed here.
std::string fixed(double v, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), v);
  return buf;
}

// Zero suppression of a decimal number text: 4 drops the leading zero, 8 the trailing ones.
std::string suppressZeros(std::string s, int zeros) {
  std::size_t point = s.find('.');
  // Trailing zeros go only when there is a point, so "100" stays whole while "3.000" becomes "3".
  // This runs before the leading zero is dropped, so with both flags "0.000" ends as "0".
  if ((zeros & 8) && point != std::string::npos) {
    while (s.back() == '0')
      s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if ((zeros & 4) && s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  if ((zeros & 4) && s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
  return s;
}

// "1234567.5" -> "1,234,567.5".
std::string grouped(const std::string& s) {
  std::size_t start = s[0] == '-' ? 1 : 0;
  std::size_t end = s.find('.');
  if (end == std::string::npos) end = s.size();
  std::string out = s.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    out += s[i];
    std::size_t left = end - i - 1;
    // `left` counts the whole digits still to come: in "1234567.5" commas follow the 1 (6 left)
    // and the 4 (3 left).
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + s.substr(end);
}

// "3/8" of a fraction of the given denominator; empty when it rounds away.
std::string fractionText(double part, int denominator, int& carry) {
  long n = std::lround(part * denominator);
  carry = 0;
  // A part that rounds up to a full unit is handed back as a carry: 0.99 in eighths is 7.92,
  // rounded to 8.
  if (n >= denominator) {
    carry = 1;
    return {};
  }
  if (n <= 0) return {};
  long d = denominator;
  while (n % 2 == 0 && d > 1) {
    n /= 2;
    d /= 2;
  }
  return std::to_string(n) + "/" + std::to_string(d);
}

std::string wholeAndFraction(double v, int decimals, int frac) {
  // The decimals are a power of two here: 3 means eighths, so 2.375 gives "2 3/8", or "2-3/8" when
  // `frac` is 2.
  int denominator = 1 << std::clamp(decimals, 0, 8);
  double whole = std::floor(v);
  int carry = 0;
  std::string f = fractionText(v - whole, denominator, carry);
  long w = long(whole) + carry;
  if (f.empty()) return std::to_string(w);
  if (w == 0) return f;
  return std::to_string(w) + (frac == 2 ? "-" : " ") + f;
}

std::string feetAndInches(double v, const DimTextFormat& f, bool architectural) {
  long feet = long(std::floor(v / 12));
  double inches = v - feet * 12.0;
  std::string inchText = architectural ? wholeAndFraction(inches, f.decimals, f.fraction)
                                       : suppressZeros(fixed(inches, f.decimals), f.zeros & 12);
  // Fractions can round up to a full foot: 23.99 in eighths is 1 foot and 12 inches, which becomes
  // 2 feet and 0.
  if (inchText == "12") {
    ++feet;
    inchText = "0";
  }
  int z = f.zeros & 3;
  // The low two bits choose which zeros stay: 0 neither, 1 both, 2 feet only, 3 inches only. Six
  // inches read 0'-6" with 1 and 6" with 0. When nothing else is left, zero inches are still
  // written.
  bool zeroFeet = z == 1 || z == 2, zeroInches = z == 1 || z == 3;
  bool inchesZero = inchText == "0" || std::strtod(inchText.c_str(), nullptr) == 0;
  std::string out;
  if (feet != 0 || zeroFeet) out = std::to_string(feet) + "'";
  if (!inchesZero || zeroInches || out.empty()) {
    if (!out.empty()) out += "-";
    out += inchText + "\"";
  }
  return out;
}

std::string withPost(const std::string& value, const std::string& post) {
  if (post.empty()) return value;
  std::string out = post;
  // A post of "<> mm" turns 5 into "5 mm"; one without the marker is simply appended.
  if (std::size_t at = out.find("<>"); at != std::string::npos) return out.replace(at, 2, value);
  return value + post;
}

}  // namespace

std::string formatDimLength(double length, const DimTextFormat& f) {
  double v = std::abs(length) * std::abs(f.factor == 0 ? 1 : f.factor);
  // Rounding follows the factor: 2.6 with factor 2 and step 0.5 is 5.2, rounded to 5.
  if (f.round > 0) v = f.round * std::round(v / f.round);
  std::string s;
  switch (f.unit) {
    case 1: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*E", std::clamp(f.decimals, 0, 8), v);
      s = buf;
      break;
    }
    case 3:
      s = feetAndInches(v, f, false);
      break;
    case 4:
      s = feetAndInches(v, f, true);
      break;
    case 5:
      s = wholeAndFraction(v, f.decimals, f.fraction);
      break;
    case 6:
      s = grouped(suppressZeros(fixed(v, f.decimals), f.zeros));
      break;
    default:
      s = suppressZeros(fixed(v, f.decimals), f.zeros);
      // Replaced only after zero suppression, which looks for a point, and before the post is
      // added, whose own points stay.
      if (f.separator != '.' && f.separator != 0)
        std::replace(s.begin(), s.end(), '.', f.separator);
      break;
  }
  return withPost(s, f.post);
}

std::string formatDimAngle(double radians, const DimTextFormat& f) {
  int decimals = f.angleDecimals < 0 ? f.decimals : f.angleDecimals;
  // DIMAZIN: 1 drops leading zeros, 2 trailing ones.
  int zeros = ((f.angleZeros & 1) ? 4 : 0) | ((f.angleZeros & 2) ? 8 : 0);
  double a = std::abs(radians);
  switch (f.angleUnit) {
    case 1: {
      double deg = geom::toDegrees(a);
      long d = long(std::floor(deg));
      double minutes = (deg - d) * 60;
      long m = long(std::floor(minutes));
      long sec = std::lround((minutes - m) * 60);
      // Seconds carry before minutes, since they may raise these to 60: 29.99999 degrees ends as
      // 30, not as 29 with 60 minutes.
      if (sec == 60) sec = 0, ++m;
      if (m == 60) m = 0, ++d;
      std::string out = std::to_string(d) + "%%d";
      if (decimals >= 2 || m || sec) out += std::to_string(m) + "'";
      if (decimals >= 4 || sec) out += std::to_string(sec) + "\"";
      return out;
    }
    case 2:
      return suppressZeros(fixed(a * 200 / geom::kPi, decimals), zeros) + "g";
    case 3:
      return suppressZeros(fixed(a, decimals), zeros) + "r";
    default:
      return suppressZeros(fixed(geom::toDegrees(a), decimals), zeros) + "%%d";
  }
}

// Empty user text gives the measurement and a single space gives no text at all. Otherwise the
// first "<>" is filled in, and text without it stands in place of the measurement.
std::string dimensionText(const std::string& measurement, const std::string& userText) {
  if (userText.empty()) return measurement;
  if (userText == " ") return "";
  std::string out = userText;
  if (std::size_t at = out.find("<>"); at != std::string::npos) out.replace(at, 2, measurement);
  return out;
}

// Units 6 and 7 are split into a unit and fraction style 2, and lunitToDimUnit joins them again: 6
// becomes 4 with 2 and returns as 6. Other values are held to 1 to 5, so 0 gives 1.
void dimUnitToLunit(int dimunit, int& lunit, int& frac) {
  frac = 0;
  switch (dimunit) {
    case 6:
      lunit = 4;
      frac = 2;
      return;
    case 7:
      lunit = 5;
      frac = 2;
      return;
    case 8:
      lunit = 6;
      return;
    default:
      lunit = std::clamp(dimunit, 1, 5);
  }
}

int lunitToDimUnit(int lunit, int frac) {
  switch (lunit) {
    case 4:
      return frac == 2 ? 6 : 4;
    case 5:
      return frac == 2 ? 7 : 5;
    case 6:
      return 8;
    default:
      return std::clamp(lunit, 1, 3);
  }
}

}  // namespace host::db
