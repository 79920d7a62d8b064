#include "plan/site_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/geom/intersect.h"
#include "plan/site_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"
#include "rxHostCalls.h"

using host::geom::Point3d;

namespace {

constexpr double kSiteTol = 0.0001;

host::geom::Point2d siteFlat(const Point3d& p) {
  return {p.x, p.y};
}

// Segments a-b and c-d share a point, or a stretch.
bool siteSegmentsMeet(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::LineSeg2d{siteFlat(a), siteFlat(b)},
                            host::geom::LineSeg2d{siteFlat(c), siteFlat(d)});
  return hit.coincident || !hit.points.empty();
}

Point3d siteToward(const Point3d& from, const Point3d& to, double distance) {
  Point3d out;
  rxPolar(from, rxAngle(from, to), distance, out);
  return out;
}

Point3d siteAt(const Point3d& from, double angle, double distance) {
  Point3d out;
  rxPolar(from, angle, distance, out);
  return out;
}

double siteDistance2d(const Point3d& a, const Point3d& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The next live vertex after i (i itself when it is the only one).
int nextLive(const SiteVertexList& v, int i) {
  const int n = static_cast<int>(v.size());
  for (int k = 1; k <= n; ++k) {
    const int j = (i + k) % n;
    if (v[j].live) return j;
  }
  return i;
}

// The height from the apex Y onto the base X-Z with its right-angle mark, and the number in a
// circle beside the height's middle, toward the longer part of the base; the record added.
void DrawSiteTriangleLabels(const Point3d& x, const Point3d& y, const Point3d& z,
                            const SiteSettings* draw) {
  std::vector<SiteTriangleRecord>& records = SiteTriangles();
  const double theta = rxAngle(x, z);
  Point3d foot = y;
  FootOfPerpendicular(x, z, foot);
  foot.z = y.z;
  const double base = siteDistance2d(x, z), height = siteDistance2d(foot, y);
  if (draw) {
    const double h = draw->text.GetSize() * rxSysReal("LTSCALE");
    const std::string area = draw->areaLayer.GetLayer(), text = draw->textLayer.GetLayer();
    const short areaColor = draw->areaLayer.GetColor(), textColor = draw->textLayer.GetColor();
    rxMakeLine(y, foot, area, areaColor);
    const Point3d t1 = siteToward(foot, y, h);
    const Point3d t2 = siteAt(t1, theta, h);
    const Point3d t3 = siteAt(foot, theta, h);
    rxMakeLine(t1, t2, area, areaColor);
    rxMakeLine(t2, t3, area, areaColor);
    const Point3d m1 = siteToward(foot, y, height / 2);
    // Equal parts (within the tolerance, wherever the UCS puts them) go toward Z.
    const bool towardZ = siteDistance2d(foot, x) <= siteDistance2d(foot, z) + kSiteTol;
    const Point3d m2 = siteAt(m1, towardZ ? theta : theta + kRxPi, 2 * h);
    rxMakeCircle(m2, h, area, areaColor);
    Point3d at;
    rxWcsToUcs(m2, at, false);
    rxMakeText(draw->text.GetStyle(), std::to_string(records.size() + 1), at, h, 0, 9, text,
               textColor);
  }
  records.push_back({base, height, base * height / 2});
}

// The ear q-r-s: the diagonal s-q when the triangle is not the whole polygon, then the labels
// from the corner with the largest angle.
void DrawSiteTriangle(const Point3d& q, const Point3d& r, const Point3d& s, bool diagonal,
                      const SiteSettings* draw) {
  if (diagonal && draw) rxMakeLine(s, q, draw->areaLayer.GetLayer(), draw->areaLayer.GetColor());
  const double aq = TriangleAngleAt(s, q, r), ar = TriangleAngleAt(q, r, s),
               as = TriangleAngleAt(r, s, q);
  int apex;
  if (aq < ar)
    apex = as > ar ? 2 : 1;
  else
    apex = as > aq ? 2 : 0;
  if (apex == 0)
    DrawSiteTriangleLabels(s, q, r, draw);
  else if (apex == 1)
    DrawSiteTriangleLabels(q, r, s, draw);
  else
    DrawSiteTriangleLabels(r, s, q, draw);
}

}  // namespace

