// Line marks, stair arrow, Ei-Mark, break lines, half-arrow note and gradient triangle: their
// points, blocks, layers and texts for the answers a drafter gives.
#include <cmath>

#include "symbols/symdraw1/tests/tag_fixture.h"

namespace tagtest {
namespace {

class TagLineMarks : public TagTest {};

TEST_F(TagLineMarks, BreakLineAndDoubleBreakLine) {
  std::string out = draw(4, "0,0\n2000,0\n");
  EXPECT_NE(out.find("\n>> Tag Symbol Draw"), std::string::npos) << out;
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 1u) << out;
  EXPECT_TRUE(symtest::SamePoints(
      plines[0].points,
      {{0, 0, 0}, {900, 0, 0}, {1000, -250, 0}, {1000, 250, 0}, {1100, 0, 0}, {2000, 0, 0}}));
  EXPECT_EQ(plines[0].layer, "LEADER");

  host.session().newDocument();
  setLtscale(100);
  out = draw(5, "0,0\n2000,0\n");
  plines = this->plines();
  ASSERT_EQ(plines.size(), 2u) << out;
  // The upper one 100 up, the lower one 100 down and 40 along.
  for (const symtest::PlineE& p : plines) {
    ASSERT_EQ(p.points.size(), 6u);
    const bool upper = p.points[0].y > 0;
    EXPECT_TRUE(Near(p.points[0], upper ? Point3d(0, 100, 0) : Point3d(40, -100, 0)))
        << p.points[0].x << "," << p.points[0].y;
    EXPECT_TRUE(Near(p.points[2], upper ? Point3d(1000, -150, 0) : Point3d(1040, -350, 0)));
  }
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
}

TEST_F(TagLineMarks, SlopeLineShorterThanItsGapKeepsBothLines) {
  // P1-P2 150 long, s 100: E lies before P1 and G beyond P2 on the slope line.
  draw(1, "0,0\n150,0\n");
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "gcd1901");
  EXPECT_DOUBLE_EQ(inserts[0].scale, 200);
  EXPECT_TRUE(Near(inserts[0].at, {75, 30, 0}));
  EXPECT_EQ(inserts[0].layer, "MARK");
  EXPECT_TRUE(
      symtest::SameLines(lines(), {{{0, 0, 0}, {-25, -10, 0}}, {{175, 70, 0}, {150, 60, 0}}}));
  for (const symtest::LineE& l : lines())
    EXPECT_EQ(l.layer, "MARK");
}

TEST_F(TagLineMarks, StairArrowTextPathAndArrow) {
  struct Case {
    const char* way;
    const char* width;
    const char* text;  // "" none
    double scale;
  } cases[] = {
      {"", "", "UP", 600}, {"d", "", "DN", 600}, {"X", "", "", 600}, {"", "150", "UP", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    host.session().newDocument();
    setLtscale(100);
    std::string out = draw(2, std::string(c.way) + "\n" + c.width + "\n0,0\n0,1000\n1000,1000\n\n");
    EXPECT_NE(out.find("\n화살표 폭 <300|3>: "), std::string::npos) << out;
    auto texts = this->texts();
    ASSERT_EQ(texts.size(), *c.text ? 1u : 0u) << out;
    if (*c.text) {
      EXPECT_EQ(texts[0].text, c.text);
      EXPECT_TRUE(Near(texts[0].at, {0, -500, 0}));
      EXPECT_DOUBLE_EQ(texts[0].height, 300);
      EXPECT_EQ(texts[0].layer, "0");
    }
    auto circles = this->circles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0].radius, 50);
    EXPECT_EQ(circles[0].layer, "0");
    EXPECT_TRUE(
        symtest::SameLines(lines(), {{{0, 0, 0}, {0, 1000, 0}}, {{0, 1000, 0}, {1000, 1000, 0}}}));
    EXPECT_EQ(lines()[0].layer, "MARK");
    auto inserts = this->inserts();
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].block, "arrow1");
    EXPECT_EQ(inserts[0].layer, "TEX");
    EXPECT_DOUBLE_EQ(inserts[0].scale, c.scale);
    EXPECT_TRUE(Near(inserts[0].at, {1000, 1000, 0}));
    EXPECT_NEAR(inserts[0].rotation, 180, 1e-9);  // back along the last segment
  }
  // Ended right after the first segment: the arrow at its end, turned back to the start.
  host.session().newDocument();
  setLtscale(100);
  draw(2, "\n\n0,0\n1000,0\n\n");
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_TRUE(Near(inserts()[0].at, {1000, 0, 0}));
  EXPECT_NEAR(inserts()[0].rotation, 180, 1e-9);
}

