// The elevation symbol: the circle mark with its reference line at scale 100, the filled
// form as one polyline, the leader's shortest length, the ground line, and the level carried
// from mark to mark.
#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

class ElevationSymbol : public SymbolTest {
 protected:
  std::string dialog(const std::string& extra = "") {
    return "#dialog 724\n" + extra + "#close 1\n";
  }
};

TEST_F(ElevationSymbol, ReferenceLineMarkAtScale100) {
  setLtscale(100);
  // Type 1, fill off.
  const std::string out =
      run(dialog("#click 421\n#click 416\n") + "elevationSymbolDraw\n0,0\n\n\n");
  EXPECT_NE(out.find("\n층고 : EL. <0>: "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(
      lines(),
      {{{-800, 0, 0}, {800, 0, 0}}, {{0, -800, 0}, {0, 800, 0}}, {{800, 0, 0}, {2900, 0, 0}}}));
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].radius, 400, 1e-9);
  EXPECT_EQ(c[0].layer, "SYMBOL");
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "EL. 0");
  EXPECT_TRUE(Near(t[0].at, {1850, 300, 0}));
  EXPECT_NEAR(t[0].height, 300, 1e-9);
  EXPECT_EQ(t[0].layer, "TEX");
}

TEST_F(ElevationSymbol, FilledMarkIsOnePolylineWithTwoWideQuadrants) {
  setLtscale(1);
  run(dialog() + "elevationSymbolDraw\n0,0\n\n\n");
  EXPECT_EQ(count("LINE") + count("CIRCLE"), 0);
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  // R 4: arms out to 8, arcs on 4, the wide arcs on 2 through the fourth and second quadrants.
  EXPECT_TRUE(SamePoints(p[0].points, {{-8, 0, 0},
                                       {-4, 0, 0},
                                       {0, -4, 0},
                                       {0, -8, 0},
                                       {0, -2, 0},
                                       {2, 0, 0},
                                       {8, 0, 0},
                                       {4, 0, 0},
                                       {0, 4, 0},
                                       {0, 8, 0},
                                       {0, 2, 0},
                                       {-2, 0, 0}}));
  for (std::size_t i = 0; i + 1 < p[0].points.size(); ++i) {
    const double width = i == 4 || i == 10 ? 8 : 0;
    EXPECT_NEAR(p[0].startWidths[i], width, 1e-9) << i;
  }
  EXPECT_EQ(p[0].layer, "SYMBOL");
  // Type 0: the text half a text height (whole units) right of the cross, middle left.
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(Near(t[0].at, {9, 0, 0}));
}

TEST_F(ElevationSymbol, LeaderOfAtLeastFourRadii) {
  setLtscale(1);
  const std::string out =
      run(dialog("#click 422\n#click 416\n") + "elevationSymbolDraw\n0,0\n0,15.9\n0,0\n0,16\n\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 거리가 너무 작습니다."), std::string::npos) << out;
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(p[0].closed);
  EXPECT_TRUE(SamePoints(p[0].points,
                         {{0, 3, 0}, {-1, 3, 0}, {0, 0, 0}, {1, 3, 0}, {0, 3, 0}, {0, 16, 0}}));
  ASSERT_EQ(circles().size(), 1u);
  EXPECT_TRUE(Near(circles()[0].center, {0, 16, 0}));
  EXPECT_EQ(count("TEXT"), 1);
}

TEST_F(ElevationSymbol, GroundLinesCarryTheLevel) {
  setLtscale(1);
  const std::string out =
      run(dialog("#click 423\n") + "elevationSymbolDraw\n0,0\n\n100,0\n5\n200,0\n\n\n");
  const std::size_t first = out.find("\n지반선 : GL. <0>: ");
  ASSERT_NE(first, std::string::npos) << out;
  const std::size_t second = out.find("\n지반선 : GL. <0>: ", first + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_NE(out.find("\n지반선 : GL. <5>: ", second), std::string::npos) << out;
  auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, "GL. 0");
  EXPECT_EQ(t[1].text, "GL. 5");
  EXPECT_EQ(t[2].text, "GL. 5");
  // h 3, "GL. 0" of 5 characters: the line from 3 left of G to 18 right, the text centred at
  // (6 x 3) / 2 = 9, 3 above.
  EXPECT_TRUE(Near(t[0].at, {9, 3, 0}));
  const double s = 3 * 0.86602540378443865;
  const std::vector<LineE> all = lines();
  ASSERT_EQ(all.size(), 12u);
  const std::vector<LineE> triangle(all.begin(), all.begin() + 4);
  EXPECT_TRUE(SameLines(triangle, {{{0, 0, 0}, {1.5, s, 0}},
                                   {{1.5, s, 0}, {-1.5, s, 0}},
                                   {{-1.5, s, 0}, {0, 0, 0}},
                                   {{-3, 0, 0}, {18, 0, 0}}}));
}

}  // namespace
}  // namespace symtest
