// Boundaries traced around a point through lines, arcs and closed outlines, compared with the
// polygons drawn by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/geom/boundary_trace.h"
#include "host/geom/polygon.h"

namespace host::geom {
namespace {

using Status = TracedBoundary::Status;

Path2d seg(double x1, double y1, double x2, double y2) {
  return Path2d::line({x1, y1}, {x2, y2});
}

// A rectangle of four separate lines, as wall faces are drawn.
void room(std::vector<Path2d>& out, double x0, double y0, double x1, double y1, double gap = 0) {
  out.push_back(seg(x0, y0, x1 - gap, y0));
  out.push_back(seg(x1, y0, x1, y1 - gap));
  out.push_back(seg(x1, y1, x0 + gap, y1));
  out.push_back(seg(x0, y1, x0, y0 + gap));
}

Path2d closedSquare(double x0, double y0, double size) {
  Polyline2d pl;
  pl.addVertex({x0, y0});
  pl.addVertex({x0 + size, y0});
  pl.addVertex({x0 + size, y0 + size});
  pl.addVertex({x0, y0 + size});
  pl.closed = true;
  return Path2d::fromPolyline(pl);
}

int bulgedVertices(const Polyline2d& pl) {
  int n = 0;
  for (const auto& v : pl.vertices)
    n += v.bulge != 0;
  return n;
}

struct Case {
  const char* name;
  std::vector<Path2d> curves;
  Point2d pick;
  Status status;
  double area = 0;
  std::size_t vertices = 0;
  int bulges = 0;
  std::size_t islands = 0;
  double gap = 0;
};

TEST(BoundaryTrace, RoomsTracedAroundThePoint) {
  const double pi = std::numbers::pi;
  std::vector<Case> cases;
  {
    Case c{"closed room of four lines", {}, {500, 500}, Status::kFound, 4000 * 3000, 4};
    room(c.curves, 0, 0, 4000, 3000);
    cases.push_back(c);
  }
  {
    Case c{"gaps below the tolerance close", {}, {500, 500}, Status::kFound, 4000 * 3000, 4};
    room(c.curves, 0, 0, 4000, 3000, 1e-4);
    c.gap = 1e-3;
    cases.push_back(c);
  }
  {
    Case c{"gaps above it leave the room open", {}, {500, 500}, Status::kNotEnclosed};
    room(c.curves, 0, 0, 4000, 3000, 1);
    c.gap = 1e-3;
    cases.push_back(c);
  }
  {
    // Two rooms side by side sharing a wall, and a wall line that runs on past the corner.
    Case c{"smallest of two rooms", {}, {5000, 500}, Status::kFound, 2000 * 3000, 4};
    room(c.curves, 0, 0, 4000, 3000);
    c.curves.push_back(seg(4000, 0, 6000, 0));
    c.curves.push_back(seg(6000, 0, 6000, 3000));
    c.curves.push_back(seg(-1000, 3000, 7000, 3000));
    cases.push_back(c);
  }
  {
    // The top side is a half circle over the 4000 wide room.
    Case c{"room with an arc side",
           {},
           {2000, 1000},
           Status::kFound,
           4000 * 3000 + pi * 2000 * 2000 / 2,
           4,
           1};
    c.curves.push_back(seg(0, 0, 4000, 0));
    c.curves.push_back(seg(4000, 0, 4000, 3000));
    c.curves.push_back(Path2d::arc({2000, 3000}, 2000, 0, pi));
    c.curves.push_back(seg(0, 3000, 0, 0));
    cases.push_back(c);
  }
  {
    Case c{"islands inside the room", {}, {500, 500}, Status::kFound, 4000 * 3000, 4, 0, 2};
    room(c.curves, 0, 0, 4000, 3000);
    c.curves.push_back(closedSquare(1000, 1000, 500));
    c.curves.push_back(Path2d::circle({3000, 2000}, 300));
    cases.push_back(c);
  }
  {
    Case c{"inside the island", {}, {1200, 1200}, Status::kFound, 500 * 500, 4};
    room(c.curves, 0, 0, 4000, 3000);
    c.curves.push_back(closedSquare(1000, 1000, 500));
    cases.push_back(c);
  }
  {
    Case c{"circle alone",
           {Path2d::circle({0, 0}, 1000)},
           {100, 0},
           Status::kFound,
           pi * 1000 * 1000,
           2,
           2};
    cases.push_back(c);
  }
  {
    Case c{"outside everything", {}, {9000, 9000}, Status::kNotEnclosed};
    room(c.curves, 0, 0, 4000, 3000);
    cases.push_back(c);
  }
  {
    Case c{"on a line", {}, {2000, 0}, Status::kOnCurve};
    room(c.curves, 0, 0, 4000, 3000);
    cases.push_back(c);
  }
  {
    // Walls that cross and stick out at the corners, and a dangling line into the room.
    Case c{"crossing walls and a dangling line", {}, {1000, 1000}, Status::kFound, 4000 * 3000, 4};
    c.curves.push_back(seg(-500, 0, 4500, 0));
    c.curves.push_back(seg(4000, -500, 4000, 3500));
    c.curves.push_back(seg(4500, 3000, -500, 3000));
    c.curves.push_back(seg(0, 3500, 0, -500));
    c.curves.push_back(seg(2000, 0, 2000, 1000));
    cases.push_back(c);
  }
  {
    // The same room twice, one copy drawn backwards.
    Case c{"overlapping duplicates", {}, {1000, 1000}, Status::kFound, 4000 * 3000, 4};
    room(c.curves, 0, 0, 4000, 3000);
    c.curves.push_back(seg(4000, 0, 0, 0));
    c.curves.push_back(seg(1000, 0, 3000, 0));
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TracedBoundary b = traceBoundary(c.curves, c.pick, {c.gap});
    ASSERT_EQ(b.status, c.status);
    if (c.status != Status::kFound) continue;
    EXPECT_NEAR(signedArea(b.outer), c.area, 1e-6 * c.area);
    EXPECT_EQ(b.outer.vertices.size(), c.vertices);
    EXPECT_EQ(bulgedVertices(b.outer), c.bulges);
    EXPECT_EQ(b.islands.size(), c.islands);
    EXPECT_EQ(pointInPolygon(c.pick, b.outer), Containment::kInside);
  }
}

TEST(BoundaryTrace, IslandsKnowTheirDepth) {
  std::vector<Path2d> curves;
  room(curves, 0, 0, 10000, 10000);
  curves.push_back(closedSquare(1000, 1000, 4000));
  curves.push_back(closedSquare(2000, 2000, 1000));
  curves.push_back(closedSquare(7000, 7000, 1000));
  TracedBoundary b = traceBoundary(curves, {500, 500});
  ASSERT_EQ(b.status, Status::kFound);
  ASSERT_EQ(b.islands.size(), 3u);
  std::vector<int> depths;
  for (const BoundaryIsland& i : b.islands) {
    depths.push_back(i.depth);
    EXPECT_GT(signedArea(i.loop), 0);
  }
  std::sort(depths.begin(), depths.end());
  EXPECT_EQ(depths, (std::vector<int>{1, 1, 2}));
}

TEST(BoundaryTrace, SiteCoordinatesKeepTheirPrecision) {
  // A room at 1e8 mm whose wall ends miss each other by float noise.
  const double x = 1.2345678e8, y = 4.5678912e7;
  std::vector<Path2d> curves;
  room(curves, x, y, x + 4000, y + 3000, 1e-6);
  TracedBoundary b = traceBoundary(curves, {x + 100, y + 100});
  ASSERT_EQ(b.status, Status::kFound);
  EXPECT_NEAR(signedArea(b.outer), 4000.0 * 3000.0, 1);
  EXPECT_EQ(b.outer.vertices.size(), 4u);
  EXPECT_EQ(b.outer.vertices[0].pt, Point2d(x, y));
}

}  // namespace
}  // namespace host::geom