TEST_F(TagLineMarks, EiMarkTextTypedAfterItStandsOnTheSymbolLayer) {
  std::string out = draw(3, "\n1000,1000\nFIRE\nWALL\n\n");
  EXPECT_NE(out.find("\nSingle(S)/Complex(C) 심볼<C>: "), std::string::npos) << out;
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "GCD1902");
  EXPECT_DOUBLE_EQ(inserts[0].scale, 3);
  EXPECT_EQ(inserts[0].layer, "LEADER");
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u) << out;
  symtest::TextE first = TextNamed(texts, "FIRE");
  EXPECT_TRUE(Near(first.at, {1750, 850, 0}));
  EXPECT_DOUBLE_EQ(first.height, 300);
  EXPECT_LT(TextNamed(texts, "WALL").at.y, 850);
  // The lines typed stand on the symbol layer, which the command then leaves.
  EXPECT_EQ(first.layer, "LEADER");
  EXPECT_EQ(TextNamed(texts, "WALL").layer, "LEADER");
  EXPECT_EQ(sysString("CLAYER"), "0");

  host.session().newDocument();
  setLtscale(100);
  out = draw(3, "s\n0,0\nNOTE\n\n");
  EXPECT_NE(out.find("\nEi-Mark 위치"), std::string::npos);
  ASSERT_EQ(this->inserts().size(), 1u);
  EXPECT_EQ(this->inserts()[0].block, "GCD1903");
  EXPECT_EQ(this->inserts()[0].layer, "0");
  EXPECT_EQ(TextNamed(this->texts(), "NOTE").layer, "LEADER");
}

TEST_F(TagLineMarks, HalfArrowNoteAlongItsLine) {
  draw(11, "0,0\n0,2000\n창고 입구\n");
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 1u);
  const double c = std::cos(M_PI / 2 + 2.792526803190927),
               s = std::sin(M_PI / 2 + 2.792526803190927);
  EXPECT_TRUE(symtest::SamePoints(plines[0].points,
                                  {{0, 0, 0}, {0, 2000, 0}, {300 * c, 2000 + 300 * s, 0}}));
  EXPECT_EQ(plines[0].layer, "LEADER");
  symtest::TextE note = TextNamed(texts(), "창고 입구");
  EXPECT_TRUE(Near(note.at, {-50, 1000, 0}));
  EXPECT_EQ(note.horz, 1);  // centred on its baseline
  EXPECT_DOUBLE_EQ(note.height, 250);
  EXPECT_EQ(note.layer, "TEX");
  EXPECT_NEAR(symdraw1test::LookOf(host, "창고 입구").rotation, 90, 1e-9);
}

TEST_F(TagLineMarks, GradientRatioAndItsJustification) {
  // P2-P3 horizontal 1000, the line P1-P2 rises 1 in 10: S 100 below P3.
  struct Case {
    const char* points;
    int horz;
    Point3d ratioAt;
  } cases[] = {
      {"-1000,-100\n0,0\n1000,0\n", 0, {1100, 50, 0}},   // b 0: from T2 on
      {"1000,-100\n0,0\n-1000,0\n", 2, {-1100, 50, 0}},  // b 180: right-justified
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    host.session().newDocument();
    setLtscale(100);
    std::string out = draw(12, c.points);
    auto plines = this->plines();
    ASSERT_EQ(plines.size(), 1u) << out;
    EXPECT_TRUE(plines[0].closed);
    ASSERT_EQ(plines[0].points.size(), 3u);
    EXPECT_NEAR(plines[0].points[2].y, 100, 1e-6);
    auto texts = this->texts();
    symtest::TextE ten = TextNamed(texts, "10.0");
    EXPECT_EQ(ten.horz, 1);
    EXPECT_DOUBLE_EQ(ten.height, 250);
    symtest::TextE ratio = TextNamed(texts, "1.0");
    EXPECT_EQ(ratio.horz, c.horz);
    EXPECT_DOUBLE_EQ(ratio.height, 250);
    EXPECT_TRUE(Near(ratio.at, c.ratioAt)) << ratio.at.x << "," << ratio.at.y;
  }
  // P1-P2 vertical, P3 across: the perpendicular through P3 never meets P1-P2.
  host.session().newDocument();
  setLtscale(100);
  std::string out = draw(12, "0,-1000\n0,0\n1000,0\n");
  EXPECT_NE(out.find("\n<*ERROR*> 두 선이 평행하여 교점을 찾을 수 없습니다."), std::string::npos)
      << out;
  EXPECT_EQ(count("LWPOLYLINE") + count("TEXT"), 0);
}

}  // namespace
}  // namespace tagtest
