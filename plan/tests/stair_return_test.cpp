// The return stair in plan (types 4-6): two flights F = (w - g - 100) / 2 wide from the
// landing edge (0,0)-(2600,0) with g 100, the walking line over both, the handrail outlines
// and the landing pattern lines.
#include <algorithm>
#include <cmath>

#include "plan/tests/stair_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

constexpr const char* kReturnPicks = "0,0\n2600,0\n2600,5000\n";

class ReturnStair : public StairTest {
 protected:
  // Dialog 143 with the type picked and dialog 140's actions.
  std::string returnStair(int type, const std::string& settingsActions = "") {
    std::string actions = typeActions(0, type);
    if (!settingsActions.empty())
      actions += "#click 604\n#dialog 140\n" + settingsActions + "#close 1\n";
    return stair(actions, kReturnPicks);
  }
  std::vector<StairPline> closedOn(const std::string& layer) {
    std::vector<StairPline> out;
    for (const StairPline& p : stairPlines())
      if (p.layer == layer && p.closed) out.push_back(p);
    return out;
  }
  static std::vector<Point3d> box(double x1, double y1, double x2, double y2) {
    return {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
  }
};

TEST_F(ReturnStair, TypeFourDrawsBothFlightsTheWalkingLineAndThreeHandrails) {
  returnStair(4);
  // F = 1200; rows every 300 from 1200 to 3900.
  std::vector<Seg> expected;
  for (int i = 0; i < 10; ++i) {
    const double y = 1200 + 300 * i;
    expected.push_back(seg(stairLayer, 0, y, 1200, y));
    expected.push_back(seg(stairLayer, 1250, y, 1300, y));
    expected.push_back(seg(stairLayer, 1300, y, 1350, y));
    expected.push_back(seg(stairLayer, 1400, y, 2600, y));
  }
  EXPECT_TRUE(SameLines(linesOn(stairLayer), expected));
  // Walking line E, H, G, I: from the top of the first flight down to the landing, across and
  // up the second.
  bool walking = false;
  for (const StairPline& p : stairPlines())
    if (p.layer == symbolLayer && !p.closed && p.points.size() == 4)
      walking =
          SamePoints(p.points, {{600, 3900, 0}, {600, 600, 0}, {2000, 600, 0}, {2000, 3900, 0}});
  EXPECT_TRUE(walking);
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(SamePoints({c[0].center}, {{600, 3900, 0}}));
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(SamePoints({t[0].at}, {{600, 3905, 0}}));
  // Handrails (type 1): outer 200 wide from 150 into the landing, middle g wide from 100, the
  // inner one g - 100 wide; only the outer one carries the auto-scale mark.
  auto rails = closedOn(stairLayer);
  ASSERT_EQ(rails.size(), 3u);
  EXPECT_TRUE(SamePoints(rails[0].points, box(1200, 1050, 1400, 4050)));
  EXPECT_TRUE(SamePoints(rails[1].points, box(1250, 1100, 1350, 4000)));
  EXPECT_TRUE(SamePoints(rails[2].points,
                         {{1300, 1200, 0}, {1300, 1200, 0}, {1300, 3900, 0}, {1300, 3900, 0}}));
  EXPECT_TRUE(rails[0].nonSlip);
  EXPECT_FALSE(rails[1].nonSlip);
  EXPECT_FALSE(rails[2].nonSlip);
  // Non-slip marks of both flights, DN: the first flight's toward a, the second's against it.
  int first = 0, second = 0;
  for (const StairPline& p : stairPlines())
    if (p.nonSlip) {
      if (p.points[0].x < 1300)
        first += p.points[1].y > p.points[0].y;
      else
        second += p.points[1].y < p.points[0].y;
    }
  EXPECT_EQ(first, 10);
  EXPECT_EQ(second, 10);
}

TEST_F(ReturnStair, RoundedHandrailsHaveHalfCircleEnds) {
  returnStair(4, "#click 570\n");
  auto rails = closedOn(stairLayer);
  ASSERT_EQ(rails.size(), 3u);
  const StairPline& outer = rails[0];
  ASSERT_GE(outer.points.size(), 4u);
  EXPECT_TRUE(SamePoints({outer.points[0], outer.points[1], outer.points[2], outer.points[3]},
                         {{1200, 3950, 0}, {1200, 1150, 0}, {1400, 1150, 0}, {1400, 3950, 0}}));
  // Half circles: bulge ±1 on the two end segments, straight sides.
  EXPECT_NEAR(std::abs(outer.bulges[1]), 1, 1e-9);
  EXPECT_NEAR(std::abs(outer.bulges[3]), 1, 1e-9);
  EXPECT_NEAR(outer.bulges[0], 0, 1e-9);
  EXPECT_NEAR(outer.bulges[2], 0, 1e-9);
}

// The handrail outlines carried no auto-scale mark, so the scale tools passed the handrail by:
// the outer square outline carries it, both rounded ones do, the inner outline never does, and
// with or without non-slip marks.
TEST_F(ReturnStair, HandrailOutlinesCarryTheAutoScaleMark) {
  struct Case {
    int type;
    const char* settings;  // dialog 140's actions; each case keeps those before it
    std::vector<bool> marked;
  };
  const Case cases[] = {{4, "", {true, false, false}},
                        {5, "", {true, false, false}},
                        {5, "#click 570\n", {true, true, false}},
                        {6, "#click 579\n", {true, true, false}}};  // non-slip marks off
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.settings);
    freshDrawing();
    returnStair(c.type, c.settings);
    const std::vector<StairPline> rails = closedOn(stairLayer);
    ASSERT_EQ(rails.size(), c.marked.size());
    for (std::size_t i = 0; i < rails.size(); ++i)
      EXPECT_EQ(rails[i].nonSlip, c.marked[i]) << "outline " << i;
  }
  EXPECT_EQ(nonSlipMarked(), 2);  // the last stair's marks are its two rounded outlines
}

