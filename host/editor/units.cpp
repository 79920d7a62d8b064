// rtos, angtos, distof and angtof: distances and angles in the drawing's units.
#include "host/editor/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "host/base/blanks.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::editor {

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // A value that rounds to zero shows without its sign.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

int clampPrecision(int p) {
  return std::clamp(p, 0, 8);
}

// Whole feet and inches; inches rounded to `decimals`, carrying 12 into the feet.
void feetAndInches(double inches, int decimals, long long& feet, double& rest) {
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(inches * scale) / scale;
  feet = static_cast<long long>(std::floor(rounded / 12.0));
  rest = rounded - double(feet) * 12.0;
  if (rest < 0) rest = 0;
}

// n/d in lowest terms after rounding `v` to 1/2^precision: whole part, numerator, denominator.
void toFraction(double v, int precision, long long& whole, long long& num, long long& den) {
  den = 1LL << precision;
  long long n = std::llround(v * double(den));
  whole = n / den;
  num = n % den;
  if (num == 0) {
    den = 1;
    return;
  }
  long long g = std::gcd(num, den);
  num /= g;
  den /= g;
}

std::string fractionText(long long whole, long long num, long long den, bool keepZeroWhole) {
  std::string s;
  if (whole != 0 || num == 0 || keepZeroWhole) s = std::to_string(whole);
  if (num != 0) {
    if (!s.empty()) s += ' ';
    s += std::to_string(num) + "/" + std::to_string(den);
  }
  return s;
}

std::string dms(double degrees, int precision) {
  if (precision <= 0) {
    long long d = std::llround(degrees);
    return std::to_string(d) + "d";
  }
  if (precision <= 2) {
    long long minutes = std::llround(degrees * 60);
    return std::to_string(minutes / 60) + "d" + std::to_string(minutes % 60) + "'";
  }
  int secDecimals = precision <= 4 ? 0 : std::min(precision - 4, 8);
  double scale = std::pow(10.0, secDecimals);
  double totalSeconds = std::round(degrees * 3600 * scale) / scale;
  long long wholeSeconds = static_cast<long long>(std::floor(totalSeconds));
  double frac = totalSeconds - double(wholeSeconds);
  long long d = wholeSeconds / 3600, m = (wholeSeconds % 3600) / 60;
  double s = double(wholeSeconds % 60) + frac;
  return std::to_string(d) + "d" + std::to_string(m) + "'" + fixed(s, secDecimals) + "\"";
}

// Degrees in [0, 360) after rounding at the precision the unit shows.
double normalizedDegrees(double radians) {
  double deg = geom::toDegrees(geom::normalizeAngle(radians));
  return deg >= 360.0 ? 0.0 : deg;
}

std::string_view trim(std::string_view s) {
  return trimmedOf(s, kAsciiSpaces);
}

// Reads a decimal number ("-1.5", ".5", "2e3") at the start of `s`; the count of characters
// used, 0 when there is no number.
std::size_t scanNumber(std::string_view s, double& out, bool allowSign = true) {
  std::size_t i = 0;
  if (allowSign && i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
    ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
      ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  out = std::strtod(std::string(s.substr(0, i)).c_str(), nullptr);
  return i;
}

bool wholeNumber(std::string_view s, double& out) {
  s = trim(s);
  return !s.empty() && scanNumber(s, out) == s.size() && std::isfinite(out);
}

// "n/d" at the start of s (no sign).
std::size_t scanFraction(std::string_view s, double& out) {
  std::size_t i = 0;
  double num = 0, den = 0;
  std::size_t n = scanNumber(s, num, false);
  if (n == 0 || n >= s.size() || s[n] != '/') return 0;
  i = n + 1;
  std::size_t d = scanNumber(s.substr(i), den, false);
  if (d == 0 || den == 0) return 0;
  out = num / den;
  return i + d;
}

// Inches as "6", "6.5", "6 1/2", "6-1/2" or "1/2" (no sign); the characters used.
std::size_t scanInches(std::string_view s, double& out) {
  double frac = 0;
  if (std::size_t f = scanFraction(s, frac)) {
    out = frac;
    return f;
  }
  double whole = 0;
  std::size_t n = scanNumber(s, whole, false);
  if (n == 0) return 0;
  out = whole;
  if (n < s.size() && (s[n] == ' ' || s[n] == '-')) {
    if (std::size_t f = scanFraction(s.substr(n + 1), frac)) {
      out = whole + frac;
      return n + 1 + f;
    }
  }
  return n;
}

bool parseFeetInches(std::string_view s, double& out) {
  double sign = 1;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    if (s.front() == '-') sign = -1;
    s.remove_prefix(1);
  }
  double feet = 0, inches = 0;
  bool any = false;
  std::size_t apostrophe = s.find('\'');
  if (apostrophe != std::string_view::npos) {
    if (!wholeNumber(s.substr(0, apostrophe), feet) || feet < 0) return false;
    s.remove_prefix(apostrophe + 1);
    any = true;
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    s = trim(s);
  }
  if (!s.empty()) {
    bool quoted = s.back() == '"';
    if (quoted) s.remove_suffix(1);
    s = trim(s);
    if (s.empty()) return false;
    std::size_t n = scanInches(s, inches);
    if (n != s.size()) return false;
    any = true;
  }
  if (!any) return false;
  out = sign * (feet * 12 + inches);
  return true;
}

