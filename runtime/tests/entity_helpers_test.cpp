// Angle and rounding arithmetic, the segment test, the corner angle and the entity makers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/db/circle.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "runtime/entity_helpers.h"
#include "testing/headless_host.h"

namespace {

using host::geom::Point3d;

TEST(Rounding, RoundAndTruncate) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.345, 1), 2.3);
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.35, 1), 2.4);
  EXPECT_DOUBLE_EQ(RoundToDecimals(-1.25, 1), -1.2);
  EXPECT_DOUBLE_EQ(TruncateToDecimals(2.39, 1), 2.3);
  EXPECT_DOUBLE_EQ(TruncateToDecimals(1234.5, -2), 1200);
  EXPECT_NEAR(RadiansToDegrees(DegreesToRadians(37.5)), 37.5, 1e-12);
}

TEST(IntersectInsideSegment, InsideAtAnEndOrApart) {
  const Point3d a(0, 0), b(10, 0);
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(5, -5), Point3d(5, 5)), 1);
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(5, 0), Point3d(5, 5)), 0);       // at c
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(5, -5), Point3d(5, 0.001)), 0);  // near d
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(5, 1), Point3d(5, 5)), -1);
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(0, 1), Point3d(10, 1)), -1);  // parallel
  EXPECT_EQ(IntersectInsideSegment(a, b, Point3d(11, -5), Point3d(11, 5)), -1);
}

TEST(TurnAngle, AngleAtTheMiddlePoint) {
  auto polar = [](const Point3d& p, double degrees, double d) {
    const double a = degrees * std::numbers::pi / 180;
    return Point3d(p.x + d * std::cos(a), p.y + d * std::sin(a));
  };
  struct Case {
    double in, out, expected;  // directions p1-p2 and p2-p3, degrees
  } cases[] = {
      {10, 100, 90},   {100, 10, 90}, {0, 45, 135},
      {200, 170, 150}, {30, 30, 180},  // a straight continuation (was 0)
      {30, 210, 0},                    // turning right back
      {350, 80, 90},
  };
  for (const Case& c : cases) {
    const Point3d p1(3, 4), p2 = polar(p1, c.in, 7), p3 = polar(p2, c.out, 5);
    EXPECT_NEAR(TurnAngle(p1, p2, p3) * 180 / std::numbers::pi, c.expected, 1e-9)
        << c.in << " " << c.out;
  }
  EXPECT_EQ(TurnAngle(Point3d(1, 1), Point3d(1, 1), Point3d(2, 2)), 0);
}

TEST(EntityMakers, AppendToModelSpaceOnTheCurrentLayer) {
  qvtest::HeadlessHost host;
  ASSERT_TRUE(host.runScript("-layer\nm\n벽체\n\n"));
  host::db::ObjectId lineId, circleId, textId;
  ASSERT_EQ(AddLineEntity(lineId, Point3d(0, 0), Point3d(10, 5), 3), host::ErrorStatus::eOk);
  ASSERT_EQ(AddCircleEntity(circleId, Point3d(2, 2), 4, 256), host::ErrorStatus::eOk);
  ASSERT_EQ(AddTextEntity(textId, "평면도", Point3d(5, 6), 2.5, 90, 0, 0), host::ErrorStatus::eOk);

  auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(lineId));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->endPoint(), Point3d(10, 5));
  EXPECT_EQ(line->colorIndex(), 3);
  EXPECT_EQ(line->layer(), "벽체");
  auto* circle = dynamic_cast<const host::db::Circle*>(host.db().peek(circleId));
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->radius(), 4);
  auto* text = dynamic_cast<const host::db::Text*>(host.db().peek(textId));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->textString(), "평면도");
  EXPECT_NEAR(text->rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(text->position(), Point3d(5, 6));  // a left-aligned text stands at its point
  EXPECT_EQ(host.db().modelSpaceEntities().size(), 3u);
}

}  // namespace
