// What the grid and bubble tests read back: the circles, texts and polylines of model space.
#pragma once

#include <string>
#include <vector>

#include "dimensions/tests/dimension_fixture.h"

namespace dimtest {

struct CircleSeen {
  std::string layer;
  Point3d center;
  double radius;
};
struct TextSeen {
  std::string layer, text, style;
  Point3d at;  // the alignment point
  double height, rotationDegrees;
  bool middleCentred;
};
struct PolylineSeen {
  std::string layer;
  std::vector<Point3d> points;
  bool closed;
  double width;  // the widest of its segments
};

class BubbleTest : public DimensionTest {
 protected:
  void SetUp() override;
  std::vector<CircleSeen> circles();
  std::vector<TextSeen> texts();
  std::vector<PolylineSeen> polylines();
  // The circle, text and leader line of a bubble at `center` (r, text height h) whose leader
  // runs from `a` to `b`, on the layers of the shipped table.
  ::testing::AssertionResult hasBubble(const Point3d& a, const Point3d& b, const Point3d& center,
                                       double r, const std::string& label, double h,
                                       double rotation = 0);
};

}  // namespace dimtest
