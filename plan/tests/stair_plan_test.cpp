// The straight stair in plan (types 1-3): walking line, arrow, text, cut lines, tread lines and
// non-slip marks from the picks (0,0), (1200,0), (1200,5000) with the defaults (W 1200, T 300,
// N 10, k 1, text size 3).
#include <cmath>

#include "plan/tests/stair_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

constexpr const char* kStraightPicks = "0,0\n1200,0\n1200,5000\n";

class StraightStair : public StairTest {
 protected:
  std::vector<StairPline> marks() {
    std::vector<StairPline> out;
    for (const StairPline& p : stairPlines())
      if (p.layer == stairLayer) out.push_back(p);
    return out;
  }
  std::vector<Seg> treads() { return linesOn(stairLayer); }
  static std::vector<Point3d> markAt(double y, double side) {
    return {{100, y, 0}, {100, y + side, 0}, {1100, y + side, 0}, {1100, y, 0}};
  }
  // The arrowhead is the closed six-vertex polyline on the symbol layer whose first vertex is
  // its tip.
  std::vector<Point3d> arrowTips() {
    std::vector<Point3d> tips;
    for (const StairPline& p : stairPlines())
      if (p.layer == symbolLayer && p.closed && p.points.size() == 6) tips.push_back(p.points[0]);
    return tips;
  }
};

TEST_F(StraightStair, DefaultsDrawTheWalkingLineTextTreadsAndMarks) {
  std::string out = stair("", kStraightPicks);
  EXPECT_NE(out.find("\n시작점: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n방향: "), std::string::npos) << out;

  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].layer, symbolLayer);
  EXPECT_TRUE(SamePoints({c[0].center}, {{600, 1200, 0}}));
  EXPECT_DOUBLE_EQ(c[0].radius, 1);

  std::vector<Seg> expectedTreads;
  for (int i = 0; i < 10; ++i)
    expectedTreads.push_back(seg(stairLayer, 0, 1200 + 300 * i, 1200, 1200 + 300 * i));
  EXPECT_TRUE(SameLines(treads(), expectedTreads));
  EXPECT_TRUE(SameLines(linesOn(symbolLayer), {seg(symbolLayer, 600, 1200, 600, 3900)}));
  EXPECT_TRUE(SamePoints(arrowTips(), {{600, 3900, 0}}));

  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "DN");
  EXPECT_EQ(t[0].layer, textLayer);
  EXPECT_TRUE(t[0].middle);
  EXPECT_DOUBLE_EQ(t[0].height, 3);
  EXPECT_TRUE(SamePoints({t[0].at}, {{600, 1195, 0}}));

  auto m = marks();
  ASSERT_EQ(m.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(SamePoints(m[i].points, markAt(1200 + 300 * i, -30))) << i;
    EXPECT_TRUE(m[i].nonSlip) << i;
  }
  EXPECT_EQ(nonSlipMarked(), 10);
  // The command's variables are back and the document unlocked.
  EXPECT_EQ(sysInt("OSMODE"), 0);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
}

TEST_F(StraightStair, UpPutsTheTextAndTheMarksOnTheOtherSide) {
  stair("#click 603\n", kStraightPicks);
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "UP");
  auto m = marks();
  ASSERT_EQ(m.size(), 10u);
  EXPECT_TRUE(SamePoints(m[0].points, markAt(1200, 30)));
  EXPECT_TRUE(SamePoints(m[9].points, markAt(3900, 30)));
}

