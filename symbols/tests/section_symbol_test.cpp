// The section symbol: the worked symbol, the cut-line rule at 3H, the viewing side, the
// stepped types with and without a direction, the end-marked types, the texts' answers, and
// the hat drawing from the install's library.
#include <cmath>

#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

class SectionSymbol : public SymbolTest {
 protected:
  // Type, text size 100 and OK.
  std::string dialog(int type, const std::string& extra = "") {
    return "#dialog 731\n#click " + std::to_string(501 + type) + "\n#set 509 100\n" + extra +
           "#close 1\n";
  }
  void SetUp() override {
    SymbolTest::SetUp();
    setLtscale(1);
  }
};

TEST_F(SectionSymbol, TheWorkedSymbol) {
  const std::string out = run(dialog(0) + "sectionSymbolDraw\n0,0\n1000,0\n0,-500\n\n\n\n\n");
  EXPECT_NE(out.find("\n단면 갯수 <1>: "), std::string::npos) << out;
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].radius, 200, 1e-9);
  EXPECT_TRUE(SameLines(lines(), {{{-200, 0, 0}, {200, 0, 0}},
                                  {{0, 0, 0}, {0, -200, 0}},
                                  {{200, 0, 0}, {450, 0, 0}},
                                  {{550, 0, 0}, {650, 0, 0}},
                                  {{750, 0, 0}, {1000, 0, 0}}}));
  auto in = inserts();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].block, "ssd");
  EXPECT_TRUE(Near(in[0].at, {0, 0, 0}));
  EXPECT_NEAR(in[0].scale, 400, 1e-9);
  EXPECT_NEAR(std::remainder(in[0].rotation + 180, 360), 0, 1e-9);
  EXPECT_EQ(in[0].layer, "SYMBOL");
  auto s = solids();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(SamePoints(s[0].outline, {{1000, 0, 0}, {1000, -150, 0}, {900, 0, 0}}));
  // The end mark lies on the symbol layer as the rest of the symbol does.
  EXPECT_EQ(s[0].layer, "SYMBOL");
  auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_TRUE(Near(TextNamed(t, "1").at, {0, 100, 0}));
  EXPECT_TRUE(Near(TextNamed(t, "A").at, {-50, -100, 0}));
  EXPECT_TRUE(Near(TextNamed(t, "01").at, {50, -100, 0}));
  EXPECT_EQ(TextNamed(t, "A").layer, "TEX");
  EXPECT_NEAR(TextNamed(t, "A").height, 50, 1e-9);
}