bool parseFractional(std::string_view s, double& out) {
  double sign = 1;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    if (s.front() == '-') sign = -1;
    s.remove_prefix(1);
  }
  double v = 0;
  if (s.empty() || scanInches(s, v) != s.size()) return false;
  out = sign * v;
  return true;
}

// "30d15'10.5\"" with minutes and seconds optional; degrees.
bool parseDms(std::string_view s, double& degrees) {
  double sign = 1;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    if (s.front() == '-') sign = -1;
    s.remove_prefix(1);
  }
  std::size_t d = s.find_first_of("dD");
  if (d == std::string_view::npos) return false;
  double deg = 0, min = 0, sec = 0;
  if (!wholeNumber(s.substr(0, d), deg) || deg < 0) return false;
  s.remove_prefix(d + 1);
  if (std::size_t m = s.find('\''); m != std::string_view::npos) {
    if (!wholeNumber(s.substr(0, m), min) || min < 0) return false;
    s.remove_prefix(m + 1);
  }
  if (!s.empty()) {
    if (s.back() == '"') s.remove_suffix(1);
    if (!wholeNumber(s, sec) || sec < 0) return false;
  }
  degrees = sign * (deg + min / 60 + sec / 3600);
  return true;
}

// "N45d30'E", "S 10 W", "N", "E": east counter-clockwise degrees.
bool parseBearing(std::string_view s, double& degrees) {
  if (s.size() == 1) {
    switch (std::toupper(static_cast<unsigned char>(s[0]))) {
      case 'E':
        degrees = 0;
        return true;
      case 'N':
        degrees = 90;
        return true;
      case 'W':
        degrees = 180;
        return true;
      case 'S':
        degrees = 270;
        return true;
      default:
        return false;
    }
  }
  if (s.size() < 3) return false;
  char ns = char(std::toupper(static_cast<unsigned char>(s.front())));
  char ew = char(std::toupper(static_cast<unsigned char>(s.back())));
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
  std::string_view mid = trim(s.substr(1, s.size() - 2));
  double a = 0;
  if (!parseDms(mid, a) && !wholeNumber(mid, a)) return false;
  if (a < 0 || a > 90) return false;
  if (ns == 'N')
    degrees = ew == 'E' ? 90 - a : 90 + a;
  else
    degrees = ew == 'E' ? 270 + a : 270 - a;
  return true;
}

std::string bearing(double degrees, int precision) {
  // Cardinal directions show as one letter.
  std::string exact = dms(degrees, precision);
  if (exact == dms(0, precision) || exact == dms(360, precision)) return "E";
  if (exact == dms(90, precision)) return "N";
  if (exact == dms(180, precision)) return "W";
  if (exact == dms(270, precision)) return "S";
  char ns, ew;
  double a;
  if (degrees < 90)
    ns = 'N', ew = 'E', a = 90 - degrees;
  else if (degrees < 180)
    ns = 'N', ew = 'W', a = degrees - 90;
  else if (degrees < 270)
    ns = 'S', ew = 'W', a = 270 - degrees;
  else
    ns = 'S', ew = 'E', a = degrees - 270;
  return std::string(1, ns) + " " + dms(a, precision) + " " + std::string(1, ew);
}

}  // namespace

