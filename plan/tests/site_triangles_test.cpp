// The site's ear clipping on its own: orientation, collinear and 3-D vertices, concave and
// large boundaries.
#include <cmath>
#include <csignal>

#include "host/base/interrupt.h"
#include "plan/site_table.h"
#include "plan/site_triangles.h"
#include "plan/tests/site_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

SiteVertexList siteVertices(const std::vector<Point3d>& points) {
  SiteVertexList v;
  for (const Point3d& p : points)
    v.push_back({p});
  return v;
}

// Signed cross products are summed and the sign dropped, so either direction of the points gives
// the same area. It uses x and y only, so for boundaries with heights the triangle areas have to
// be plan areas to match.
double siteShoelace(const std::vector<Point3d>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::abs(twice) / 2;
}

// Every triangle inside: n - 2 of them, adding up to the polygon's area.
::testing::AssertionResult CutIntoTriangles(const std::vector<Point3d>& points) {
  // The cutting works on a fresh list, which leaves the caller's points whole for the count and
  // the area below.
  SiteVertexList v = siteVertices(points);
  if (!TriangulateSitePolygon(v, nullptr)) return ::testing::AssertionFailure() << "not used up";
  if (siteTriangles.get().size() != points.size() - 2)
    return ::testing::AssertionFailure() << siteTriangles.get().size() << " triangles";
  const double expected = siteShoelace(points);
  // The tolerance is relative, because the areas here range from 2e8 to several 1e9 and more.
  if (std::abs(SumSiteTriangleAreas() - expected) > 1e-6 * expected)
    return ::testing::AssertionFailure() << SumSiteTriangleAreas() << " vs " << expected;
  return ::testing::AssertionSuccess();
}

TEST(SiteTriangles, ConcaveClockwiseCollinearAndLargeBoundariesAreCutInside) {
  const std::vector<Point3d> l{{0, 0, 0},         {20000, 0, 0},     {20000, 10000, 0},
                               {10000, 10000, 0}, {10000, 20000, 0}, {0, 20000, 0}};
  EXPECT_TRUE(CutIntoTriangles(l));
  // The same L in reverse order, that is clockwise, must give the same four triangles.
  EXPECT_TRUE(CutIntoTriangles({l.rbegin(), l.rend()}));
  // An inner arc of reflex corners outnumbering the convex ones.
  std::vector<Point3d> bay{{0, 0, 0}, {100000, 0, 0}, {100000, 100000, 0}, {0, 100000, 0}};
  // Thirteen points run from (1, 90000) through (40001, 50000) to (1, 10000). The inner eleven are
  // reflex, against six convex corners. The 1 added to x keeps the arc's ends off the left side.
  for (int i = 0; i <= 12; ++i) {
    const double t = M_PI / 2 - i * M_PI / 12;
    bay.push_back({40000 * std::cos(t) + 1, 50000 + 40000 * std::sin(t), 0});
  }
  EXPECT_TRUE(CutIntoTriangles(bay));
  std::vector<Point3d> round;
  // The centre lies at 1e7, 200 times the radius away on each axis, so small turns between
  // neighbouring edges must be found among large coordinates.
  for (int i = 0; i < 400; ++i)
    round.push_back(
        {1e7 + 5e4 * std::cos(i * 2 * M_PI / 400), 1e7 + 5e4 * std::sin(i * 2 * M_PI / 400), 0});
  EXPECT_TRUE(CutIntoTriangles(round));
}

TEST(SiteTriangles, ThreeCollinearVerticesGiveNoFlatTriangle) {
  const std::vector<Point3d> level{
      {0, 0, 0}, {10000, 0, 0}, {20000, 0, 0}, {20000, 10000, 0}, {0, 10000, 0}};
  // Along a sloping edge the middle vertex is collinear in 3-D only.
  const std::vector<Point3d> sloping{
      {0, 0, 0}, {10000, 0, 100}, {20000, 0, 200}, {20000, 10000, 0}, {0, 10000, 0}};
  // Five vertices must still give three triangles, so the middle vertex may be neither dropped nor
  // cut off as an ear of area 0. It has to become a corner of a real triangle.
  for (const auto& points : {level, sloping}) {
    EXPECT_TRUE(CutIntoTriangles(points));
    for (const SiteTriangleRecord& r : siteTriangles.get())
      EXPECT_GT(r.area, 1e6);
  }
}

// Three points on one line have no ear with an area, and two points have no triangle at all; both
// must return false.
TEST(SiteTriangles, NothingToClipIsReportedAsNotUsedUp) {
  SiteVertexList flat = siteVertices({{0, 0, 0}, {10000, 0, 0}, {20000, 0, 0}});
  EXPECT_FALSE(TriangulateSitePolygon(flat, nullptr));
  SiteVertexList two = siteVertices({{0, 0, 0}, {10000, 0, 0}});
  EXPECT_FALSE(TriangulateSitePolygon(two, nullptr));
}

TEST(SiteTriangles, AStopRequestEndsTheCutting) {
  std::vector<Point3d> circle;
  for (int i = 0; i < 2000; ++i)
    circle.push_back({1e5 * std::cos(i * M_PI / 1000), 1e5 * std::sin(i * M_PI / 1000), 0});
  SiteVertexList v = siteVertices(circle);
  // The request is already pending when the cutting starts, and no partial result may stay in the
  // shared list.
  host::requestInterrupt(SIGTERM);
  EXPECT_FALSE(TriangulateSitePolygon(v, nullptr));
  // The request stays set until cleared, so without this the second cutting of the same circle
  // would be stopped as well.
  host::clearInterrupt();
  EXPECT_TRUE(siteTriangles.get().empty());
  EXPECT_TRUE(CutIntoTriangles(circle));
}

}  // namespace
}  // namespace plantest
