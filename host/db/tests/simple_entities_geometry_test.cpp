// Geometry of the simple entity kinds: transforms, extents and crossing tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/point_entity.h"
#include "host/db/solid.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/db/viewport.h"
#include "host/geom/angle.h"
#include "host/geom/bulge.h"

using namespace host;
using namespace host::db;
using geom::kPi;
using geom::Matrix3d;
using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

namespace {

using dbtest::expectNear;
using dbtest::kTol;

void expectNear(const Vector3d& a, const Vector3d& b, double tol = kTol) {
  expectNear(Point3d(a.x, a.y, a.z), Point3d(b.x, b.y, b.z), tol);
}
void expectNear(const Point2d& a, const Point2d& b, double tol = kTol) {
  expectNear(Point3d(a), Point3d(b), tol);
}

// The four transforms every kind is checked under, with points computed by hand:
// move by (10, 5); turn 90 degrees about (1, 1): (x, y) -> (2 - y, x); mirror in the Y axis:
// (x, y) -> (-x, y); scale 2 about the origin.
struct Transform {
  const char* name;
  Matrix3d m;
};
const Transform kMove{"move", Matrix3d::translation({10, 5, 0})};
const Transform kRotate{"rotate", Matrix3d::rotation(kPi / 2, Vector3d::zAxis(), {1, 1, 0})};
const Transform kMirror{"mirror", Matrix3d::mirroring({0, 0, 0}, {0, 1, 0})};
const Transform kScale{"scale", Matrix3d::scaling(2)};

// Arc: center (2, 0), radius 1, from 0 to 90 degrees: (3, 0) to (2, 1).
TEST(SimpleEntityTransform, ArcKeepsItsPoints) {
  struct Case {
    Transform t;
    Point3d center, start, end;
    double radius;
  };
  const Case cases[] = {
      {kMove, {12, 5}, {13, 5}, {12, 6}, 1},
      {kRotate, {2, 2}, {2, 3}, {1, 2}, 1},
      // The mirrored arc runs counter-clockwise from the image of the old end.
      {kMirror, {-2, 0}, {-2, 1}, {-3, 0}, 1},
      {kScale, {4, 0}, {6, 0}, {4, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.name);
    Arc arc({2, 0}, 1, 0, kPi / 2);
    Point3d oldMid{2 + std::cos(kPi / 4), std::sin(kPi / 4)};
    ASSERT_EQ(arc.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(arc.center(), c.center);
    expectNear(arc.startPoint(), c.start);
    expectNear(arc.endPoint(), c.end);
    EXPECT_NEAR(arc.radius(), c.radius, kTol);
    expectNear(arc.normal(), Vector3d::zAxis());
    EXPECT_NEAR(arc.sweep(), kPi / 2, kTol);
    double mid = arc.startAngle() + arc.sweep() / 2;
    expectNear(arc.center() + Vector3d(std::cos(mid), std::sin(mid), 0) * arc.radius(),
               c.t.m.apply(oldMid));
  }
}

TEST(SimpleEntityTransform, CirclePointSolid) {
  struct Case {
    Transform t;
    Point3d center;
    double radius;
    Point3d point;
    double pointAngle;
    Point3d corner1;
  };
  const Case cases[] = {
      {kMove, {12, 5}, 1, {13, 9}, 0, {11, 5}},
      {kRotate, {2, 2}, 1, {-2, 3}, kPi / 2, {2, 1}},
      {kMirror, {-2, 0}, 1, {-3, 4}, kPi, {-1, 0}},
      {kScale, {4, 0}, 2, {6, 8}, 0, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.name);
    Circle circle({2, 0}, 1);
    ASSERT_EQ(circle.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(circle.center(), c.center);
    EXPECT_NEAR(circle.radius(), c.radius, kTol);
    expectNear(circle.normal(), Vector3d::zAxis());

    PointEntity point({3, 4});
    ASSERT_EQ(point.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(point.position(), c.point);
    EXPECT_NEAR(point.xAxisAngle(), c.pointAngle, kTol);

    Solid solid({0, 0}, {1, 0}, {0, 1}, {1, 1});
    ASSERT_EQ(solid.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(solid.corner(1), c.corner1);
    for (int i = 0; i < 4; ++i) {
      Point3d original[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      expectNear(solid.corner(i), c.t.m.apply(original[i]));
    }
  }
}

// Ellipse: center (0, 0), major axis (2, 0), ratio 0.5, the quarter from (2, 0) to (0, 1).
TEST(SimpleEntityTransform, EllipseKeepsItsPoints) {
  struct Case {
    Transform t;
    Point3d center, start, end;
  };
  const Case cases[] = {
      {kMove, {10, 5}, {12, 5}, {10, 6}},
      {kRotate, {2, 0}, {2, 2}, {1, 0}},
      {kMirror, {0, 0}, {0, 1}, {-2, 0}},
      {kScale, {0, 0}, {4, 0}, {0, 2}},
      // Stretched along X the ellipse stays exact: the quarter now runs (8, 0) to (0, 1).
      {{"stretch", Matrix3d::scaling(4, 1, 1, Point3d::origin())}, {0, 0}, {8, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.name);
    Ellipse e({0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5, 0, kPi / 2);
    Point3d oldMid = e.pointAtParam(kPi / 4);
    ASSERT_EQ(e.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(e.center(), c.center);
    expectNear(e.pointAtParam(e.startParam()), c.start);
    expectNear(e.pointAtParam(e.endParam()), c.end);
    expectNear(e.normal(), Vector3d::zAxis());
    EXPECT_LE(e.radiusRatio(), 1.0);
    double sweep = geom::normalizeAngle(e.endParam() - e.startParam());
    expectNear(e.pointAtParam(e.startParam() + sweep / 2), c.t.m.apply(oldMid));
  }
  // A stretch across the major axis swaps the axes: a 2 x 1 ellipse stretched 4 times along
  // Y is 2 wide and 4 high.
  Ellipse full({0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5);
  ASSERT_EQ(full.transformBy(Matrix3d::scaling(1, 4, 1, Point3d::origin())), ErrorStatus::eOk);
  EXPECT_NEAR(full.majorAxis().length(), 4, kTol);
  EXPECT_NEAR(full.radiusRatio(), 0.5, kTol);
  EXPECT_TRUE(full.isFull());
}

// Text: "AB" at (2, 0), height 1, rotation 0.
TEST(SimpleEntityTransform, TextPositionRotationHeight) {
  struct Case {
    Transform t;
    Point3d position;
    double rotation, height;
    bool backward;
  };
  const Case cases[] = {
      {kMove, {12, 5}, 0, 1, false},
      {kRotate, {2, 2}, kPi / 2, 1, false},
      // Mirrored text runs backward from the mirrored insertion point.
      {kMirror, {-2, 0}, 0, 1, true},
      {kScale, {4, 0}, 0, 2, false},
      {{"mirror in X", Matrix3d::mirroring({0, 0, 0}, {1, 0, 0})}, {2, 0}, kPi, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.name);
    Text t({2, 0}, "AB", 1);
    t.setHorizontalMode(TextHorzMode::kRight);
    t.setAlignmentPoint({4, 0});
    ASSERT_EQ(t.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(t.position(), c.position);
    expectNear(t.alignmentPoint(), c.t.m.apply({4, 0}));
    EXPECT_NEAR(t.rotation(), c.rotation, kTol);
    EXPECT_NEAR(t.height(), c.height, kTol);
    EXPECT_NEAR(t.widthFactor(), 1, kTol);
    EXPECT_EQ(t.isMirroredInX(), c.backward);
  }
  // Mirroring twice gives the text back.
  Text twice({2, 0}, "AB", 1);
  twice.transformBy(kMirror.m);
  twice.transformBy(kMirror.m);
  EXPECT_FALSE(twice.isMirroredInX());
  EXPECT_NEAR(twice.rotation(), 0, kTol);
  // A stretch along the baseline widens the letters and keeps their height.
  Text stretched({0, 0}, "AB", 1);
  stretched.transformBy(Matrix3d::scaling(3, 1, 1, Point3d::origin()));
  EXPECT_NEAR(stretched.height(), 1, kTol);
  EXPECT_NEAR(stretched.widthFactor(), 3, kTol);
}

// MText at (2, 0), height 1, width 10.
TEST(SimpleEntityTransform, MTextLocationDirectionHeight) {
  struct Case {
    Transform t;
    Point3d location;
    Vector3d direction, normal;
    double height;
  };
  const Case cases[] = {
      {kMove, {12, 5}, {1, 0, 0}, {0, 0, 1}, 1},
      {kRotate, {2, 2}, {0, 1, 0}, {0, 0, 1}, 1},
      // The image of the text reads mirrored: seen from the flipped normal it is upright.
      {kMirror, {-2, 0}, {-1, 0, 0}, {0, 0, -1}, 1},
      {kScale, {4, 0}, {1, 0, 0}, {0, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t.name);
    MText m({2, 0}, "AB", 1);
    m.setWidth(10);
    ASSERT_EQ(m.transformBy(c.t.m), ErrorStatus::eOk);
    expectNear(m.location(), c.location);
    expectNear(m.direction(), c.direction);
    expectNear(m.normal(), c.normal);
    EXPECT_NEAR(m.textHeight(), c.height, kTol);
    EXPECT_NEAR(m.width(), 10 * c.height, kTol);
  }
}

// LWPOLYLINE: (0, 0) -> (2, 0) straight, then a half circle through (3, 1) to (2, 2).
TEST(SimpleEntityTransform, LwPolylineVerticesAndBulges) {
  for (const Transform& t : {kMove, kRotate, kMirror, kScale}) {
    SCOPED_TRACE(t.name);
    LwPolyline p;
    p.addVertex({0, 0});
    p.addVertex({2, 0}, 1, 0.1, 0.1);
    p.addVertex({2, 2});
    ASSERT_EQ(p.transformBy(t.m), ErrorStatus::eOk);
    expectNear(p.pointAt(0), t.m.apply({0, 0}));
    expectNear(p.pointAt(1), t.m.apply({2, 0}));
    expectNear(p.pointAt(2), t.m.apply({2, 2}));
    // A mirror turns the bulge over; the arc still passes the image of (3, 1).
    bool mirror = std::string(t.name) == "mirror", scale = std::string(t.name) == "scale";
    EXPECT_EQ(p.bulgeAt(1), mirror ? -1 : 1);
    expectNear(geom::bulgeSegmentMidpoint(p.point2dAt(1), p.point2dAt(2), p.bulgeAt(1)),
               t.m.apply({3, 1}).to2d());
    EXPECT_NEAR(p.vertex(1).startWidth, scale ? 0.2 : 0.1, kTol);
  }
}

TEST(SimpleEntityTransform, RefusalsAndOpenState) {
  Matrix3d stretch = Matrix3d::scaling(2, 1, 1, Point3d::origin());
  Arc arc({0, 0}, 1, 0, 1);
  EXPECT_EQ(arc.transformBy(stretch), ErrorStatus::eNotApplicable);
  Circle circle({0, 0}, 1);
  EXPECT_EQ(circle.transformBy(stretch), ErrorStatus::eNotApplicable);
  LwPolyline bulged;
  bulged.addVertex({0, 0}, 0.5);
  bulged.addVertex({1, 0});
  EXPECT_EQ(bulged.transformBy(stretch), ErrorStatus::eNotApplicable);
  LwPolyline straight;
  straight.addVertex({0, 0});
  straight.addVertex({1, 1});
  EXPECT_EQ(straight.transformBy(stretch), ErrorStatus::eOk);
  expectNear(straight.pointAt(1), {2, 1});

  Database db;
  ObjectId id;
  ASSERT_EQ(db.appendEntity(std::make_unique<Arc>(Point3d(0, 0), 1, 0, 1), id), ErrorStatus::eOk);
  Arc* reader = nullptr;
  ASSERT_EQ(db.open(reader, id, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(reader->transformBy(kMove.m), ErrorStatus::eNotOpenForWrite);
  reader->close();
}

TEST(SimpleEntityExtents, ArcsUseTheirQuadrantPoints) {
  struct Case {
    const char* name;
    double start, end;  // degrees
    Point2d lo, hi;
  };
  const double r2 = std::sqrt(2.0);
  // Center (1, 1), radius 2.
  const Case cases[] = {
      {"45 to 200 passes 90 and 180",
       45,
       200,
       {-1, 1 + 2 * std::sin(geom::toRadians(200))},
       {1 + r2, 3}},
      {"300 to 60 passes 0",
       300,
       60,
       {1 + 2 * 0.5, 1 - 2 * std::sin(geom::toRadians(60))},
       {3, 1 + 2 * std::sin(geom::toRadians(60))}},
      {"10 to 80 passes none",
       10,
       80,
       {1 + 2 * std::cos(geom::toRadians(80)), 1 + 2 * std::sin(geom::toRadians(10))},
       {1 + 2 * std::cos(geom::toRadians(10)), 1 + 2 * std::sin(geom::toRadians(80))}},
      {"full turn", 30, 30, {-1, -1}, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arc arc({1, 1}, 2, geom::toRadians(c.start), geom::toRadians(c.end));
    geom::Extents3d box;
    ASSERT_TRUE(arc.extents(box));
    expectNear(box.min().to2d(), c.lo);
    expectNear(box.max().to2d(), c.hi);
  }
  // A circle standing in the YZ plane (normal X; centre 5 along it) is flat in X.
  Circle upright({0, 0, 5}, 2);
  upright.setNormal({1, 0, 0});
  geom::Extents3d box;
  ASSERT_TRUE(upright.extents(box));
  expectNear(box.min(), {5, -2, -2});
  expectNear(box.max(), {5, 2, 2});
  // A thick arc adds its top.
  Arc thick({0, 0}, 1, 0, kPi / 2);
  thick.setThickness(3);
  ASSERT_TRUE(thick.extents(box));
  EXPECT_NEAR(box.max().z, 3, kTol);
  // An ellipse turned 45 degrees: half-width sqrt(ux^2 + vx^2).
  Ellipse e({0, 0}, {0, 0, 1}, {r2, r2, 0}, 0.5);
  ASSERT_TRUE(e.extents(box));
  EXPECT_NEAR(box.max().x, std::sqrt(2 + 0.5), kTol);
  EXPECT_NEAR(box.min().y, -std::sqrt(2 + 0.5), kTol);
}

TEST(SimpleEntityExtents, TextEstimates) {
  geom::Extents3d box;
  EXPECT_FALSE(Text({0, 0}, "", 1).extents(box));
  // 0.6 of the height per narrow character, a full height per Hangul syllable.
  ASSERT_TRUE(Text({0, 0}, "AB", 1).extents(box));
  expectNear(box.max(), {1.2, 1, 0});
  ASSERT_TRUE(Text({0, 0}, "평면도", 2).extents(box));
  expectNear(box.max(), {6, 2, 0});
  Text centered({0, 0}, "평면도", 2);
  centered.setHorizontalMode(TextHorzMode::kCenter);
  centered.setVerticalMode(TextVertMode::kTop);
  centered.setAlignmentPoint({10, 10});
  ASSERT_TRUE(centered.extents(box));
  expectNear(box.min(), {7, 8, 0});
  expectNear(box.max(), {13, 10, 0});
  Text backward({0, 0}, "AB", 1);
  backward.setGenerationFlags(kTextBackward);
  ASSERT_TRUE(backward.extents(box));
  expectNear(box.min(), {-1.2, 0, 0});

  // MText: widest line, rows spaced 5/3 of the height, hung from the top-left.
  MText m({0, 10}, "AB\\PABCD", 1);
  ASSERT_TRUE(m.extents(box));
  expectNear(box.min(), {0, 10 - (1 + 5.0 / 3), 0});
  expectNear(box.max(), {2.4, 10, 0});
  EXPECT_FALSE(MText({0, 0}, "{\\H2x;}", 1).extents(box));
}

TEST(SimpleEntityCrossing, ArcGapAndArc) {
  // Radius 10 about the origin from 0 to 270 degrees: the gap is the fourth quadrant.
  Arc arc({0, 0}, 10, 0, 3 * kPi / 2);
  struct Case {
    const char* name;
    Point2d lo, hi;
    bool crosses;
  };
  const Case cases[] = {
      {"straddles the circle in the gap", {5, -9}, {9, -5}, false},
      {"touches the circle at a gap point", {6, -6}, {8, -5}, false},
      {"straddles the arc", {5, 5}, {9, 9}, true},
      {"holds the whole arc", {-11, -11}, {11, 11}, true},
      {"inside the circle, clear of the arc", {-2, -2}, {2, 2}, false},
      {"touches the end point", {-1, -11}, {1, -10}, true},
      {"outside", {11, 0}, {12, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arc.crossesRect(c.lo, c.hi), c.crosses);
  }
  // The same arc about -Z runs clockwise in plan: from (-10, 0) up to (0, 10) when 0..90.
  Arc flipped({0, 0}, 10, 0, kPi / 2);
  flipped.setNormal({0, 0, -1});
  EXPECT_TRUE(flipped.crossesRect({-8, 5}, {-6, 9}));
  EXPECT_FALSE(flipped.crossesRect({6, 6}, {8, 8}));

  Circle circle({0, 0}, 10);
  EXPECT_FALSE(circle.crossesRect({-2, -2}, {2, 2}));
  EXPECT_TRUE(circle.crossesRect({5, -9}, {9, -5}));
  Ellipse ellipse({0, 0}, {0, 0, 1}, {10, 0, 0}, 0.2);
  EXPECT_FALSE(ellipse.crossesRect({-1, 3}, {1, 4}));  // inside the ellipse's box only
  EXPECT_TRUE(ellipse.crossesRect({-1, 1}, {1, 4}));
}

TEST(SimpleEntityCrossing, FilledShapes) {
  Solid square({0, 0}, {10, 0}, {0, 10}, {10, 10});
  EXPECT_TRUE(square.crossesRect({4, 4}, {6, 6}));  // inside the fill
  EXPECT_FALSE(square.crossesRect({11, 11}, {12, 12}));
  Solid triangle({0, 0}, {10, 0}, {0, 10});
  EXPECT_FALSE(triangle.crossesRect({7, 7}, {9, 9}));  // in the box, off the triangle
  EXPECT_TRUE(triangle.crossesRect({4, 4}, {6, 6}));
}

}  // namespace
