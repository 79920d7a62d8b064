// Structural member marks: the letter, numbers and outline of each kind at their offsets and
// layers, one- and two-number forms, the turn, the repeated number, typed texts, the dialog's
// repeats and refusals, and marks that touch nothing of the user's.
#include "symbols/symdraw1/tests/symdraw1_fixture.h"

#include <cmath>
#include <filesystem>

#include "host/editor/session.h"

namespace symdraw1test {
namespace {

using symtest::Near;
using symtest::TextNamed;

std::size_t Occurrences(const std::string& out, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t p = out.find(text); p != std::string::npos; p = out.find(text, p + 1))
    ++n;
  return n;
}

class StructMark : public SymDraw1Test {
 protected:
  void SetUp() override {
    SymDraw1Test::SetUp();
    setLtscale(50);
  }
};

TEST_F(StructMark, GirderWithOneNumberAndEnterThroughout) {
  std::string out = run(markDialog(1) + "StructMarkDraw\n\n1000,2000\n\n\n\n\n");
  EXPECT_NE(out.find("\n>> Structure Make Draw"), std::string::npos);
  EXPECT_NE(out.find("\n문자 높이 <150|3>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nGirder 번호 <1>: "), std::string::npos) << out;
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u);
  symtest::TextE letter = TextNamed(texts, "G");
  EXPECT_EQ(letter.layer, "TEX");
  EXPECT_DOUBLE_EQ(letter.height, 150);
  EXPECT_EQ(letter.horz, 4);  // middle
  EXPECT_TRUE(Near(letter.at, {940, 2000, 0}));
  symtest::TextE number = TextNamed(texts, "1");
  EXPECT_DOUBLE_EQ(number.height, 90);
  EXPECT_EQ(number.horz, 0);
  EXPECT_EQ(number.vert, 1);  // bottom left
  EXPECT_TRUE(Near(number.at, {1030, 1925, 0}));
  EXPECT_DOUBLE_EQ(LookOf(host, "1").widthFactor, 0.8);
  EXPECT_DOUBLE_EQ(LookOf(host, "G").widthFactor, 1);
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].block, "rw");
  EXPECT_EQ(inserts[0].layer, "MARK");
  EXPECT_DOUBLE_EQ(inserts[0].scale, 75);
  EXPECT_TRUE(Near(inserts[0].at, {1000, 2000, 0}));
  EXPECT_EQ(kindsInOrder(), (std::vector<std::string>{"TEXT", "TEXT", "INSERT"}));
  EXPECT_EQ(sysString("CLAYER"), "0");
}