std::vector<SiteTriangleRecord>& SiteTriangles() {
  static std::vector<SiteTriangleRecord> records;
  return records;
}

bool PointsCollinear(const Point3d& a, const Point3d& b, const Point3d& c) {
  if (std::fabs(a.z - b.z) >= kSiteTol) {
    const double t = (a.z - c.z) / (a.z - b.z);
    return std::fabs(a.x - (a.x - b.x) * t - c.x) < kSiteTol &&
           std::fabs(a.y - (a.y - b.y) * t - c.y) < kSiteTol;
  }
  if (std::fabs(a.z - c.z) >= kSiteTol) return false;
  if (b.x == a.x) return c.x == a.x;
  return std::fabs(c.y - (a.y + (c.x - a.x) * (b.y - a.y) / (b.x - a.x))) < kSiteTol;
}

int TurnDirection(const Point3d& a, const Point3d& b, const Point3d& c) {
  if (PointsCollinear(a, b, c)) return 0;
  // The side of c from the line a-b, by the sign of the cross product.
  const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return cross > 0 ? 1 : cross < 0 ? 2 : 0;
}

int GetPolygonOrientation(const SiteVertexList& v) {
  // The sign of the enclosed area; the corners' majority only for a polygon without area.
  const std::size_t n = v.size();
  double twiceArea = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point3d& p = v[i].p;
    const Point3d& q = v[(i + 1) % n].p;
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
  return right > left ? 2 : 1;
}

bool DiagonalCrossesBoundary(const SiteVertexList& v, int a, int b) {
  const int n = static_cast<int>(v.size());
  if (n == 0 || b % n == a % n) return false;
  a %= n;
  b %= n;
  for (int g = (b + 1) % n; g != a; g = (g + 1) % n) {
    const int next = (g + 1) % n;
    if (next == a) continue;
    if (siteSegmentsMeet(v[a].p, v[b].p, v[g].p, v[next].p)) return true;
  }
  return false;
}

bool IsSimplePolygon(const SiteVertexList& v) {
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i)
    if (DiagonalCrossesBoundary(v, i, (i + 1) % n)) return false;
  return true;
}

double TriangleAngleAt(const Point3d& p, const Point3d& q, const Point3d& r) {
  const double pq = siteDistance2d(p, q), qr = siteDistance2d(q, r), pr = siteDistance2d(p, r);
  if (pq == 0 || qr == 0) return 0;
  const double c = (pq * pq + qr * qr - pr * pr) / (2 * pq * qr);
  return std::acos(std::clamp(c, -1.0, 1.0));
}

bool TriangulateSitePolygon(SiteVertexList& v, const SiteSettings* draw) {
  SiteTriangles().clear();
  const int n = static_cast<int>(v.size());
  if (n < 3) return false;
  for (SiteVertex& vertex : v)
    vertex.live = true;
  const int o = GetPolygonOrientation(v);
  int remaining = n, failures = 0, cursor = 0;
  // A whole round of the live vertices without an ear leaves nothing else to try; a stop
  // request ends the cutting (the host takes the command back).
  while (remaining >= 3 && failures <= remaining && !qv::stopRequested()) {
    const int q = v[cursor].live ? cursor : nextLive(v, cursor);
    const int r = nextLive(v, q);
    const int s = nextLive(v, r);
    if (TurnDirection(v[q].p, v[r].p, v[s].p) == o && !DiagonalCrossesBoundary(v, q, s)) {
      // The last triangle's s-q side is an edge or a diagonal drawn before.
      DrawSiteTriangle(v[q].p, v[r].p, v[s].p, remaining > 3, draw);
      v[r].live = false;
      --remaining;
      failures = 0;
      cursor = s;
    } else {
      ++failures;
      cursor = r;
    }
  }
  return remaining < 3;
}
