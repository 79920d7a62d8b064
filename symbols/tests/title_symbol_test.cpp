// The title symbol: the sizes from LTSCALE and the dialog, the three types, the prompts'
// defaults and answers, a Korean title measured in bytes, a cancel part-way, and the refusal
// of a scale below 1.
#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

class TitleSymbol : public SymbolTest {
 protected:
  std::string dialog(const std::string& extra = "") {
    return "#dialog 739\n" + extra + "#close 1\n";
  }
};

TEST_F(TitleSymbol, DefaultsAtScale50) {
  setLtscale(50);
  const std::string out = run(dialog() + "titleSymbolDraw\n0,0\n\n\n\n\n\n");
  EXPECT_NE(out.find(">> Title Symbol Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("도면 코드 <A>: "), std::string::npos) << out;
  EXPECT_NE(out.find("도면 번호 <1>: "), std::string::npos) << out;
  EXPECT_NE(out.find("도면 타이틀 <QUARvent 9.0>: "), std::string::npos) << out;
  EXPECT_NE(out.find("도면 축척 1/<50>: "), std::string::npos) << out;
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].radius, 400, 1e-9);
  EXPECT_EQ(c[0].layer, "SYMBOL");
  EXPECT_EQ(c[0].color, 256);
  // Diameter, the vertical line leaving the circle by R/2, and the 13 x 300 underline.
  EXPECT_TRUE(SameLines(
      lines(),
      {{{-400, 0, 0}, {400, 0, 0}}, {{0, 0, 0}, {0, -600, 0}}, {{400, 0, 0}, {4300, 0, 0}}}));
  auto t = texts();
  ASSERT_EQ(t.size(), 4u);
  const TextE code = TextNamed(t, "A"), number = TextNamed(t, "1");
  EXPECT_TRUE(Near(code.at, {-130, -400.0 / 3, 0}));
  EXPECT_TRUE(Near(number.at, {130, -400.0 / 3, 0}));
  EXPECT_NEAR(code.height, 129, 1e-9);
  EXPECT_EQ(code.layer, "SYMBOL");
  const TextE title = TextNamed(t, "QUARvent 9.0");
  EXPECT_TRUE(Near(title.at, {2350, 100, 0}));
  EXPECT_NEAR(title.height, 300, 1e-9);
  const TextE scale = TextNamed(t, "SCALE : 1 / 50");
  EXPECT_TRUE(Near(scale.at, {2350, -400.0 / 3, 0}));
  EXPECT_NEAR(scale.height, 129, 1e-9);
}

TEST_F(TitleSymbol, ScaleIsTheWholePartOfLtscaleAndTheHalfRadiusDropsItsFraction) {
  struct Case {
    double ltscale;
    const char* diameter;
    double radius;
    const char* scaleText;
  } cases[] = {{25, "15", 187, "SCALE : 1 / 25"}, {50.9, "16", 400, "SCALE : 1 / 50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ltscale);
    host.session().newDocument();
    setLtscale(c.ltscale);
    run(dialog("#set 605 " + std::string(c.diameter) + "\n") + "titleSymbolDraw\n0,0\n\n\n\n\n\n");
    auto circ = circles();
    ASSERT_EQ(circ.size(), 1u);
    EXPECT_NEAR(circ[0].radius, c.radius, 1e-9);
    TextNamed(texts(), c.scaleText);
  }
}

TEST_F(TitleSymbol, TypesAnswersAndAKoreanTitle) {
  setLtscale(1);
  // Type 1: the dash in place of the vertical line; answers replace the defaults.
  run(dialog("#set 618 10\n#set 605 120\n#click 614\n") +
      "titleSymbolDraw\n0,0\nB-2\n7\n평면도\n100\n\n");
  // R 60, H 10: underline (6 bytes + 1) x 10.
  EXPECT_TRUE(SameLines(
      lines(),
      {{{-60, 0, 0}, {60, 0, 0}}, {{-12, -20, 0}, {12, -20, 0}}, {{60, 0, 0}, {130, 0, 0}}}));
  auto t = texts();
  EXPECT_TRUE(Near(TextNamed(t, "B-2").at, {-19.5, -20, 0}));
  EXPECT_TRUE(Near(TextNamed(t, "7").at, {19.5, -20, 0}));
  EXPECT_TRUE(Near(TextNamed(t, "평면도").at, {95, 10.0 / 3, 0}));
  TextNamed(t, "SCALE : 1 / 100");

  // Type 2 asks for no code or number; the answers of one symbol are not the next defaults.
  host.session().newDocument();
  const std::string out = run(dialog("#click 615\n") + "titleSymbolDraw\n0,0\n\n\n\n");
  EXPECT_EQ(out.find("도면 코드"), std::string::npos) << out;
  EXPECT_NE(out.find("도면 타이틀 <QUARvent 9.0>: "), std::string::npos) << out;
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(texts().size(), 2u);
}

TEST_F(TitleSymbol, CancelAtTheNumberKeepsWhatIsDrawnAndAsksForTheNextSymbol) {
  setLtscale(1);
  run("(setvar \"OSMODE\" 33)\n");
  host.presenter().expectDialog(739).close(1);
  using host::editor::InputToken;
  const std::string out =
      runInput({InputToken::typed("titleSymbolDraw"), InputToken::typed("0,0"), InputToken::enter(),
                InputToken::cancel(), InputToken::enter()});
  // Circle, two lines and the code stay; no title, underline or scale.
  EXPECT_EQ(count("CIRCLE"), 1);
  EXPECT_EQ(count("LINE"), 2);
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "A");
  const std::size_t number = out.find("도면 번호");
  ASSERT_NE(number, std::string::npos) << out;
  EXPECT_NE(out.find("시작점", number), std::string::npos) << out;
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

TEST_F(TitleSymbol, LongNamesAreKeptWhole) {
  setLtscale(1);
  const std::string code = "SECTION-CODE-OF-30-CHARACTERS!";
  const std::string layer = "A-LAYER-NAME-LONGER-THAN-TWENTY";
  run("-layer\nn\n" + layer + "\n\n");
  // The text layer: the long name is the list's first entry ("0" sorts before it).
  run(dialog("#set 606 " + code + "\n#select 619 1\n") + "titleSymbolDraw\n0,0\n\n\n\n\n\n");
  const TextE t = TextNamed(texts(), code);
  EXPECT_EQ(t.layer, layer);
}

TEST_F(TitleSymbol, AScaleBelowOneIsRefusedBeforeAnyPrompt) {
  setLtscale(0.5);
  const std::string out = run(dialog() + "titleSymbolDraw\n");
  EXPECT_NE(out.find("LTSCALE"), std::string::npos) << out;
  EXPECT_EQ(out.find("시작점"), std::string::npos) << out;
  EXPECT_EQ(count("CIRCLE"), 0);
}

}  // namespace
}  // namespace symtest
