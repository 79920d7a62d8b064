// The site area table as a drafter runs it: dialog 138, the boundary picked inside or
// selected, the triangles labelled, the table placed and dragged.
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/lwpolyline.h"
#include "plan/tests/site_fixture.h"
#include "rxEntityMakers.h"

namespace plantest {
namespace {

using host::geom::Point3d;

class SiteCommand : public SiteTest {
 protected:
  // Adds the closed flag as 0 or 1 over the polylines of the whole drawing, whatever their layer.
  int closedBoundaries() {
    int n = 0;
    for (const Drawn& d : drawn("PLINE"))
      n += d.closed;
    return n;
  }
};

// A 3-4-5 triangle in thousands: the longest side is 5000 and the height on it 2400, so the row
// reads 5.00 x 2.40 / 2 and gives 6.00.
TEST_F(SiteCommand, ARightTriangleIsOneTriangleMeasuredOnItsLongestSide) {
  sitePline({{0, 0, 0}, {4000, 0, 0}, {0, 3000, 0}});
  // Any value would do that differs from what the command sets while it runs; the last check wants
  // it back unchanged.
  run("OSMODE\n5\n");
  // The first string works the dialog, the second answers the prompts: a pick on the bottom edge,
  // Enter to end the selection, the table's base point, and Enter at the next-point prompt.
  const std::string out = site("#click 524\n", "2000,0\n\n20000,0\n\n");
  EXPECT_NE(out.find(">> Site Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("\n기준점: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n>> Next point : "), std::string::npos) << out;
  // The height from the right angle, its mark on the Z side, no diagonal.
  EXPECT_TRUE(hasAreaLine({0, 0, 0}, {1440, 1920, 0}));
  // The right-angle mark is a 300 square at the foot of the height (1440, 1920). It starts 300
  // back along the height at (1260, 1680) and ends on the longest side at (1680, 1740).
  EXPECT_TRUE(hasAreaLine({1260, 1680, 0}, {1500, 1500, 0}));
  EXPECT_TRUE(hasAreaLine({1500, 1500, 0}, {1680, 1740, 0}));
  // The longest side is part of the boundary already, so it must not be drawn again as a diagonal.
  EXPECT_FALSE(hasAreaLine({4000, 0, 0}, {0, 3000, 0}));
  // The triangle's label is drawn before the table, so the first circle and the first text are the
  // label's.
  const std::vector<Drawn> circles = drawnOn("CIRCLE", areaLayer);
  ASSERT_FALSE(circles.empty());
  EXPECT_TRUE(SameVertices(circles[0], {{1200, 600, 0}}));
  EXPECT_DOUBLE_EQ(circles[0].width, 300);
  const std::vector<Drawn> texts = drawnOn("TEXT", siteTextLayer);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_TRUE(SameVertices(texts[0], {{1200, 600, 0}}));
  EXPECT_EQ(countText("대지 구적표"), 1);
  EXPECT_EQ(countText("5.00 x 2.40 / 2"), 1);
  EXPECT_EQ(countText("6.00"), 2);  // the row and the total
  EXPECT_EQ(sysInt("OSMODE"), 5);
}

TEST_F(SiteCommand, ASquareByAnInsidePointIsCutByOneDiagonalAndTheRoundedRowsAddUp) {
  siteLoop({{0, 0, 0}, {10000, 0, 0}, {10000, 10000, 0}, {0, 10000, 0}});
  const std::string out = site("", "5000,5000\n20000,0\n\n");
  EXPECT_EQ(closedBoundaries(), 1) << out;
  // Both diagonals are equally long, so either cut is right. The test takes whichever was drawn
  // and expects the heights to run from the other two corners to the middle.
  const bool rising = hasAreaLine({0, 0, 0}, {10000, 10000, 0});
  const bool falling = hasAreaLine({10000, 0, 0}, {0, 10000, 0});
  EXPECT_NE(rising, falling) << "one diagonal";
  if (rising) {
    EXPECT_TRUE(hasAreaLine({10000, 0, 0}, {5000, 5000, 0}));
    EXPECT_TRUE(hasAreaLine({0, 10000, 0}, {5000, 5000, 0}));
  } else {
    EXPECT_TRUE(hasAreaLine({0, 0, 0}, {5000, 5000, 0}));
    EXPECT_TRUE(hasAreaLine({10000, 10000, 0}, {5000, 5000, 0}));
  }
  int diagonals = 0;  // drawn once, not again by the last triangle
  // Finds the diagonal by its length, 10000 times √2, whichever way it runs.
  for (const Drawn& d : drawnOn("LINE", areaLayer))
    diagonals += std::abs(d.points[0].distanceTo(d.points[1]) - 14142.14) < 0.01;
  EXPECT_EQ(diagonals, 1);
  // The area comes from the printed figures: 14.14 x 7.07 / 2 = 49.98, and two such rows make
  // 99.96 and not 100.00.
  EXPECT_EQ(countText("14.14 x 7.07 / 2"), 2);
  EXPECT_EQ(countText("49.98"), 2);
  EXPECT_EQ(countText("99.96"), 1);
  EXPECT_EQ(countText("1"), 2);  // the triangle's label and its row
  EXPECT_EQ(countText("2"), 2);
}

// The shapes stay in the drawing from case to case, each 100000 further along x, so the window
// takes in just the current one. The entity count before and after shows that a refused boundary
// leaves nothing behind.
TEST_F(SiteCommand, BoundariesThatAreNotClosedOrCrossThemselvesDrawNothing) {
  const char* notClosed = "\n<*ERROR*> 선택된 객체가 닫혀 있지 않습니다.";
  const struct {
    const char* name;
    void (*make)(SiteTest&, double);
    const char* message;
  } cases[] = {
      {"a line drawn backwards",
       [](SiteTest& t, double x) {
         t.siteLoop({{x, 0, 0}, {x + 10000, 0, 0}, {x + 10000, 10000, 0}});
         rxMakeLine({x, 0, 0}, {x, 10000, 0}, "0", 256);
       },
       notClosed},
      {"an open old-style polyline",
       [](SiteTest& t, double x) {
         t.siteOldPline({{x, 0, 0}, {x + 10000, 0, 0}, {x, 10000, 0}}, false);
       },
       notClosed},
      {"a bow tie",
       [](SiteTest& t, double x) {
         // The sides from (x, 0) and from (x + 10000, 0) run diagonally and cross at (x + 5000,
         // 5000).
         t.sitePline({{x, 0, 0}, {x + 10000, 10000, 0}, {x + 10000, 0, 0}, {x, 10000, 0}});
       },
       "\n<*ERROR*> 선택한 경계선이 서로 교차합니다."},
      {"a flat polyline",
       [](SiteTest& t, double x) {
         // Three points on one line enclose no area, so there is no triangle to cut off.
         t.sitePline({{x, 0, 0}, {x + 5000, 0, 0}, {x + 10000, 0, 0}});
       },
       "\n<*ERROR*> 경계를 삼각형으로 모두 나눌 수 없습니다."},
  };
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(*this, x);
    const std::size_t before = drawn().size();
    // The window reaches 1 beyond the 10000 wide shape on each side. REDRAW follows as a harmless
    // next command, since the refused command asks for no base point.
    const std::string out =
        site("#click 524\n", "W\n" + std::to_string(x - 1) + ",-1\n" + std::to_string(x + 10001) +
                                 ",10001\n\nREDRAW\n");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find("기준점"), std::string::npos) << out;
    EXPECT_EQ(drawn().size(), before);
    x += 100000;
  }
}

TEST_F(SiteCommand, LinesHeadToTailAnOpenLightPolylineAndAClosedOldPolylineAreSites) {
  const struct {
    const char* name;
    void (*make)(SiteTest&, const std::vector<Point3d>&);
  } cases[] = {
      {"lines", [](SiteTest& t, const std::vector<Point3d>& p) { t.siteLoop(p); }},
      {"open polyline", [](SiteTest& t, const std::vector<Point3d>& p) { t.sitePline(p, false); }},
      {"open polyline back at its start",
       [](SiteTest& t, const std::vector<Point3d>& p) {
         // The last vertex repeats the first while the closed flag stays false, so the outline is
         // closed by position alone.
         std::vector<Point3d> back = p;
         back.push_back(p.front());
         t.sitePline(back, false);
       }},
      {"old polyline", [](SiteTest& t, const std::vector<Point3d>& p) { t.siteOldPline(p, true); }},
  };
  double x = 0;
  int tables = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(*this, {{x, 0, 0}, {x + 10000, 0, 0}, {x + 10000, 10000, 0}, {x, 10000, 0}});
    // The table goes to y = -20000, below the window of the next case, which starts at y = -1.
    const std::string out =
        site("#click 524\n", "W\n" + std::to_string(x - 1) + ",-1\n" + std::to_string(x + 10001) +
                                 ",10001\n\n" + std::to_string(x) + ",-20000\n\n");
    ++tables;
    // Earlier tables stay in the drawing, so the counts add up: 2, 4, 6 and 8 rows for 1, 2, 3 and
    // 4 totals.
    EXPECT_EQ(countText("49.98"), 2 * tables) << out;
    EXPECT_EQ(countText("99.96"), tables) << out;
    x += 100000;
  }
}

TEST_F(SiteCommand, NothingFoundOrNothingGivenEndsTheCommand) {
  rxMakeCircle({0, 0, 0}, 1000, "0", 256);
  // The circle lies inside the window but is no boundary; the command ends without an error and
  // the circle remains the one entity.
  std::string out = site("#click 524\n", "W\n-1001,-1001\n1001,1001\n\nREDRAW\n");
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  EXPECT_EQ(drawn().size(), 1u);
  // An inside point with nothing around it is reported as an error, unlike the empty answer in the
  // next run, which ends silently.
  out = site("#click 523\n", "50000,50000\nREDRAW\n");
  EXPECT_NE(out.find("\n<*ERROR*> 경계를 찾을 수가 없습니다."), std::string::npos) << out;
  out = site("", "\nREDRAW\n");
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(SiteCommand, EnterAtTheBasePointLeavesTheTrianglesWithoutATable) {
  sitePline({{0, 0, 0}, {4000, 0, 0}, {0, 3000, 0}});
  site("#click 524\n", "2000,0\n\n\n");
  // A table would bring a second "1" for its row, so a single one is the triangle's label.
  EXPECT_EQ(countText("1"), 1);
  EXPECT_EQ(countText("대지 구적표"), 0);
}

TEST_F(SiteCommand, TheDragMovesTheTableButNotTheTriangleLabels) {
  sitePline({{0, 0, 0}, {4000, 0, 0}, {0, 3000, 0}});
  site("#click 524\n", "2000,0\n\n20000,0\n30000,5000\n");
  // Relies on drawn() keeping the drawing order. The flag turns false after the label, so the
  // row's "1" has to lie somewhere other than the label's place.
  bool label = true;  // the first "1" is the triangle's, the second the table's
  for (const Drawn& t : drawn("TEXT")) {
    if (t.text == "대지 구적표") {
      EXPECT_TRUE(SameVertices(t, {{30000, 5000, 0}}));
    } else if (t.text == "1") {
      EXPECT_EQ(SameVertices(t, {{1200, 600, 0}}), label);
      label = false;
    } else if (t.text == "5.00 x 2.40 / 2") {
      EXPECT_GT(t.points[0].x, 30000);
    }
  }
}

TEST_F(SiteCommand, AreaCorrectionScalesTheSiteAboutItsFirstVertexToTheTarget) {
  sitePline({{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}});
  const std::string out =
      site("#click 524\n#click 527\n#set 516 1000\n", "17500,0\n\n100000,0\n\n");
  EXPECT_NE(out.find("\n면적 = 980.00(M2)\n"), std::string::npos) << out;
  const std::vector<Drawn> plines = drawn("PLINE");
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_TRUE(SameVertices(
      plines[0], {{0, 0, 0}, {35355.34, 0, 0}, {35355.34, 28284.27, 0}, {0, 28284.27, 0}}));
  // The rounded figures pass the target slightly: 45.28 x 22.09 / 2 = 500.12, twice that 1000.24.
  EXPECT_EQ(countText("45.28 x 22.09 / 2"), 2) << out;
  EXPECT_EQ(countText("500.12"), 2);
  EXPECT_EQ(countText("1000.24"), 1);
}

TEST_F(SiteCommand, AreaCorrectionByAnInsidePointLeavesOneBoundary) {
  siteLoop({{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}});
  const std::string out = site("#click 527\n#set 516 1000\n", "34000,27000\n100000,0\n\n");
  EXPECT_EQ(closedBoundaries(), 1) << out;
  EXPECT_EQ(countText("1000.24"), 1) << out;
  // The site's lines were scaled by the fence.
  double lowX = 1e300, highX = -1e300, lowY = 1e300, highY = -1e300;
  // Measures the extent of the lines on layer "0", which leaves out those drawn on other layers.
  // Width and height are compared, not positions, so the check does not depend on the fixed point
  // of the scaling.
  for (const Seg& l : lines()) {
    if (l.layer != "0") continue;
    for (const Point3d& p : {l.a, l.b}) {
      lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
      lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    }
  }
  EXPECT_NEAR(highX - lowX, 35355.34, 0.01);
  EXPECT_NEAR(highY - lowY, 28284.27, 0.01);
}

// The factor √(900 / 980) = 0.9583 brings the far corner to about (33541, 26833). The pick at
// (34500, 27500) is then outside, but scaled by the same factor it becomes about (33062, 26354),
// which is inside.
TEST_F(SiteCommand, AShrunkSiteIsFoundAgainAtItsInsidePointMovedWithIt) {
  // 900 of 980 m² about (0,0): the point picked near the far corner lies outside the new site.
  siteLoop({{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}});
  const std::string out =
      site("#click 523\n#click 527\n#set 516 900\n", "34500,27500\n100000,0\n\n");
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  EXPECT_EQ(closedBoundaries(), 1) << out;
  EXPECT_EQ(countText("42.95 x 20.95 / 2"), 2) << out;
}

// A target of 0 would give a scale factor of 0 and collapse the site onto its first vertex. The
// unchanged polyline and the absence of texts show that the command stops before scaling or
// labelling.
TEST_F(SiteCommand, ATargetOfNothingIsRefusedAndNothingIsScaled) {
  sitePline({{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}});
  const std::string out = site("#click 524\n#click 527\n#set 516 0\n", "17500,0\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 보정할 면적은 0보다 커야 합니다."), std::string::npos) << out;
  EXPECT_TRUE(SameVertices(drawn("PLINE")[0],
                           {{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}}));
  EXPECT_TRUE(drawn("TEXT").empty());
}

TEST_F(SiteCommand, PyeongIsPrintedAndTheTargetConvertedWhileTheValuesStayInSquareMetres) {
  sitePline({{0, 0, 0}, {35000, 0, 0}, {35000, 28000, 0}, {0, 28000, 0}});
  const std::string out =
      site("#click 524\n#click 527\n#click 526\n#set 516 300\n", "17500,0\n\n100000,0\n\n");
  // 980 m² is 296.45 pyeong; 300 pyeong are 991.73 m², the rows rounded.
  EXPECT_NE(out.find("\n면적 = 296.45(PY)\n"), std::string::npos) << out;
  // Finds the total as the greatest number in the table. Texts without a decimal point, those with
  // " x " and those left of the base point are passed over, so labels and row formulas don't
  // count.
  double total = 0;
  for (const Drawn& t : drawn("TEXT"))
    if (t.text.find(" x ") == std::string::npos && t.text.find('.') != std::string::npos &&
        t.points[0].x > 100000)
      total = std::max(total, std::stod(t.text));
  EXPECT_NEAR(total, 991.73, 0.5);
}

TEST_F(SiteCommand, PrecisionZeroWritesATrailingPoint) {
  sitePline({{0, 0, 0}, {4000, 0, 0}, {0, 3000, 0}});
  site("#click 524\n#set 525 0\n", "2000,0\n\n20000,0\n\n");
  // The height 2.40 is rounded to 2 before multiplying, so the area becomes 5 x 2 / 2 = 5 where
  // two decimals give 6.00. Row and total both print it.
  EXPECT_EQ(countText("5. x 2. / 2"), 1);
  EXPECT_EQ(countText("5."), 2);
}

TEST_F(SiteCommand, FarFromTheOriginTheTrianglesAndTheTableAreTheSame) {
  for (double o : {1e6, 1e8}) {
    SCOPED_TRACE(o);
    siteLoop({{o, o, 0}, {o + 10000, o, 0}, {o + 10000, o + 10000, 0}, {o, o + 10000, 0}});
    // std::to_string writes fixed notation with six decimals, so even 1e8 reaches the prompt
    // without an exponent.
    const std::string at = std::to_string(o + 5000) + "," + std::to_string(o + 5000);
    const std::string out = site(
        "#click 523\n", at + "\n" + std::to_string(o + 20000) + "," + std::to_string(o) + "\n\n");
    EXPECT_EQ(countText("14.14 x 7.07 / 2"), 2) << out;
    EXPECT_EQ(countText("99.96"), 1) << out;
    // Either diagonal of the square is accepted, as the two are equally long.
    EXPECT_TRUE(hasAreaLine({o, o, 0}, {o + 10000, o + 10000, 0}) ||
                hasAreaLine({o + 10000, o, 0}, {o, o + 10000, 0}));
    // Leave the next site a clean count.
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (!id.isErased()) host::db::entdel(id);
  }
}

}  // namespace
}  // namespace plantest
