// The box index: the numbers of the rectangles a query meets, each once and in order, with
// touching boxes found and boxes added after a query found as well.
#include "host/geom/box_index.h"

#include <gtest/gtest.h>

namespace host::geom {
namespace {

using Numbers = std::vector<std::uint32_t>;

TEST(BoxIndex, FindsTheRectanglesAQueryMeets) {
  BoxIndex index;
  index.add({{0, 0}, {10, 10}}, 7);
  index.add({{20, 0}, {30, 10}}, 3);
  index.add({{-5, -5}, {-1, -1}}, 7);  // a second box under 7
  index.add({{40, 40}, {40, 40}}, 9);  // a point
  index.add(Extents2d(), 11);          // empty: not added
  EXPECT_EQ(index.size(), 4u);
  struct Case {
    const char* what;
    Extents2d query;
    Numbers found;
  } cases[] = {
      {"inside one", {{1, 1}, {2, 2}}, {7}},
      {"touching an edge", {{10, 5}, {20, 6}}, {3, 7}},
      {"both boxes of one number, once", {{-10, -10}, {5, 5}}, {7}},
      {"all, in increasing order", {{-100, -100}, {100, 100}}, {3, 7, 9}},
      {"the point", {{39, 39}, {41, 41}}, {9}},
      {"between", {{11, 11}, {19, 19}}, {}},
      {"empty query", Extents2d(), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.meeting(c.query), c.found) << c.what;
  // Added after a query: found by the next one.
  index.add({{12, 12}, {14, 14}}, 1);
  EXPECT_EQ(index.meeting({{11, 11}, {19, 19}}), Numbers{1});
  EXPECT_EQ(index.meeting({{-100, -100}, {100, 100}}), (Numbers{1, 3, 7, 9}));
}

TEST(BoxIndex, ThousandsOfBoxesAnswerAsATestOfEachWould) {
  BoxIndex index;
  std::vector<Extents2d> boxes;
  for (std::uint32_t i = 0; i < 5000; ++i) {
    const double x = (i * 7919) % 1000, y = (i * 104729) % 1000;
    boxes.emplace_back(Point2d{x, y}, Point2d{x + i % 13, y + i % 5});
    index.add(boxes.back(), i);
  }
  for (const Extents2d& query : {Extents2d({100, 100}, {150, 400}), Extents2d({0, 990}, {999, 999}),
                                 Extents2d({500.5, 500.5}, {500.5, 500.5})}) {
    Numbers expected;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].intersects(query, Tolerance{0, 0})) expected.push_back(i);
    EXPECT_EQ(index.meeting(query), expected);
  }
}

}  // namespace
}  // namespace host::geom
