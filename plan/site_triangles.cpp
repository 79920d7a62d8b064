#include "plan/site_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plan/site_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"

namespace qv::plan {

using host::geom::Point3d;

namespace {

constexpr double kSiteTol = 0.0001;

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
  std::vector<SiteTriangleRecord>& records = siteTriangles.get();
  const double theta = rxAngle(x, z);
  Point3d foot = y;
  FootOfPerpendicular(x, z, foot);
  foot.z = y.z;
  const double base = siteDistance2d(x, z), height = siteDistance2d(foot, y);
  if (draw) {
    const double h = draw->text.GetSize() * qv::sysReal("LTSCALE");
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

ModuleState<std::vector<SiteTriangleRecord>> siteTriangles;

double TriangleAngleAt(const Point3d& p, const Point3d& q, const Point3d& r) {
  const double pq = siteDistance2d(p, q), qr = siteDistance2d(q, r), pr = siteDistance2d(p, r);
  if (pq == 0 || qr == 0) return 0;
  const double c = (pq * pq + qr * qr - pr * pr) / (2 * pq * qr);
  return std::acos(std::clamp(c, -1.0, 1.0));
}

bool TriangulateSitePolygon(SiteVertexList& v, const SiteSettings* draw) {
  siteTriangles.get().clear();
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

}  // namespace qv::plan