TEST_F(StraightStair, TypeTwoDrawsBothHalvesWithTwoCutsAndEveryTread) {
  stair(typeActions(0, 2) + "#click 603\n", kStraightPicks);
  // DN half from O to M (the middle), UP half from E back to C = M + 2.
  EXPECT_TRUE(SamePoints(arrowTips(), {{600, 2550, 0}, {600, 2552, 0}}));
  std::vector<std::string> words;
  for (const StairText& t : texts())
    words.push_back(t.text + "@" + std::to_string(int(std::lround(t.at.y))));
  EXPECT_EQ(words, (std::vector<std::string>{"DN@1195", "UP@3905"}));
  EXPECT_EQ(circles().size(), 2u);
  EXPECT_EQ(treads().size(), 10u);
  // The two long lines of each cut symbol beside the walking lines, and its Z mark.
  EXPECT_EQ(linesOn(symbolLayer).size(), 2u + 4u);
  int zMarks = 0;
  for (const StairPline& p : stairPlines())
    zMarks += p.layer == symbolLayer && !p.closed && p.points.size() == 4;
  EXPECT_EQ(zMarks, 2);
  // Marks as for "DN" whatever the direction.
  auto m = marks();
  ASSERT_EQ(m.size(), 10u);
  for (const StairPline& p : m)
    EXPECT_TRUE(SamePoints(p.points, markAt(p.points[0].y, -30)));
}

TEST_F(StraightStair, TypeThreeStopsTheTreadsAtTheCut) {
  // N 9 (odd): the cut at M (600, 2401), one past the middle; non-slip off.
  stair(typeActions(0, 3) + "#set 590 9\n#click 604\n#dialog 140\n#click 579\n#close 1\n",
        kStraightPicks);
  std::vector<Seg> treadLines;
  for (const Seg& s : treads())
    if (std::abs(s.a.y - s.b.y) < 1e-9) treadLines.push_back(s);
  const double cutX = 605.4950;  // where the cut line crosses y 2400
  ASSERT_EQ(treadLines.size(), 5u);
  EXPECT_TRUE(SameLines(treadLines,
                        {seg(stairLayer, 0, 1200, 1200, 1200), seg(stairLayer, 0, 1500, 1200, 1500),
                         seg(stairLayer, 0, 1800, 1200, 1800), seg(stairLayer, 0, 2100, 1200, 2100),
                         seg(stairLayer, 0, 2400, cutX, 2400)},
                        1e-3));
  EXPECT_TRUE(SamePoints(arrowTips(), {{600, 2401, 0}}));
  EXPECT_EQ(nonSlipMarked(), 0);
}

TEST_F(StraightStair, NonSlipTypeTwoAddsASecondLineFifteenFromTheTread) {
  stair("#click 604\n#dialog 140\n#click 581\n#close 1\n", kStraightPicks);
  int second = 0;
  for (const StairPline& p : marks())
    if (p.points.size() == 2) {
      ++second;
      EXPECT_TRUE(p.nonSlip);
      EXPECT_NEAR(p.points[0].x, 100, 1e-9);
      EXPECT_NEAR(p.points[1].x, 1100, 1e-9);
      EXPECT_NEAR(std::fmod(p.points[0].y - 1200 + 15, 300), 0, 1e-9);
    }
  EXPECT_EQ(second, 10);
  EXPECT_EQ(nonSlipMarked(), 20);
}

TEST_F(StraightStair, SimplePlanDrawsNoMarks) {
  stair(typeActions(583, 1), kStraightPicks);
  EXPECT_EQ(treads().size(), 10u);
  EXPECT_EQ(nonSlipMarked(), 0);
  EXPECT_TRUE(marks().empty());
}

TEST_F(StraightStair, AnythingButAPointEndsTheDrawingWithNothingDrawn) {
  for (const char* answers : {"\n", "0,0\n\n", "0,0\n1200,0\n\n"}) {
    stair("", answers);
    EXPECT_TRUE(host.db().modelSpaceEntities().empty()) << answers;
    EXPECT_EQ(sysInt("OSMODE"), 0) << answers;
  }
}

TEST_F(StraightStair, SiteCoordinatesKeepTheGeometry) {
  offset = 5e7;
  stair("", at(0, 0) + "\n" + at(1200, 0) + "\n" + at(1200, 5000) + "\n");
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(SamePoints({c[0].center}, {pt(600, 1200)}, 1e-6));
  auto m = marks();
  ASSERT_EQ(m.size(), 10u);
  EXPECT_TRUE(SamePoints(m[3].points,
                         {pt(100, 2100), pt(100, 2070), pt(1100, 2070), pt(1100, 2100)}, 1e-6));
}

}  // namespace
}  // namespace plantest