std::string formatDistance(double value, int unit, int precision) {
  precision = clampPrecision(precision);
  char buf[64];
  switch (unit) {
    case 1:
      std::snprintf(buf, sizeof buf, "%.*E", precision, value);
      return buf;
    case 3:
    case 4: {
      bool negative = value < 0;
      double inches = std::fabs(value);
      std::string text;
      if (unit == 3) {
        long long feet;
        double rest;
        feetAndInches(inches, precision, feet, rest);
        text = std::to_string(feet) + "'-" + fixed(rest, precision) + "\"";
        negative = negative && (feet != 0 || fixed(rest, precision) != fixed(0, precision));
      } else {
        long long whole, num, den;
        toFraction(inches, precision, whole, num, den);
        long long feet = whole / 12;
        whole %= 12;
        text = std::to_string(feet) + "'-" + fractionText(whole, num, den, true) + "\"";
        negative = negative && (feet != 0 || whole != 0 || num != 0);
      }
      return negative ? "-" + text : text;
    }
    case 5: {
      long long whole, num, den;
      toFraction(std::fabs(value), precision, whole, num, den);
      std::string text = fractionText(whole, num, den, false);
      return value < 0 && (whole != 0 || num != 0) ? "-" + text : text;
    }
    default:
      return fixed(value, precision);
  }
}

std::string formatAngle(double radians, int unit, int precision) {
  precision = clampPrecision(precision);
  double deg = normalizedDegrees(radians);
  auto wrapped = [&](double full, double v, const char* suffix) {
    std::string s = fixed(v, precision);
    if (s == fixed(full, precision)) s = fixed(0, precision);
    return s + suffix;
  };
  switch (unit) {
    case 1: {
      std::string s = dms(deg, precision);
      return s.rfind("360d", 0) == 0 ? dms(0, precision) : s;
    }
    case 2:
      return wrapped(400, deg * 400 / 360, "g");
    case 3:
      return wrapped(geom::kTwoPi, geom::toRadians(deg), "r");
    case 4:
      return bearing(deg, precision);
    default:
      return wrapped(360, deg, "");
  }
}

namespace {

bool readDistance(std::string_view s, int unit, double& out) {
  switch (unit) {
    case 3:
    case 4:
      return wholeNumber(s, out) || parseFeetInches(s, out);
    case 5:
      return wholeNumber(s, out) || parseFractional(s, out);
    default:
      return wholeNumber(s, out);
  }
}

// What `read` makes of the text without its blanks, stored only when it is a finite number.
bool readFinite(std::string_view text, int unit, double& out,
                bool (*read)(std::string_view, int, double&)) {
  std::string_view s = trim(text);
  double v = 0;
  if (s.empty() || !read(s, unit, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

bool parseDistance(std::string_view text, int unit, double& out) {
  // Feet past the range of numbers in inches are no distance either.
  return readFinite(text, unit, out, readDistance);
}

namespace {

// The angle in radians of a typed text, before its range is checked.
bool readAngle(std::string_view s, int unit, double& out) {
  double v = 0;
  if (wholeNumber(s, v)) {
    switch (unit) {
      case 2:
        out = v * geom::kPi / 200;
        return true;
      case 3:
        out = v;
        return true;
      default:
        out = geom::toRadians(v);
        return true;
    }
  }
  char last = char(std::tolower(static_cast<unsigned char>(s.back())));
  if ((last == 'g' || last == 'r') && wholeNumber(s.substr(0, s.size() - 1), v)) {
    out = last == 'g' ? v * geom::kPi / 200 : v;
    return true;
  }
  if (unit == 4 && parseBearing(s, v)) {
    out = geom::toRadians(v);
    return true;
  }
  if (parseDms(s, v)) {
    out = geom::toRadians(v);
    return true;
  }
  return false;
}

}  // namespace

bool parseAngle(std::string_view text, int unit, double& out) {
  // Degrees or grads past the range of numbers in radians are no angle either.
  return readFinite(text, unit, out, readAngle);
}

namespace {

Document* currentDoc() {
  return Session::exists() ? Session::current().currentDocument() : nullptr;
}

int currentShort(const char* name, int fallback) {
  if (!Session::exists()) return fallback;
  return Session::current().sysvars().getShort(currentDoc(), name, fallback);
}

}  // namespace

std::string rtos(double value, int unit, int precision) {
  if (unit < 0) unit = currentShort("LUNITS", 2);
  if (precision < 0) precision = currentShort("LUPREC", 4);
  return formatDistance(value, unit, precision);
}

std::string angtos(double radians, int unit, int precision) {
  if (unit < 0) unit = currentShort("AUNITS", 0);
  if (precision < 0) precision = currentShort("AUPREC", 0);
  return formatAngle(radians, unit, precision);
}

bool distof(std::string_view text, int unit, double& out) {
  if (unit < 0) unit = currentShort("LUNITS", 2);
  return parseDistance(text, unit, out);
}

bool angtof(std::string_view text, int unit, double& out) {
  if (unit < 0) unit = currentShort("AUNITS", 0);
  return parseAngle(text, unit, out);
}

}  // namespace host::editor
