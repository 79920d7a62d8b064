// The crossings of a set of segments found through the box index must be those of the pair test
// on every pair: boxes that only meet once widened by the test's slack (a T whose stem stops a
// hair short of its bar) were never tested, and the crossing was lost.
#include "host/geom/segment_crossings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/geom/tests/geom_test_util.h"

namespace host::geom {
namespace {

std::vector<SegmentCrossing> everyPair(const std::vector<LineSeg2d>& segments) {
  std::vector<SegmentCrossing> out;
  for (std::uint32_t i = 0; i < segments.size(); ++i)
    for (std::uint32_t j = i + 1; j < segments.size(); ++j) {
      SegmentCrossing c{i, j, {}, 0};
      if (segmentsCross(segments[i], segments[j], c.at, &c.along)) out.push_back(c);
    }
  return out;
}

::testing::AssertionResult samePairs(const std::vector<SegmentCrossing>& found,
                                     const std::vector<SegmentCrossing>& expected) {
  if (found.size() != expected.size())
    return ::testing::AssertionFailure()
           << found.size() << " crossings where every pair gives " << expected.size();
  for (std::size_t k = 0; k < found.size(); ++k)
    if (found[k].first != expected[k].first || found[k].second != expected[k].second ||
        found[k].at.x != expected[k].at.x || found[k].at.y != expected[k].at.y)
      return ::testing::AssertionFailure()
             << "crossing " << k << ": " << found[k].first << "-" << found[k].second
             << " where every pair gives " << expected[k].first << "-" << expected[k].second;
  return ::testing::AssertionSuccess();
}

TEST(SegmentCrossings, NearTouchingJunctionsAreFoundAsEveryPairFindsThem) {
  const struct Case {
    const char* what;
    std::vector<LineSeg2d> segments;
    std::vector<Point2d> crossings;  // in pair order
  } cases[] = {
      {"a T whose stem starts on the bar",
       {{{0, 3000}, {6000, 3000}}, {{3000, 3000}, {3000, 9000}}},
       {{3000, 3000}}},
      {"a T whose stem starts 1e-7 above the bar",
       {{{0, 3000}, {6000, 3000}}, {{3000, 3000.0000001}, {3000, 9000}}},
       {{3000, 3000}}},
      {"a T whose stem starts 1e-7 below the bar",
       {{{0, 3000}, {6000, 3000}}, {{3000, 2999.9999999}, {3000, 9000}}},
       {{3000, 3000}}},
      {"a T whose stem stops 1e-5 short: past the slack",
       {{{0, 3000}, {6000, 3000}}, {{3000, 3000.00001}, {3000, 9000}}},
       {}},
      {"a T whose bar stops 1e-7 short of the stem",
       {{{0, 0}, {2999.9999999, 0}}, {{3000, -3000}, {3000, 3000}}},
       {{3000, 0}}},
      {"an L whose arms stop 1e-7 short of each other",
       {{{0, 0}, {5000, 0.0000001}}, {{5000.0000001, 0}, {5000, 5000}}},
       {{5000, 0}}},
      {"an X", {{{0, 0}, {6000, 6000}}, {{0, 6000}, {6000, 0}}}, {{3000, 3000}}},
      {"a slanted T 1e-7 short, at site coordinates",
       {{{1e8, 2e7}, {1e8 + 6000, 2e7 + 6000}},
        {{1e8 + 3000 + 1e-7, 2e7 + 3000}, {1e8 + 6000, 2e7}}},
       {{1e8 + 3000, 2e7 + 3000}}},
      {"three lines through one point: three crossings",
       {{{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}, {{0, -5}, {10, 5}}},
       {{5, 0}, {5, 0}, {5, 0}}},
      {"end to end on one line: parallel, none", {{{0, 0}, {3000, 0}}, {{3000, 0}, {6000, 0}}}, {}},
      {"a zero-length segment on a line: none", {{{0, 0}, {3000, 0}}, {{1000, 0}, {1000, 0}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SegmentCrossing> found = segmentCrossings(c.segments);
    EXPECT_TRUE(samePairs(found, everyPair(c.segments)));
    ASSERT_EQ(found.size(), c.crossings.size());
    for (std::size_t k = 0; k < found.size(); ++k)
      EXPECT_TRUE(near(found[k].at, c.crossings[k], 1e-6));
  }
}

// Grids of centre lines whose ends are jittered around the lines they meet, by less and by more
// than the slack: the index finds exactly the pairs the test takes, in their order.
TEST(SegmentCrossings, JitteredGridsGiveWhatEveryPairGives) {
  std::mt19937 rng(20261218);
  for (double jitter : {1e-8, 1e-7, 1e-6, 1e-3}) {
    SCOPED_TRACE(jitter);
    std::uniform_real_distribution<double> off(-jitter, jitter);
    std::vector<LineSeg2d> segments;
    for (int k = 0; k < 20; ++k) {
      const double at = 3000.0 * k;
      // Rows and columns of the grid, each split at every other crossing so that ends meet lines.
      for (int m = 0; m < 20; m += 2) {
        segments.push_back(
            {{3000.0 * m + off(rng), at + off(rng)}, {3000.0 * (m + 2) + off(rng), at + off(rng)}});
        segments.push_back(
            {{at + off(rng), 3000.0 * m + off(rng)}, {at + off(rng), 3000.0 * (m + 2) + off(rng)}});
      }
    }
    std::shuffle(segments.begin(), segments.end(), rng);
    const std::vector<SegmentCrossing> expected = everyPair(segments);
    EXPECT_TRUE(samePairs(segmentCrossings(segments), expected));
    if (jitter <= 1e-7) {
      EXPECT_GT(expected.size(), 400u);
    }
  }
}

}  // namespace
}  // namespace host::geom
