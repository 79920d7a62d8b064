// LWPOLYLINE geometry: segments, length and area with bulges, explode, extents with widths,
// crossing.
#include <gtest/gtest.h>

#include <cmath>

#include "host/db/arc.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/tests/db_test_support.h"
#include "host/geom/angle.h"

using namespace host;
using namespace host::db;
using geom::kPi;
using geom::Point2d;
using geom::Point3d;

namespace {

using dbtest::expectNear;
using dbtest::kTol;

// A 10 x 10 square whose right side bows out into a half circle through (15, 5).
std::unique_ptr<LwPolyline> roundedSquare(bool closed = true) {
  auto p = std::make_unique<LwPolyline>();
  p->addVertex({0, 0});
  // A bulge belongs to the segment that starts at its vertex. A positive one turns
  // counter-clockwise and so bows to the right of the direction of travel, here outward.
  p->addVertex({10, 0}, 1);
  p->addVertex({10, 10});
  p->addVertex({0, 10});
  p->setClosed(closed);
  return p;
}

TEST(LwPolylineGeometry, SegmentsLengthAndArea) {
  auto square = roundedSquare();
  LwPolyline& p = *square;
  ASSERT_EQ(p.segmentCount(), 4u);
  using S = LwPolyline::SegType;
  EXPECT_EQ(p.segmentType(0), S::kLine);
  EXPECT_EQ(p.segmentType(1), S::kArc);
  EXPECT_EQ(p.segmentType(3), S::kLine);  // the closing segment
  // An index equal to the segment count gives kEmpty.
  EXPECT_EQ(p.segmentType(4), S::kEmpty);
  // Three straight sides of 10 plus half the circumference of a circle of radius 5; the area is
  // the square plus half that circle's disc.
  EXPECT_NEAR(p.length(), 30 + 5 * kPi, kTol);
  EXPECT_NEAR(p.area(), 100 + kPi * 25 / 2, kTol);

  auto arc = p.arcSegmentAt(1);
  ASSERT_TRUE(arc.has_value());
  EXPECT_NEAR(arc->center.x, 10, kTol);
  EXPECT_NEAR(arc->center.y, 5, kTol);
  EXPECT_NEAR(arc->radius, 5, kTol);

  // Open, the last vertex is a point and the length loses the closing side; the area still
  // closes with a straight segment.
  auto open = roundedSquare(false);
  EXPECT_EQ(open->segmentType(3), S::kPoint);
  EXPECT_NEAR(open->length(), 20 + 5 * kPi, kTol);
  EXPECT_NEAR(open->area(), 100 + kPi * 25 / 2, kTol);

  // Bowing inward (clockwise along a counter-clockwise square) takes the half disc away.
  auto dented = roundedSquare();
  dented->setBulgeAt(1, -1);
  EXPECT_NEAR(dented->area(), 100 - kPi * 25 / 2, kTol);

  LwPolyline repeated;
  repeated.addVertex({1, 1});
  // Vertex 0 is still the last vertex of an open polyline here, so no segment starts at it. Once
  // an equal vertex follows, the same index gives kCoincident.
  EXPECT_EQ(repeated.segmentType(0), S::kPoint);
  repeated.addVertex({1, 1});
  repeated.addVertex({2, 1});
  EXPECT_EQ(repeated.segmentType(0), S::kCoincident);
  EXPECT_EQ(LwPolyline().segmentType(0), S::kEmpty);
}

TEST(LwPolylineGeometry, ExplodesIntoLinesAndArcs) {
  auto square = roundedSquare();
  LwPolyline& p = *square;
  p.setColorIndex(1);
  p.setLineWeight(35);
  p.setThickness(2);
  p.setConstantWidth(0.5);
  // Index 4 equals the vertex count, so this appends. Segment 3 now has no length, and the closing
  // side starts at the new vertex, which leaves four pieces and the closing line at index 3.
  p.addVertexAt(4, {0, 10});  // a repeated point: a zero-length segment is dropped
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(p.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 4u);
  auto* first = dynamic_cast<Line*>(pieces[0].get());
  auto* bow = dynamic_cast<Arc*>(pieces[1].get());
  auto* closing = dynamic_cast<Line*>(pieces[3].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(bow, nullptr);
  ASSERT_NE(closing, nullptr);
  expectNear(first->startPoint(), {0, 0});
  expectNear(first->endPoint(), {10, 0});
  expectNear(closing->startPoint(), {0, 10});
  expectNear(closing->endPoint(), {0, 0});
  expectNear(bow->center(), {10, 5});
  EXPECT_NEAR(bow->radius(), 5, kTol);
  expectNear(bow->startPoint(), {10, 0});
  expectNear(bow->endPoint(), {10, 10});
  EXPECT_NEAR(bow->sweep(), kPi, kTol);
  for (const auto& piece : pieces) {
    EXPECT_EQ(piece->colorIndex(), 1);
    EXPECT_EQ(piece->lineWeight(), 35);
  }
  EXPECT_EQ(first->thickness(), 2);
  EXPECT_EQ(bow->thickness(), 2);

  // A clockwise bow becomes a counter-clockwise arc from the segment's end to its start.
  LwPolyline cw;
  cw.addVertex({0, 0}, -1);
  cw.addVertex({10, 0});
  pieces.clear();
  ASSERT_EQ(cw.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 1u);
  auto* arc = dynamic_cast<Arc*>(pieces[0].get());
  ASSERT_NE(arc, nullptr);
  expectNear(arc->startPoint(), {10, 0});
  expectNear(arc->endPoint(), {0, 0});
  // The clockwise bow from (0, 0) to (10, 0) runs over the top.
  EXPECT_NEAR(arc->center().y, 0, kTol);
  // The centre and end points would fit the lower half circle with its ends swapped too; the top
  // at y = 5 settles which half it is.
  geom::Extents3d box;
  ASSERT_TRUE(arc->extents(box));
  EXPECT_NEAR(box.max().y, 5, kTol);
}

TEST(LwPolylineGeometry, ExplodeKeepsElevationAndNormal) {
  LwPolyline p;
  p.addVertex({1, 0});
  p.addVertex({3, 0}, 1);
  p.addVertex({5, 0});
  p.setElevation(4);
  // With this normal the entity's point (x, y, z) lies at (-x, y, -z) in the world, so (1, 0) at
  // elevation 4 becomes (-1, 0, -4).
  p.setNormal({0, 0, -1});
  // Seen from below, the entity X axis is world -X and Z is world -Z.
  expectNear(p.pointAt(0), {-1, 0, -4});
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(p.explode(pieces), ErrorStatus::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  auto* line = dynamic_cast<Line*>(pieces[0].get());
  auto* arc = dynamic_cast<Arc*>(pieces[1].get());
  ASSERT_NE(line, nullptr);
  ASSERT_NE(arc, nullptr);
  expectNear(line->endPoint(), {-3, 0, -4});
  expectNear(arc->startPoint(), {-3, 0, -4});
  expectNear(arc->endPoint(), {-5, 0, -4});
  // The centre is kept in the arc's own coordinate system, where the elevation is still 4, while
  // startPoint and endPoint give world points at z = -4.
  EXPECT_EQ(arc->center().z, 4);
}

TEST(LwPolylineGeometry, ExtentsIncludeBulgesAndWidths) {
  struct Case {
    const char* name;
    std::unique_ptr<LwPolyline> p;
    Point2d lo, hi;
  };
  auto make = [](std::initializer_list<LwPolyline::Vertex> vertices) {
    auto p = std::make_unique<LwPolyline>();
    // Fields left out of the braces are zero, so a case names only the bulge or widths it is
    // about.
    for (const auto& v : vertices)
      p->addVertex(v.pt, v.bulge, v.startWidth, v.endWidth);
    return p;
  };
  // The half circle runs from (0, 0) counter-clockwise under the chord to (10, 0).
  auto wideBow = make({{{0, 0}, 1}, {{10, 0}}});
  // Half the width lies on each side of the path. The half circle has centre (5, 0) and radius 5,
  // so its outer edge has radius 6 and spans x from -1 to 11 and y down to -6. The ends are cut
  // square on the chord, so the top stays at 0.
  wideBow->setConstantWidth(2);
  Case cases[] = {
      {"wide straight", make({{{0, 0}, 0, 2, 2}, {{10, 0}, 0, 2, 2}}), {0, -1}, {10, 1}},
      {"tapered", make({{{0, 0}, 0, 0, 4}, {{10, 0}}}), {0, -2}, {10, 2}},
      {"half circle", make({{{0, 0}, 1}, {{10, 0}}}), {0, -5}, {10, 0}},
      {"wide half circle", std::move(wideBow), {-1, -6}, {11, 0}},
      {"closed square", roundedSquare(), {0, 0}, {15, 10}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    geom::Extents3d box;
    ASSERT_TRUE(c.p->extents(box));
    expectNear(box.min(), Point3d(c.lo));
    expectNear(box.max(), Point3d(c.hi));
  }
  geom::Extents3d none;
  EXPECT_FALSE(LwPolyline().extents(none));
}

TEST(LwPolylineGeometry, CrossingFollowsTheArcs) {
  auto square = roundedSquare();
  struct Case {
    const char* name;
    Point2d lo, hi;
    bool crosses;
  };
  // Only the outline counts, not the area within. At y = 4 and y = 6 the bow is at x = 14.9, so a
  // box ending at x = 12 misses it. The corner (14, 9) is 5.66 from the bow's centre (10, 5),
  // beyond the radius of 5.
  const Case cases[] = {
      {"inside, clear of every side", {2, 2}, {8, 8}, false},
      {"on the bow", {14, 4}, {16, 6}, true},
      {"beyond the chord, inside the bow", {11, 4}, {12, 6}, false},
      {"outside the box corner by the bow", {14, 9}, {15, 10}, false},
      {"on the closing side", {-1, 4}, {1, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(square->crossesRect(c.lo, c.hi), c.crosses);
  }
  // Open, the missing closing side no longer crosses.
  EXPECT_FALSE(roundedSquare(false)->crossesRect({-1, 4}, {1, 6}));
}

TEST(LwPolylineGeometry, VertexEditing) {
  LwPolyline p;
  // An insert position may equal the vertex count but not exceed it, so an empty polyline takes
  // only 0.
  EXPECT_EQ(p.addVertexAt(1, {0, 0}), ErrorStatus::eInvalidInput);
  ASSERT_EQ(p.addVertexAt(0, {5, 0}), ErrorStatus::eOk);
  // Inserting at 0 pushes (5, 0) to index 1, which is the vertex removed further down.
  ASSERT_EQ(p.addVertexAt(0, {0, 0}), ErrorStatus::eOk);
  ASSERT_EQ(p.addVertexAt(2, {5, 5}), ErrorStatus::eOk);
  EXPECT_EQ(p.point2dAt(0), Point2d(0, 0));
  EXPECT_EQ(p.point2dAt(2), Point2d(5, 5));
  EXPECT_EQ(p.setBulgeAt(3, 1), ErrorStatus::eInvalidInput);
  EXPECT_EQ(p.removeVertexAt(1), ErrorStatus::eOk);
  EXPECT_EQ(p.numVerts(), 2u);
  EXPECT_EQ(p.constantWidth(), 0.0);
  p.setWidthsAt(0, 1, 2);
  // Widths that differ have no common value, so the result is empty and not 0, which means that
  // all widths are zero.
  EXPECT_FALSE(p.constantWidth().has_value());
  p.setClosed(true);
  p.setPlinegen(true);
  // Closed contributes 1 and the linetype generation flag 128. Clearing one must keep the other.
  EXPECT_EQ(p.flags(), 129);
  p.setClosed(false);
  EXPECT_EQ(p.flags(), 128);
}

}  // namespace
