/*
 * Checks how a Hatch keeps its boundary loops and pattern through writing, reading and
 * transforming. Most cases build on the same two sample loops, a polyline with a bulge and a loop
 * of separate edges, so their expected numbers share one geometry. groupsOf turns a hatch into a
 * list of typed values, and a ListFiler hands such a list to dxfInFields, which lets reading and
 * writing be compared without a file on disk. Extents and rectangle crossing then show whether the
 * geometry behind the fields is right.
 */
#include <gtest/gtest.h>

#include "host/db/database.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/db/list_filer.h"
#include "host/db/tests/db_test_support.h"

using namespace host;
using namespace host::db;
using geom::Point2d;
using geom::Point3d;

namespace {

using dbtest::groupsOf;

// A square with its right side bowed out to x = 15, and a half disc on (20,0)-(30,0).
void addSampleLoops(Hatch& h, ObjectId source = ObjectId()) {
  geom::Polyline2d square;
  square.closed = true;
  square.addVertex({0, 0});
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. On the side
  // from (10, 0) to (10, 10) that gives centre (10, 5) and radius 5, hence x = 15.
  square.addVertex({10, 0}, 1);
  square.addVertex({10, 10});
  square.addVertex({0, 10});
  h.appendLoop(HatchLoop::fromPolyline(square, HatchLoop::kExternal | HatchLoop::kOutermost));
  HatchLoop edges;
  edges.edges.push_back(HatchEdge::line({20, 0}, {30, 0}));
  // The arc runs from angle 0 at (30, 0) over (25, 5) to pi at (20, 0), so it starts where the
  // line ends and closes the loop.
  edges.edges.push_back(HatchEdge::arc({25, 0}, 5, 0, geom::kPi));
  // Without a source the loop lists no objects, so the geometry tests need no database.
  if (!source.isNull()) edges.sourceObjects.push_back(source);
  h.appendLoop(edges);
}

TEST(Hatch, RoundTripWithLoopsPatternAndSeeds) {
  Database db;
  ObjectId source;
  ASSERT_EQ(db.appendEntity(std::make_unique<Line>(Point3d(20, 0), Point3d(30, 0)), source),
            ErrorStatus::eOk);
  Hatch h;
  addSampleLoops(h, source);
  h.setSolidFill(false);
  h.setPattern(Hatch::kPredefined, "ANSI31");
  h.setPatternAngle(geom::toRadians(45));
  h.setPatternScale(2);
  h.setAssociative(true);
  h.setElevation(1.5);
  // One line has no dashes and the other has two, so both an empty and a filled dash list make the
  // round trip.
  h.setPatternLines({{geom::toRadians(45), {0, 0}, {-2.2, 2.2}, {}},
                     {geom::toRadians(135), {1, 0}, {0, 3}, {2, -1}}});
  h.setSeedPoints({{5, 5}, {25, 1}});

  TypedValues first = groupsOf(h, &db);
  Hatch fresh;
  ListFiler in(&db, first);
  fresh.dxfInFields(in);
  // Equal groups cover every written field at once. The member checks below are still needed,
  // because a field missing from the output would go unnoticed here.
  EXPECT_EQ(groupsOf(fresh, &db), first);
  ASSERT_EQ(fresh.loops().size(), 2u);
  EXPECT_EQ(fresh.loops()[0].polyline.vertices[1].bulge, 1);
  EXPECT_TRUE(fresh.loops()[0].polyline.closed);
  ASSERT_EQ(fresh.loops()[1].edges.size(), 2u);
  EXPECT_EQ(fresh.loops()[1].edges[1].type, HatchEdge::kCircularArc);
  // The angle goes out in degrees and comes back in radians, hence a tolerance and not equality.
  EXPECT_NEAR(fresh.loops()[1].edges[1].endAngle, geom::kPi, 1e-12);
  EXPECT_EQ(fresh.loops()[1].sourceObjects, std::vector<ObjectId>{source});
  EXPECT_EQ(fresh.patternLines().size(), 2u);
  EXPECT_EQ(fresh.seedPoints().size(), 2u);
  EXPECT_NEAR(fresh.patternAngle(), geom::toRadians(45), 1e-12);

  // The sequence files carry: 91 loops; a polyline loop 92 (2|flags) 72 1 73 1 93 4; the
  // edge loop 93 2 with 72 1 and 72 2; angles in degrees.
  auto find = [&](const TypedValue& v) { return std::find(first.begin(), first.end(), v); };
  auto loops = find(TypedValue(91, 2));
  ASSERT_NE(loops, first.end());
  // The sample loop was given two flags; the polyline bit is expected on top of them.
  EXPECT_EQ(loops[1],
            TypedValue(92, HatchLoop::kExternal | HatchLoop::kOutermost | HatchLoop::kPolyline));
  EXPECT_EQ(loops[2], TypedValue(72, 1));
  EXPECT_EQ(loops[3], TypedValue(73, 1));
  EXPECT_EQ(loops[4], TypedValue(93, 4));
  EXPECT_NE(find(TypedValue(51, 180.0)), first.end());
  EXPECT_NE(find(TypedValue(330, source)), first.end());
}

TEST(Hatch, SplineEdgesKeepTheirGroups) {
  // A spline edge last in its loop, with the fit count 0 that newer files add before the
  // loop's own source count.
  TypedValues groups{{100, "AcDbHatch"},
                     {10, Point3d(0, 0, 0)},
                     {210, Point3d(0, 0, 1)},
                     {2, "SOLID"},
                     {70, 1},
                     {71, 0},
                     {91, 1},
                     {92, 1},
                     {93, 2},
                     {72, 1},
                     {10, Point3d(0, 0, 0)},
                     {11, Point3d(4, 0, 0)},
                     {72, 4},
                     {94, 3},
                     {73, 0},
                     {74, 0},
                     {95, 8},
                     {96, 4},
                     {40, 0.0},
                     {40, 0.0},
                     {40, 0.0},
                     {40, 0.0},
                     {40, 1.0},
                     {40, 1.0},
                     {40, 1.0},
                     {40, 1.0},
                     {10, Point3d(4, 0, 0)},
                     {10, Point3d(4, 3, 0)},
                     {10, Point3d(0, 3, 0)},
                     {10, Point3d(0, 0, 0)},
                     {97, 0},
                     {97, 0},
                     {75, 0},
                     {76, 1},
                     {98, 0}};
  Hatch h;
  // The list names no objects, so the filer can work without a database.
  ListFiler in(nullptr, groups);
  h.dxfInFields(in);
  ASSERT_EQ(h.loops().size(), 1u);
  ASSERT_EQ(h.loops()[0].edges.size(), 2u);
  // Five counts and flags (94, 73, 74, 95, 96), 8 knots, 4 points and the first 97 make 18. The
  // second 97 belongs to the loop, so a 19 here would mean the edge had swallowed it.
  EXPECT_EQ(h.loops()[0].edges[1].splineGroups.size(), 18u);  // 94..96, 8 knots, 4 points, 97
  // The hatch's groups follow the common entity groups.
  TypedValues out = groupsOf(h, nullptr);
  // This must hold before the comparison, or out.end() minus the list's size would point before
  // the start of out.
  ASSERT_GE(out.size(), groups.size());
  EXPECT_TRUE(std::equal(groups.begin(), groups.end(), out.end() - std::ptrdiff_t(groups.size())));
  geom::Extents3d ext;
  ASSERT_TRUE(h.extents(ext));
  // The top comes from the control points at y = 3; the curve itself peaks at 2.25. The extents of
  // a spline edge therefore enclose the curve but may be larger.
  EXPECT_EQ(ext.max(), Point3d(4, 3, 0));
}

TEST(Hatch, ExtentsAndCrossingFollowTheBoundary) {
  Hatch h;
  addSampleLoops(h);
  geom::Extents3d ext;
  ASSERT_TRUE(h.extents(ext));
  EXPECT_EQ(ext.min(), Point3d(0, 0, 0));
  EXPECT_NEAR(ext.max().x, 30, 1e-9);
  EXPECT_NEAR(ext.max().y, 10, 1e-9);
  EXPECT_TRUE(h.crossesRect({14, 4}, {16, 6}));      // the bulge
  EXPECT_TRUE(h.crossesRect({24, 4.9}, {26, 5.1}));  // the top of the arc
  EXPECT_FALSE(h.crossesRect({2, 2}, {4, 4}));       // inside, away from the boundary
  // A full circle round (25, 0) would pass through (25, -5); the arc covers only the upper half.
  EXPECT_FALSE(h.crossesRect({24, -5.1}, {26, -4.9}));
}

TEST(Hatch, TransformsTurnLoopsAndPattern) {
  Hatch h;
  addSampleLoops(h);
  h.setSolidFill(false);
  h.setPattern(Hatch::kPredefined, "ANSI31");
  h.setSeedPoints({{5, 5}});
  h.setPatternLines({{0, {1, 0}, {0, 3}, {2, -1}}});
  // Together the two map (x, y) to (-2y, 2x): the seed (5, 5) goes to (-10, 10), the pattern base
  // (1, 0) to (0, 2), and a dash of 2 becomes 4.
  ASSERT_EQ(h.transformBy(geom::Matrix3d::rotation(geom::kHalfPi) * geom::Matrix3d::scaling(2)),
            ErrorStatus::eOk);
  EXPECT_NEAR(h.patternAngle(), geom::kHalfPi, 1e-12);
  EXPECT_DOUBLE_EQ(h.patternScale(), 2);
  EXPECT_NEAR(h.seedPoints()[0].x, -10, 1e-9);
  EXPECT_NEAR(h.patternLines()[0].base.y, 2, 1e-9);
  EXPECT_NEAR(h.patternLines()[0].dashes[0], 4, 1e-12);
  geom::Extents3d ext;
  ASSERT_TRUE(h.extents(ext));
  // The square's side at y = 10 sets the -20; the half disc, 5 high, reaches only -10. The 60
  // below is twice the disc's right end at x = 30.
  EXPECT_NEAR(ext.min().x, -20, 1e-9);  // the half disc now bulges to -x
  EXPECT_NEAR(ext.max().y, 60, 1e-9);

  // A mirror makes the arc clockwise; it still covers the same points.
  Hatch m;
  addSampleLoops(m);
  ASSERT_EQ(m.transformBy(geom::Matrix3d::mirroring({0, 0}, {0, 1})), ErrorStatus::eOk);
  // Mirroring reverses the sense of travel, so the direction flag and the sign of the bulge must
  // flip together with the points.
  EXPECT_FALSE(m.loops()[1].edges[1].counterClockwise);
  EXPECT_DOUBLE_EQ(m.loops()[0].polyline.vertices[1].bulge, -1);
  EXPECT_TRUE(m.crossesRect({-26, 4.9}, {-24, 5.1}));
  EXPECT_FALSE(m.crossesRect({-26, -5.1}, {-24, -4.9}));
  EXPECT_TRUE(m.crossesRect({-16, 4}, {-14, 6}));
  ASSERT_TRUE(m.extents(ext));
  EXPECT_NEAR(ext.min().x, -30, 1e-9);
  EXPECT_NEAR(ext.max().y, 10, 1e-9);

  // Stretching y alone would turn the round parts into pieces of ellipses, which a bulge cannot
  // express, so the transform is refused.
  EXPECT_EQ(m.transformBy(geom::Matrix3d::scaling(1, 2, 1, {0, 0, 0})),
            ErrorStatus::eNotApplicable);
}

}  // namespace
