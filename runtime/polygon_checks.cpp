/*
 * Tells which way a closed polygon turns, from its signed area with the corner turns as fallback,
 * and finds crossings by testing a segment against boundary edges in x and y.
 */
#include "runtime/polygon_checks.h"

#include "host/geom/intersect.h"
#include "runtime/turn_direction.h"

using host::geom::Point3d;

namespace {

host::geom::Point2d flat(const Point3d& p) {
  return {p.x, p.y};
}

// Segments a-b and c-d share a point, or a stretch.
bool segmentsMeet(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  const host::geom::Intersection2d hit = host::geom::intersect(
      host::geom::LineSeg2d{flat(a), flat(b)}, host::geom::LineSeg2d{flat(c), flat(d)});
  return hit.coincident || !hit.points.empty();
}

}  // namespace

int GetPolygonOrientation(const PolygonVertexList& v) {
  // The sign of the enclosed area; the corners' majority only for a polygon without area.
  const std::size_t n = v.size();
  double twiceArea = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point3d& p = v[i].p;
    const Point3d& q = v[(i + 1) % n].p;
    // Cross products taken relative to vertex 0 keep the numbers small far from the origin. For
    // (0,0), (1,0), (1,1) the sum is 1, so counter-clockwise.
    twiceArea += (p.x - v[0].p.x) * (q.y - v[0].p.y) - (q.x - v[0].p.x) * (p.y - v[0].p.y);
  }
  if (twiceArea > 0) return 1;
  if (twiceArea < 0) return 2;
  int left = 0, right = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int turn = TurnDirection(v[i].p, v[(i + 1) % n].p, v[(i + 2) % n].p);
    left += turn == 1;
    right += turn == 2;
  }
  // A tie, and an empty list too, gives 1.
  return right > left ? 2 : 1;
}

bool DiagonalCrossesBoundary(const PolygonVertexList& v, int a, int b) {
  const int n = static_cast<int>(v.size());
  if (n == 0 || b % n == a % n) return false;
  a %= n;
  b %= n;
  // Starting after b and skipping the edge into a leaves out the edges that share an endpoint.
  // With 5 vertices, a 0 and b 1, edges 2-3 and 3-4 are tested.
  for (int g = (b + 1) % n; g != a; g = (g + 1) % n) {
    const int next = (g + 1) % n;
    if (next == a) continue;
    if (segmentsMeet(v[a].p, v[b].p, v[g].p, v[next].p)) return true;
  }
  return false;
}

bool IsSimplePolygon(const PolygonVertexList& v) {
  const int n = static_cast<int>(v.size());
  // Up to three vertices there is no edge to test, so the result is true.
  for (int i = 0; i < n; ++i)
    if (DiagonalCrossesBoundary(v, i, (i + 1) % n)) return false;
  return true;
}