TEST_F(SectionSymbol, CutPiecesUpToThreeHAreOneLine) {
  struct Case {
    const char* p1;
    std::vector<std::pair<Point3d, Point3d>> cut;
  } cases[] = {
      {"500,0", {{{200, 0, 0}, {500, 0, 0}}}},
      {"500.5,0",
       {{{200, 0, 0}, {200.25, 0, 0}},
        {{300.25, 0, 0}, {400.25, 0, 0}},
        {{500.25, 0, 0}, {500.5, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1);
    host.session().newDocument();
    setLtscale(1);
    run(dialog(3) + "sectionSymbolDraw\n0,0\n" + c.p1 + "\n\n");
    auto l = lines();
    ASSERT_GE(l.size(), 2u);
    l.erase(l.begin(), l.begin() + 2);  // the bubble's diameter and dash
    EXPECT_TRUE(SameLines(l, c.cut, 1e-9));
  }
}

TEST_F(SectionSymbol, TheViewingSide) {
  struct Case {
    const char* direction;
    double rotation;
    std::vector<Point3d> mark;
  } cases[] = {
      {"500,300", 0, {{1000, 0, 0}, {1000, 150, 0}, {900, 0, 0}}},
      {"500,-300", -180, {{1000, 0, 0}, {1000, -150, 0}, {900, 0, 0}}},
      {"2000,0", -180, {{1000, 0, 0}, {1000, -150, 0}, {900, 0, 0}}},  // on the line: right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    host.session().newDocument();
    setLtscale(1);
    run(dialog(0) + "sectionSymbolDraw\n0,0\n1000,0\n" + c.direction + "\n\n\n\n\n");
    auto in = inserts();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(std::remainder(in[0].rotation - c.rotation, 360), 0, 1e-9);
    auto s = solids();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(SamePoints(s[0].outline, c.mark));
  }
  // A bar: 0.5H along the line by 1.5H across it.
  host.session().newDocument();
  setLtscale(1);
  run(dialog(1) + "sectionSymbolDraw\n0,0\n1000,0\n500,300\n\n\n\n\n");
  auto s = solids();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(SamePoints(s[0].outline, {{1000, 0, 0}, {1000, 150, 0}, {950, 150, 0}, {950, 0, 0}}));
}

TEST_F(SectionSymbol, SteppedTypesEndInASecondBubble) {
  // Enter at the first further point: one segment, broken back 2H inside the second bubble.
  run(dialog(2) + "sectionSymbolDraw\n0,0\n1000,0\n\n500,500\n\n\n\n\n");
  auto c = circles();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_TRUE(Near(c[1].center, {1000, 0, 0}));
  EXPECT_TRUE(SameLines(lines(),
                        {{{-200, 0, 0}, {200, 0, 0}},
                         {{0, 0, 0}, {0, -200, 0}},
                         {{200, 0, 0}, {450, 0, 0}},
                         {{550, 0, 0}, {650, 0, 0}},
                         {{750, 0, 0}, {800, 0, 0}},
                         {{800, 0, 0}, {1200, 0, 0}},
                         {{1000, 0, 0}, {1000, -200, 0}}},
                        1e-9));
  auto in = inserts();
  ASSERT_EQ(in.size(), 2u);
  EXPECT_TRUE(Near(in[0].at, {0, 0, 0}));
  EXPECT_TRUE(Near(in[1].at, {1000, 0, 0}));
  EXPECT_NEAR(std::remainder(in[1].rotation, 360), 0, 1e-9);  // left of the chord
  EXPECT_EQ(texts().size(), 6u);                              // count, code and number at both ends

  // Steps in ortho, then no direction: no break, second bubble or hats; texts at both ends.
  host.session().newDocument();
  setLtscale(1);
  run(dialog(5) + "sectionSymbolDraw\n0,0\n1000,0\n1000,1000\n\n\n\n\n\n");
  EXPECT_EQ(count("CIRCLE"), 1);
  EXPECT_EQ(count("INSERT"), 0);
  auto t = texts();
  ASSERT_EQ(t.size(), 6u);
  int atEnd = 0;
  for (const TextE& e : t)
    if (e.at.y > 800) ++atEnd;
  EXPECT_EQ(atEnd, 3);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);  // restored after the command
}

TEST_F(SectionSymbol, EndMarkedTypes) {
  run(dialog(6) + "sectionSymbolDraw\n0,0\n1000,0\n500,300\n2\n\n");
  EXPECT_EQ(count("CIRCLE"), 0);
  EXPECT_TRUE(SameLines(
      lines(), {{{0, 0, 0}, {350, 0, 0}}, {{450, 0, 0}, {550, 0, 0}}, {{650, 0, 0}, {1000, 0, 0}}},
      1e-9));
  auto s = solids();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(SamePoints(s[0].outline, {{0, 0, 0}, {0, 150, 0}, {100, 0, 0}}));
  EXPECT_TRUE(SamePoints(s[1].outline, {{1000, 0, 0}, {1000, 150, 0}, {900, 0, 0}}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(Near(t[0].at, {0, -100, 0}));
  EXPECT_TRUE(Near(t[1].at, {1000, -100, 0}));
  EXPECT_EQ(t[0].horz, 1);  // centre
  EXPECT_EQ(t[1].horz, 2);  // right
  EXPECT_EQ(t[1].text, "2");
}

TEST_F(SectionSymbol, AnswersServeOneSymbol) {
  const std::string out = run(dialog(3) +
                              "sectionSymbolDraw\n0,0\n1000,0\n500,300\n3\nB 2\n07\n"
                              "0,5000\n1000,5000\n500,5300\n\n\n\n\n");
  auto t = texts();
  ASSERT_EQ(t.size(), 6u);
  TextNamed(t, "3");
  TextNamed(t, "B 2");
  TextNamed(t, "07");
  TextNamed(t, "A");
  TextNamed(t, "01");
  // The second symbol offers the dialog's code and number again.
  const std::size_t first = out.find("\n도면 코드 <A>: ");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("\n도면 코드 <A>: ", first + 1), std::string::npos) << out;
  EXPECT_EQ(out.find("<B 2>"), std::string::npos) << out;
}

TEST_F(SectionSymbol, ACancelAtATextEndsTheSymbolOnly) {
  using host::editor::InputToken;
  host.presenter().expectDialog(731).click(501).set(509, "100").close(1);
  runInput({InputToken::typed("sectionSymbolDraw"), InputToken::typed("0,0"),
            InputToken::typed("1000,0"), InputToken::typed("0,-500"), InputToken::enter(),
            InputToken::cancel(), InputToken::enter()});
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "1");
  EXPECT_EQ(count("SOLID"), 1);
}

}  // namespace
}  // namespace symtest
