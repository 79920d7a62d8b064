// The faces of a hatched wall across its path, their corners at a turn and the bands between
// them.
#include <strings.h>
#include <cmath>
#include <cstdlib>

#include "detail/hatch/hatch.h"
#include "detail/hatch/wall_hatch.h"

namespace qv::detail {

namespace hatch {

// Slide numbers run in blocks of six per hatch kind: type 2 with kind value 1 gives 2 + 1 + 6 = 9,
// so "QUAR4(walh09)".
std::string wallTypeSlide(int type, HatchKind kind) {
  char name[32];
  std::snprintf(name, sizeof name, "QUAR4(walh%02d)", type + 1 + 6 * static_cast<int>(kind));
  return name;
}

// Offsets are signed distances from the path, positive to its left as FacePoints applies them.
// Each leaf is a pair, outer face first for a centred wall: total 300, left 100, right 90 gives
// 150, 50, -150, -60. On false, faces is left untouched.
bool wallFaceOffsets(const WallHatchSettings& s, std::vector<double>& faces) {
  const double w = s.total, l = s.left, r = s.right;
  const char* m = s.margin.c_str();
  const bool center = strcasecmp(m, "Center") == 0;
  const bool left = strcasecmp(m, "Left") == 0, right = strcasecmp(m, "Right") == 0;
  if (!s.doubleWall) {
    if (center) {
      faces = {w / 2, -w / 2};
      return true;
    }
    // atof gives 0 for text that does not start with a number, so such a margin is refused just
    // like a typed 0.
    const double margin = std::atof(m);
    if (left || right || margin == 0) return false;
    faces = {margin, -(w - margin)};
    return true;
  }
  if (center) {
    faces = {w / 2, w / 2 - l, -w / 2, -(w / 2 - r)};
  } else if (left) {
    // The path runs along the middle of the left leaf: 300, 100 and 90 give 50, -50, -250, -160.
    faces = {l / 2, -l / 2, -(w - l / 2), -(w - l / 2 - r)};
  } else if (right) {
    faces = {w - r / 2, w - r / 2 - l, -r / 2, r / 2};
  } else {
    const double margin = std::atof(m);
    if (margin == 0) return false;
    faces = {margin, margin - l, -(w - margin), -(w - margin - r)};
  }
  return true;
}

// The normal is the path direction turned a quarter left; at angle 0 it is (0, 1), so an offset of
// 50 adds 50 to y.
std::vector<Point3d> FacePoints(const Point3d& p, double angle, const std::vector<double>& faces) {
  const double nx = -std::sin(angle), ny = std::cos(angle);
  std::vector<Point3d> out;
  for (double f : faces)
    out.emplace_back(p.x + f * nx, p.y + f * ny, p.z);
  return out;
}

// Solves for the meeting point of the two unbounded lines in plan, so it may lie beyond either
// segment. The z comes from a1, and out is set only on success.
bool faceCorner(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                Point3d& out) {
  const double dax = a2.x - a1.x, day = a2.y - a1.y;
  const double dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double cross = dax * dby - day * dbx;
  const double scale = std::hypot(dax, day) * std::hypot(dbx, dby);
  // Dividing cross by scale would give the sine of the angle between the lines, so the parallel
  // test does not depend on their lengths.
  if (scale == 0 || std::abs(cross) <= 1e-12 * scale) return false;
  const double t = ((b1.x - a1.x) * dby - (b1.y - a1.y) * dbx) / cross;
  out = Point3d(a1.x + t * dax, a1.y + t * day, a1.z);
  return true;
}

// Each band's corners go round its outline, which is why the end faces are listed in reverse. Both
// lists need the same size, and a size other than 2 is read as four faces.
std::vector<Band> wallBands(const std::vector<Point3d>& start, const std::vector<Point3d>& end) {
  if (start.size() == 2) return {{start[0], end[0], end[1], start[1]}};
  return {{start[0], end[0], end[1], start[1]}, {end[2], start[2], start[3], end[3]}};
}

}  // namespace hatch

}  // namespace qv::detail
