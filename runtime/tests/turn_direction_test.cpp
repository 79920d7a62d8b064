// The turn at a point: straight on, left and right, also on a vertical path.
#include <gtest/gtest.h>

#include "runtime/turn_direction.h"

namespace {

TEST(TurnDirection, StraightLeftAndRight) {
  const struct {
    host::geom::Point3d a, b, c;
    int turn;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, 1},  {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, 2},
      {{0, 0, 0}, {10, 0, 0}, {20, -5, 0}, 3}, {{0, 0, 0}, {0, 10, 0}, {-5, 20, 0}, 2},
      {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetTurnDirection(c.a, c.b, c.c), c.turn) << c.c.x << "," << c.c.y;
}

}  // namespace
