// The line symbol: the pieces of each kind from LTSCALE and the spacings, the warning of a
// short run compared at the drawn scale, the rib line's polyline, its rib count and stopping
// rules at any angle and place, and the kind stored at its click.
#include <cmath>
#include <cstdio>

#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

class LineSymbol : public SymbolTest {
 protected:
  std::string dialog(const std::string& extra = "") {
    return "#dialog 726\n" + extra + "#close 1\n";
  }
};

constexpr double kArm = 0.70710678118654752;  // cos 45

TEST_F(LineSymbol, ChevronsAtScale100) {
  setLtscale(100);
  const std::string out = run(dialog() + "lineSymbolDraw\n0,0\n10000,0\n\n");
  EXPECT_EQ(out.find("거리가 너무 짧습니다"), std::string::npos) << out;
  std::vector<std::pair<Point3d, Point3d>> expected;
  for (int i = 0; i < 6; ++i) {
    const double x = 1500.0 * i, tip = x + 1500;
    expected.push_back({{x, 0, 0}, {x + 1200, 0, 0}});
    expected.push_back({{tip, 0, 0}, {tip - 300 * kArm, 300 * kArm, 0}});
    expected.push_back({{tip, 0, 0}, {tip - 300 * kArm, -300 * kArm, 0}});
  }
  auto l = lines();
  EXPECT_TRUE(SameLines(l, expected, 1e-6));
  for (const LineE& e : l)
    EXPECT_EQ(e.layer, "SYMBOL");
}

TEST_F(LineSymbol, ArcsTakeThePlaceOfChevrons) {
  setLtscale(1);
  run(dialog("#click 439\n") + "lineSymbolDraw\n0,0\n16,0\n\n");
  auto a = arcs();
  ASSERT_EQ(a.size(), 1u);
  // Through (15 - 3 cos 45, +-3 sin 45) and its tip (15, 0).
  const double x = 15 - 3 * kArm, y = 3 * kArm;
  const double r = (y * y + (15 - x) * (15 - x)) / (2 * (15 - x));
  EXPECT_NEAR(a[0].radius, r, 1e-6);
  EXPECT_TRUE(Near(a[0].center, {15 - r, 0, 0}));
  EXPECT_TRUE(SameLines(lines(), {{{0, 0, 0}, {12, 0, 0}}}));
}

TEST_F(LineSymbol, ShortRunsWarnAtTheDrawnScale) {
  struct Case {
    const char* kind;
    double ltscale;
    const char* end;
    bool warned;
    int lines;
  } cases[] = {
      {"#click 442\n", 1, "11.9,0", true, 0},   // crosses: 11 below A 12
      {"#click 442\n", 1, "12,0", false, 3},    // one piece and its cross
      {"#click 438\n", 10, "149,0", true, 0},   // chevrons: below (A + B) x 10
      {"#click 438\n", 10, "150,0", false, 3},  // unscaled the first would pass silently
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.end);
    host.session().newDocument();
    setLtscale(c.ltscale);
    const std::string out = run(dialog(c.kind) + "lineSymbolDraw\n0,0\n" + c.end + "\n\n");
    EXPECT_EQ(out.find("\n<*ERROR*> 거리가 너무 짧습니다.") != std::string::npos, c.warned) << out;
    EXPECT_EQ(count("LINE"), c.lines);
  }
}

TEST_F(LineSymbol, HollowArrowsOfTenLines) {
  setLtscale(1);
  run(dialog("#click 440\n") + "lineSymbolDraw\n0,0\n0,30\n\n");
  auto l = lines();
  ASSERT_EQ(l.size(), 20u);  // two arrows of 12 + 3
  // The first arrow along +Y: shaft 1.5 wide, barbs of 6 at 135 degrees to the shaft.
  const double s = 6 * kArm, t = 0.75 * kArm;
  const Point3d P{0, 0, 0}, Q{0, 12, 0};
  const Point3d W1{0.75, 0, 0}, W3{s, 12 - s, 0}, W4{s - t, 12 - s - t, 0};
  const Point3d V1{-0.75, 0, 0}, V3{-s, 12 - s, 0}, V4{-s + t, 12 - s - t, 0};
  // X1 and X2: where the shaft's sides meet the barbs' inner edges (y = 12 - 2t - |x|).
  const Point3d X1{0.75, 12 - 2 * t - 0.75, 0}, X2{-0.75, 12 - 2 * t - 0.75, 0};
  std::vector<LineE> first(l.begin(), l.begin() + 10);
  EXPECT_TRUE(SameLines(first,
                        {{P, W1},
                         {W1, X1},
                         {X1, W4},
                         {W4, W3},
                         {W3, Q},
                         {Q, V3},
                         {V3, V4},
                         {V4, X2},
                         {X2, V1},
                         {V1, W1}},
                        1e-6));
  EXPECT_TRUE(Near(l[10].a, {0, 15, 0}));
}