TEST_F(ReturnStair, LandingPatternLinesLeaveAGapAtTheHandrail) {
  struct Case {
    int landing;
    bool square;
    std::vector<Seg> pattern;
  };
  const double dx = 50 * 1200.0 / 1300.0;   // the diagonal at the middle outline's side
  const double dy = 100 * 1200.0 / 1300.0;  // and at the outer outline's side
  const std::vector<Seg> diagonals = {
      seg("", 1300, 1200, 1250, 1200 - dx), seg("", 1200, 1200 - dy, 0, 0),
      seg("", 1300, 1200, 1350, 1200 - dx), seg("", 1400, 1200 - dy, 2600, 0)};
  const std::vector<Seg> centre = {seg("", 1300, 1200, 1300, 1150), seg("", 1300, 1100, 1300, 0)};
  std::vector<Seg> both = diagonals;
  both.insert(both.end(), centre.begin(), centre.end());
  for (const Case& c :
       {Case{1, true, {}}, Case{2, true, centre}, Case{3, true, diagonals}, Case{4, true, both}}) {
    returnStair(4, "#click " + std::to_string(572 + c.landing) + "\n");
    std::vector<Seg> pattern;
    for (const Seg& s : linesOn(stairLayer))
      if (s.a.y < 1200 - 1e-9 || s.b.y < 1200 - 1e-9) pattern.push_back({"", s.a, s.b});
    EXPECT_TRUE(SameLines(pattern, c.pattern, 1e-6)) << "landing " << c.landing;
    run("erase\nall\n\n");
  }
}

TEST_F(ReturnStair, RoundedHandrailGapsRunFromHalfGToHalfGPlusHundred) {
  returnStair(4, "#click 570\n#click 573\n#click 576\n");
  const double along = std::hypot(1300.0, 1200.0);
  const double ux = 1300 / along, uy = 1200 / along;
  std::vector<Seg> expected = {seg("", 1300, 1200, 1300, 1150),
                               seg("", 1300, 1100, 1300, 0),
                               seg("", 1300, 1200, 1300 - 50 * ux, 1200 - 50 * uy),
                               seg("", 1300 - 100 * ux, 1200 - 100 * uy, 0, 0),
                               seg("", 1300, 1200, 1300 + 50 * ux, 1200 - 50 * uy),
                               seg("", 1300 + 100 * ux, 1200 - 100 * uy, 2600, 0)};
  std::vector<Seg> pattern;
  for (const Seg& s : linesOn(stairLayer))
    if (s.a.y < 1200 - 1e-9 || s.b.y < 1200 - 1e-9) pattern.push_back({"", s.a, s.b});
  EXPECT_TRUE(SameLines(pattern, expected));
}

TEST_F(ReturnStair, TypesFiveAndSixCutTheSecondFlight) {
  // The cut at K = G + (L/2 + T) = (2000, 2250) spanning the flight.
  returnStair(6);
  std::vector<Seg> secondTreads;
  for (const Seg& s : linesOn(stairLayer))
    if (std::abs(s.a.y - s.b.y) < 1e-9 && std::min(s.a.x, s.b.x) >= 1400 - 1e-9)
      secondTreads.push_back(s);
  // Rows at 1200 to 1800 whole; 2100 and 2400 meet the cut (from (1400, 2469.4) down to
  // (2600, 2032.6)) and run from U2 to it; none beyond.
  ASSERT_EQ(secondTreads.size(), 5u);
  std::vector<double> ends;
  for (const Seg& s : secondTreads)
    ends.push_back(std::max(s.a.x, s.b.x));
  std::sort(ends.begin(), ends.end());
  EXPECT_NEAR(ends[0], 1590.6, 0.1);
  EXPECT_NEAR(ends[1], 2414.9, 0.1);
  EXPECT_NEAR(ends[2], 2600, 1e-9);
  EXPECT_NEAR(ends[4], 2600, 1e-9);
  // Type 5 draws every row and both walking lines.
  run("erase\nall\n\n");
  returnStair(5);
  EXPECT_EQ(circles().size(), 2u);
  std::vector<std::string> words;
  for (const StairText& t : texts())
    words.push_back(t.text);
  EXPECT_EQ(words, (std::vector<std::string>{"DN", "UP"}));
}

}  // namespace
}  // namespace plantest
