/*
 * Draws the line across a wall at an opening's edge, once it is known to be needed. makeJambLine
 * checks each end against its own face, then searches the drawing for a line that already covers
 * the same stretch. Both checks rest on measureAlong, which turns a point into a place along a
 * segment and a distance off it. Nothing is kept between calls.
 */
#include "openings/jamb_line.h"

#include <algorithm>
#include <cmath>

#include "host/base/ascii_case.h"
#include "host/db/line.h"
#include "rxEntityMakers.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

// Where P falls along S-E (S at 0, E at the length) and how far it lies off that line.
struct Along {
  double at = 0, off = 0, length = 0;
};
// The dot product gives the place along and the cross product the distance off: on (0,0) to
// (100,0), the point (30,4) gives 30 and 4. A segment of no length returns early, before the
// division.
Along measureAlong(const Point3d& s, const Point3d& e, const Point3d& p) {
  const double dx = e.x - s.x, dy = e.y - s.y, length = std::hypot(dx, dy);
  if (length <= 0) return {0, p.distanceTo(s), 0};
  const double px = p.x - s.x, py = p.y - s.y;
  return {(px * dx + py * dy) / length, std::abs(px * dy - py * dx) / length, length};
}

bool within(const Along& m, double tol) {
  return m.off <= tol && m.at >= -tol && m.at <= m.length + tol;
}

}  // namespace

bool onFaceSegment(const WallFaceRecord& face, const Point3d& p) {
  const Along m = measureAlong(face.start, face.end, p);
  const double tol = rxSearchToleranceAt({face.start, face.end, p});
  // Only the place along the face is tested; the distance off it plays no part.
  return m.at >= -tol && m.at <= m.length + tol;
}

bool lineLiesAlong(const Point3d& a, const Point3d& b, const std::string& layer) {
  const double tol = rxSearchToleranceAt({a, b});
  RxSelectionSet set;
  const Point3d low(std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, a.z);
  const Point3d high(std::max(a.x, b.x) + tol, std::max(a.y, b.y) + tol, a.z);
  if (set.SelectCrossing(low, high) != 0) return false;
  bool found = false;
  for (RxSelectionSetIterator it(set); !it.Done() && !found; it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    if (auto* line = dynamic_cast<host::db::Line*>(ent);
        line && host::sameIgnoringAsciiCase(ent->layer(), layer)) {
      const Point3d s = line->startPoint(), e = line->endPoint();
      // One line must reach both ends. Two lines that cover A-B only together do not count.
      found = within(measureAlong(s, e, a), tol) && within(measureAlong(s, e, b), tol);
    }
    rxCloseObject(ent);
  }
  return found;
}

void makeJambLine(const Point3d& a, const WallFaceRecord& fa, const Point3d& b,
                  const WallFaceRecord& fb, const std::string& layer) {
  if (!onFaceSegment(fa, a) || !onFaceSegment(fb, b) || lineLiesAlong(a, b, layer)) return;
  rxMakeLine(a, b, layer, 256);
}

}  // namespace qv::openings