TEST_F(LineSymbol, RibLineIsOnePolylineOnTheSymbolLayer) {
  setLtscale(10);
  // Rib pitch 150: two ribs fit in 400, the polyline runs straight on to the end point.
  const std::string script =
      dialog("#click 441\n") + "lineSymbolDraw\n0,0\n100,0\n500,0\n600,0\n\n";
  run(script);
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(SamePoints(p[0].points, {{0, 0, 0},
                                       {100, 0, 0},
                                       {145, 30, 0},
                                       {175, 30, 0},
                                       {220, 0, 0},
                                       {250, 0, 0},
                                       {295, 30, 0},
                                       {325, 30, 0},
                                       {370, 0, 0},
                                       {400, 0, 0},
                                       {600, 0, 0}}));
  EXPECT_EQ(p[0].layer, "SYMBOL");
  EXPECT_NEAR(sysReal("SNAPANG"), 0, 1e-12);

  // Unscaled, a rib whose top would come closer than A to the rib end is not drawn.
  host.session().newDocument();
  setLtscale(1);
  run(dialog() + "lineSymbolDraw\n0,0\n10,0\n40,0\n60,0\n\n");
  p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(SamePoints(
      p[0].points,
      {{0, 0, 0}, {10, 0, 0}, {14.5, 3, 0}, {17.5, 3, 0}, {22, 0, 0}, {25, 0, 0}, {60, 0, 0}}));
}

// The rib zone is compared with A as a plain number: one shorter than a rib at the drawing scale
// still asks for the end point and draws the line straight through, one shorter than A itself
// ends the run before that prompt.
TEST_F(LineSymbol, RibZoneIsComparedWithAUnscaled) {
  const struct {
    const char* ribEnd;
    const char* rest;  // the end point, then Enter at each start prompt
    bool asksEnd;
    std::vector<Point3d> points;  // of the one polyline; none when empty
  } cases[] = {
      {"200,0", "300,0\n\n", true, {{0, 0, 0}, {100, 0, 0}, {300, 0, 0}}},  // 100: not below A
      {"111,0", "300,0\n\n\n", false, {}},  // 11: below A; 300,0 starts a run Enter ends
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ribEnd);
    host.session().newDocument();
    setLtscale(10);
    const std::string out =
        run(dialog("#click 441\n") + "lineSymbolDraw\n0,0\n100,0\n" + c.ribEnd + "\n" + c.rest);
    EXPECT_EQ(out.find("\n끝점: ") != std::string::npos, c.asksEnd) << out;
    const auto p = plines();
    if (c.points.empty()) {
      EXPECT_TRUE(p.empty());
      continue;
    }
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(SamePoints(p[0].points, c.points));
  }
}

TEST_F(LineSymbol, RibsFillTheRibRunToItsEndAtAnyAngleAndAtSiteCoordinates) {
  // 6000 at pitch 1500: four ribs, the last ending on the rib end point.
  std::vector<Point3d> along = {{0, 0, 0}, {2000, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const double x = 2000 + 1500 * i;
    for (const Point3d& q : {Point3d{x + 450, 300, 0}, Point3d{x + 750, 300, 0},
                             Point3d{x + 1200, 0, 0}, Point3d{x + 1500, 0, 0}})
      along.push_back(q);
  }
  along.push_back({10000, 0, 0});
  const struct {
    double x, y, degrees;
  } placements[] = {{10000, -8000, 0}, {10000, -8000, 35}, {3e7, 4e7, 0}, {3e7, 4e7, 35}};
  for (const auto& at : placements) {
    SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.degrees));
    host.session().newDocument();
    setLtscale(100);
    const double c = std::cos(at.degrees * M_PI / 180), s = std::sin(at.degrees * M_PI / 180);
    auto place = [&](const Point3d& q) {
      return Point3d{at.x + q.x * c - q.y * s, at.y + q.x * s + q.y * c, 0};
    };
    auto typed = [&](double x) {
      char text[80];
      const Point3d p = place({x, 0, 0});
      std::snprintf(text, sizeof text, "%.9f,%.9f\n", p.x, p.y);
      return std::string(text);
    };
    run(dialog("#click 441\n") + "lineSymbolDraw\n" + typed(0) + typed(2000) + typed(8000) +
        typed(10000) + "\n");
    const auto p = plines();
    ASSERT_EQ(p.size(), 1u);
    std::vector<Point3d> expected;
    for (const Point3d& q : along)
      expected.push_back(place(q));
    EXPECT_TRUE(SamePoints(p[0].points, expected, 1e-5));
  }
}

TEST_F(LineSymbol, AKindPickedOutlivesACancelledDialog) {
  setLtscale(1);
  run("#dialog 726\n#click 442\n#close 2\nlineSymbolDraw\n");
  run(dialog() + "lineSymbolDraw\n0,0\n12,0\n\n");
  EXPECT_EQ(count("LINE"), 3);  // a cross: one piece and two diagonals
}

}  // namespace
}  // namespace symtest
