// Reading points typed as coordinates.
#include "host/editor/point_syntax.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "host/base/blanks.h"
#include "host/editor/units.h"
#include "host/geom/finite.h"

namespace host::editor {

namespace {

std::string_view trim(std::string_view s) {
  return trimmedOf(s, kAsciiSpaces);
}

// Falls back to decimal (unit 2) when the configured unit cannot read the text.
bool coordinate(std::string_view s, int unit, double& out) {
  return parseDistance(s, unit, out) || (unit != 2 && parseDistance(s, 2, out));
}

// Empty parts are kept, so "1,,2" gives three and the caller's count check sees each separator.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    parts.push_back(trim(s.substr(start, at == std::string_view::npos ? at : at - start)));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// With a base of 90 degrees, a clockwise 30 becomes 60.
double directionOfUserAngle(double userAngle, double angleBase, bool clockwise) {
  return angleBase + (clockwise ? -userAngle : userAngle);
}

// On false, out may already hold a non-finite point, so callers must check the result first.
bool parsePoint(std::string_view text, const PointInputContext& context, geom::Point3d& out) {
  std::string_view s = trim(text);
  bool relative = false;
  if (!s.empty() && s.front() == '@') {
    relative = true;
    s = trim(s.substr(1));
    if (s.empty()) {
      out = context.lastPoint;
      return true;
    }
  } else if (!s.empty() && (s.front() == '#' || s.front() == '*')) {
    s = trim(s.substr(1));
  }
  if (s.empty()) return false;

  // For the polar form, Z comes from the last point when relative, else from the elevation.
  geom::Point3d origin = relative ? context.lastPoint : geom::Point3d(0, 0, context.elevation);
  if (s.find('<') != std::string_view::npos) {
    auto parts = split(s, '<');
    double dist = 0, angle = 0;
    // Exactly one "<" is allowed; absolute "5<90" in degrees with base 0 gives (0,5).
    if (parts.size() != 2 || !coordinate(parts[0], context.linearUnit, dist) ||
        !parseAngle(parts[1], context.angularUnit, angle))
      return false;
    double dir = directionOfUserAngle(angle, context.angleBase, context.clockwise);
    out = origin + geom::Vector3d(dist * std::cos(dir), dist * std::sin(dir), 0);
    return geom::isFinite(out);
  }
  auto parts = split(s, ',');
  if (parts.size() != 2 && parts.size() != 3) return false;
  // A missing third value stays 0, so a relative step keeps Z: "@4,5" from (1,2,3) gives (5,7,3).
  double v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!coordinate(parts[i], context.linearUnit, v[i])) return false;
  if (relative) {
    out = origin + geom::Vector3d(v[0], v[1], v[2]);
  } else {
    out = geom::Point3d(v[0], v[1], parts.size() == 3 ? v[2] : context.elevation);
  }
  // A coordinate out of range ("1e999") or a relative step past it gives no point.
  return geom::isFinite(out);
}

}  // namespace host::editor