TEST_F(StructMark, OutlinesOfEachKindAndTheirOrder) {
  struct Case {
    int kind;
    const char* answers;  // after the height and the point
    std::vector<std::string> order;
  } cases[] = {
      {2, "\n\n\n\n", {"TEXT", "TEXT", "ELLIPSE"}},  {6, "\n\n\n\n", {"TEXT", "TEXT", "ELLIPSE"}},
      {3, "\n\n\n\n", {"TEXT", "TEXT", "INSERT"}},   {4, "\n\n\n", {"LWPOLYLINE", "TEXT", "TEXT"}},
      {5, "\n\n\n", {"LWPOLYLINE", "TEXT", "TEXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    host.session().newDocument();
    setLtscale(50);
    std::string out = run(markDialog(c.kind) + "StructMarkDraw\n\n0,0\n" + c.answers);
    EXPECT_EQ(kindsInOrder(), c.order) << out;
    EXPECT_EQ(out.find("\n각도 <0>: ") != std::string::npos, c.kind != 4 && c.kind != 5) << out;
    if (c.kind == 2 || c.kind == 6) {
      auto ellipses = this->ellipses();
      ASSERT_EQ(ellipses.size(), 1u);
      EXPECT_NEAR(ellipses[0].major, 255, 1e-6);  // half axes: 510 wide, 255 high
      EXPECT_NEAR(ellipses[0].minor, 127.5, 1e-6);
      EXPECT_EQ(ellipses[0].layer, "MARK");
    }
    if (c.kind == 4 || c.kind == 5) {
      auto plines = this->plines();
      ASSERT_EQ(plines.size(), 1u);
      ASSERT_EQ(plines[0].points.size(), c.kind == 4 ? 6u : 5u);
      for (const Point3d& v : plines[0].points)
        EXPECT_NEAR(v.distanceTo({0, 0, 0}), 240, 1e-6);  // inscribed in 1.6 h
      EXPECT_EQ(plines[0].layer, "MARK");
    }
  }
}

TEST_F(StructMark, GroupCountChoosesTheForm) {
  struct Case {
    const char* count;
    bool twoNumbers;
  } cases[] = {{"3", true}, {"1", true}, {"5", true}, {"", false}, {"2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    host.session().newDocument();
    setLtscale(50);
    std::string answers = c.twoNumbers ? "11\n12\n\n" : "7\n\n";
    std::string out = run(markDialog(1) + "StructMarkDraw\n\n0,0\n\n" + c.count + "\n" + answers);
    auto texts = this->texts();
    if (c.twoNumbers) {
      ASSERT_EQ(texts.size(), 3u) << out;
      symtest::TextE left = TextNamed(texts, "11"), right = TextNamed(texts, "12");
      EXPECT_EQ(left.horz, 2);  // bottom right
      EXPECT_TRUE(Near(left.at, {-90, -75, 0}));
      EXPECT_TRUE(Near(right.at, {90, -75, 0}));
      EXPECT_TRUE(Near(TextNamed(texts, "G").at, {0, 0, 0}));
      EXPECT_DOUBLE_EQ(LookOf(host, "11").widthFactor, 0.8);
      EXPECT_DOUBLE_EQ(LookOf(host, "12").widthFactor, 0.8);
    } else {
      ASSERT_EQ(texts.size(), 2u) << out;
      EXPECT_TRUE(Near(TextNamed(texts, "7").at, {30, -75, 0}));
    }
  }
}

TEST_F(StructMark, WallTurnedAboutItsPointAndTheNumberRepeated) {
  std::string out = run(markDialog(3) + "StructMarkDraw\n\n1000,0\n30\n\n4\n3000,0\n\n\n");
  EXPECT_NE(out.find("\n문자 높이<150|3>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nWall 번호 <4>: "), std::string::npos) << out;
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NEAR(LookOf(host, "W").rotation, 30, 1e-9);
  EXPECT_NEAR(LookOf(host, "4").rotation, 30, 1e-9);
  auto inserts = this->inserts();
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_NEAR(inserts[0].rotation, 30, 1e-9);
  EXPECT_TRUE(Near(inserts[1].at, {3000, 0, 0}));
  // The letter's point, 60 left of P, turned by 30 degrees about P.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  bool found = false;
  for (const symtest::TextE& t : texts)
    if (t.text == "W" && Near(t.at, {1000 - 60 * c, -60 * s, 0})) found = true;
  EXPECT_TRUE(found);
}

TEST_F(StructMark, TypedGirderTextsStandByTheLargeTextsLength) {
  run(markDialog(7) + "StructMarkDraw\n\n0,0\n\n\nAB\nx\n\n");
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(Near(TextNamed(texts, "AB").at, {-60, 0, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "x").at, {75, -75, 0}));  // P.x + 0.5 h

  host.session().newDocument();
  setLtscale(50);
  run(markDialog(7) + "StructMarkDraw\n\n0,0\n\n3\nL1\n가\nR1\n\n");
  texts = this->texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(Near(TextNamed(texts, "L1").at, {-150, -75, 0}));  // a Korean letter is 2 bytes
  EXPECT_TRUE(Near(TextNamed(texts, "R1").at, {150, -75, 0}));
  EXPECT_TRUE(Near(TextNamed(texts, "가").at, {0, 0, 0}));
}

TEST_F(StructMark, EmptyTextsMakeNoTextAndTouchNothingOfTheUsers) {
  host.lisp("(entmake '((0 . \"TEXT\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 10.0) (1 . \"USER\")))");
  run(markDialog(1) + "StructMarkDraw\n\n500,0\n45\n3\n\n\n\n");
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u);  // the user's and the letter
  EXPECT_DOUBLE_EQ(LookOf(host, "USER").widthFactor, 1);
  EXPECT_DOUBLE_EQ(LookOf(host, "USER").rotation, 0);
  EXPECT_NEAR(LookOf(host, "G").rotation, 45, 1e-9);
}

TEST_F(StructMark, HeightAtOrBelowZeroIsAskedAgain) {
  std::string out = run(markDialog(2) + "StructMarkDraw\n0\n-5\n100\n0,0\n\n\n\n\n");
  EXPECT_EQ(Occurrences(out, "\n<*ERROR*> 문자 높이는 0보다 커야 합니다."), 2u) << out;
  EXPECT_DOUBLE_EQ(TextNamed(texts(), "S").height, 100);
}

TEST_F(StructMark, FixedHeightStyleTakesNoHeightAnswer) {
  host.lisp(
      "(entmake '((0 . \"STYLE\") (2 . \"FIX\") (70 . 0) (40 . 200.0) (41 . 1.0) (3 . \"txt\")))");
  host.lisp("(setvar \"TEXTSTYLE\" \"FIX\")");
  run(markDialog(1) + "StructMarkDraw\n\n0,0\n\n\n9\n\n");
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_DOUBLE_EQ(TextNamed(texts, "G").height, 200);
  EXPECT_DOUBLE_EQ(TextNamed(texts, "9").height, 200);
  EXPECT_TRUE(Near(TextNamed(texts, "9").at, {30, -75, 0}));
}

TEST_F(StructMark, DialogRepeatsCancelsAndRefusals) {
  // Ended with 1 by another tile right after loading: the dialog opens again.
  std::string out = run("#dialog smd\n#close 1\n#dialog smd\n#click cancel\nStructMarkDraw\n");
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_EQ(count("TEXT"), 0);
  // A kind chosen before is drawn when another tile ends the dialog with 1.
  run(markDialog(6) + "StructMarkDraw\n\n0,0\n\n\n\n\n");
  run("#dialog smd\n#close 1\nStructMarkDraw\n\n5000,0\n\n\n\n\n");
  EXPECT_EQ(count("ELLIPSE"), 2);

  setLtscale(50);
  host.lisp("(setvar \"ORTHOMODE\" 1)");
  host.lisp("(setvar \"OSMODE\" 5)");
  run("#dialog smd\n#click cancel\nStructMarkDraw\n");
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
  EXPECT_EQ(sysInt("OSMODE"), 5);

  std::filesystem::remove(install.lisp() / "SMD.DCL");
  out = run("StructMarkDraw\n");
  EXPECT_EQ(out, "\n>> Structure Make Draw") << out;

  install.writeFile("Lisp/SMD.DCL", "other : dialog { ok_cancel; }\n");
  out = run("StructMarkDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다."), std::string::npos) << out;
}

TEST_F(StructMark, RefusedWhileAnotherDrawingRunsIt) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("QVSTRUCTMARKDRAW")), true);
  host.session().activateDocument(second);
  host.takeOutput();
  host.session().runCommand("StructMarkDraw");
  EXPECT_EQ(host.takeOutput(), "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
}

}  // namespace
}  // namespace symdraw1test
