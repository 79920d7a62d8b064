// The polygon helpers the site's triangles and the area's outlines share: collinearity along
// the 3-D line, the turn at a vertex, self-crossing boundaries and repeated vertices.
#include <gtest/gtest.h>

#include "runtime/polygon_checks.h"
#include "runtime/turn_direction.h"

namespace {

using host::geom::Point3d;

PolygonVertexList polygon(const std::vector<Point3d>& points) {
  PolygonVertexList v;
  for (const Point3d& p : points)
    v.push_back({p});
  return v;
}

TEST(PolygonChecks, CollinearityFollowsTheThreeDimensionalLine) {
  const struct {
    Point3d a, b, c;
    bool collinear;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, true},
      {{0, 0, 0}, {10, 10, 0}, {20, 20.00005, 0}, true},
      {{0, 0, 0}, {10, 10, 0}, {20, 20.001, 0}, false},
      {{0, 0, 0}, {0, 10, 0}, {0, 30, 0}, true},  // a vertical line
      {{0, 0, 0}, {0, 10, 0}, {0.001, 30, 0}, false},
      {{0, 0, 0}, {10, 0, 10}, {5, 0, 5}, true},  // along a sloping line
      {{0, 0, 0}, {10, 0, 10}, {5, 0, 0}, false},
      {{0, 0, 0}, {10, 0, 0}, {5, 0, 1}, false},  // above a level line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointsCollinear(c.a, c.b, c.c), c.collinear) << c.c.x << "," << c.c.y << "," << c.c.z;
    if (c.collinear) {
      EXPECT_EQ(TurnDirection(c.a, c.b, c.c), 0);
    }
  }
  EXPECT_EQ(TurnDirection({0, 0, 0}, {10, 0, 0}, {10, 5, 0}), 1);
  EXPECT_EQ(TurnDirection({0, 0, 0}, {10, 0, 0}, {10, -5, 0}), 2);
  EXPECT_EQ(TurnDirection({0, 0, 0}, {0, -10, 0}, {5, -10, 0}), 1);
}

TEST(PolygonChecks, SelfCrossingBoundariesAreNotSimple) {
  EXPECT_TRUE(IsSimplePolygon(polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})));
  EXPECT_FALSE(IsSimplePolygon(polygon({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}})));
  // A vertex touching a far edge.
  EXPECT_FALSE(
      IsSimplePolygon(polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 0, 0}, {0, 10, 0}})));
}

TEST(PolygonChecks, RepeatedVerticesAreDroppedWithinTheirTolerance) {
  PolygonVertexList v = polygon({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0.0000001, 0, 0}});
  DropRepeatedVertices(v);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2].p, Point3d(10, 10, 0));
  v = polygon({{0, 0, 0}, {0.00003, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  DropRepeatedVertices(v);
  EXPECT_EQ(v.size(), 4u);
  DropRepeatedVertices(v, 0.00005);
  EXPECT_EQ(v.size(), 3u);
}

}  // namespace
