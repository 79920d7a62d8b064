// The bulk changes must change exactly what they name: ASCII letters by the case rules with
// host codes and MTEXT format codes intact, every selected string or height, TEXTSIZE, and
// nothing at all after a cancel.
#include <string>

#include "text/letterkit.h"
#include "text/tests/text_edit_fixture.h"

namespace scribepadtest {
namespace {

using qv::letterkit::CaseRule;
using qv::letterkit::changeMTextCase;
using qv::letterkit::changeTextCase;

// Pure string checks that need no drawing. Under kFirst the first ASCII letter of a word is raised
// and the rest are lowered: "mIXED" gives "Mixed". A host code is stepped over and does not use up
// the word's start, so "%%dab" gives "%%dAb". A single '%' before p is enough to keep the p, while
// the x in "%x" is raised. Bytes outside ASCII pass through unchanged and the letter after them
// still opens a word, as in "거실room".
TEST(LetterkitCaseRules, TextStrings) {
  struct Case {
    const char* text;
    CaseRule rule;
    const char* changed;
  } cases[] = {
      {"hello WORLD", CaseRule::kFirst, "Hello World"},
      {"3rd floor", CaseRule::kFirst, "3rd Floor"},  // a digit opens a word
      {"%%c150 pipe", CaseRule::kFirst, "%%c150 Pipe"},
      {"%%dab %x%pq", CaseRule::kFirst, "%%dAb %X%pQ"},  // the second '%' need not follow
      {"%%%c end", CaseRule::kFirst, "%%%c End"},
      {"mIXED case", CaseRule::kFirst, "Mixed Case"},
      {"거실room ROOM", CaseRule::kFirst, "거실Room Room"},
      {"거실 Room", CaseRule::kUpper, "거실 ROOM"},
      {"%%c Pipe", CaseRule::kLower, "%%c pipe"},
      {"ÀbC 가z", CaseRule::kUpper, "ÀBC 가Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(changeTextCase(c.text, c.rule), c.changed);
  }
}

// A code with a value is kept up to its semicolon, stacked text in \S included, while a bare
// switch such as \L or \O ends at its letter and the text right after it changes. \U+ takes four
// hex digits and \M+ five, so in "\U+ac00b" only the final b is raised. \P and \~ separate words.
// A code with no closing semicolon keeps the rest of the string, and a lone backslash at the end
// survives.
TEST(LetterkitCaseRules, MTextFormatCodesStayAsWritten) {
  struct Case {
    const char* contents;
    CaseRule rule;
    const char* changed;
  } cases[] = {
      {"{\\Farial|b0;text}", CaseRule::kUpper, "{\\Farial|b0;TEXT}"},
      {"\\LUnder\\l \\H2.5x;Big", CaseRule::kLower, "\\Lunder\\l \\H2.5x;big"},
      {"\\C1;\\W0.8;\\Q15;\\T1.2;\\A1;ab", CaseRule::kUpper, "\\C1;\\W0.8;\\Q15;\\T1.2;\\A1;AB"},
      {"\\S1a^2b; x", CaseRule::kUpper, "\\S1a^2b; X"},
      {"\\pxqc;one\\Ptwo words", CaseRule::kFirst, "\\pxqc;One\\PTwo Words"},
      {"a\\U+ac00b \\M+1B0A1c", CaseRule::kUpper, "A\\U+ac00B \\M+1B0A1C"},
      {"a\\\\b \\{c\\} \\Oo\\o", CaseRule::kUpper, "A\\\\B \\{C\\} \\OO\\o"},
      {"one\\~two", CaseRule::kFirst, "One\\~Two"},
      {"\\fArial", CaseRule::kUpper, "\\fArial"},
      {"tail\\", CaseRule::kUpper, "TAIL\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(changeMTextCase(c.contents, c.rule), c.changed);
  }
}

class LetterkitTest : public TextDrawingTest {
 protected:
  // An empty string from load means success; a failed assertion here keeps the test body from
  // running against a missing command.
  void SetUp() override { ASSERT_EQ(host.load("Letterkit"), ""); }
  // A TEXT made with the host's "text".
  void hostText(const std::string& s, const std::string& at = "0,0", double height = 250) {
    // The answers go in prompt order: point, height, rotation 0, string. This relies on a current
    // style without a fixed height, since the height line would otherwise answer a different
    // prompt.
    run("text\n" + at + "\n" + std::to_string(height) + "\n0\n" + s + "\n");
  }
};

// One selection mixes TEXT and MTEXT, so each entity must go through the rules of its own kind:
// the %% code and the \F and \H codes all have to come back unchanged.
TEST_F(LetterkitTest, CharChangeChangesEverySelectedTextByItsRule) {
  hostText("hello WORLD", "0,0");
  hostText("3rd floor", "0,1000");
  hostText("%%c150 pipe", "0,2000");
  mtext("{\\Farial|b0;text} \\H2.5x;one", 0, 3000);
  std::string out = run("CharChange\nF\nALL\n\n");
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 4u) << out;
  EXPECT_EQ(all[0].text, "Hello World");
  EXPECT_EQ(all[1].text, "3rd Floor");
  EXPECT_EQ(all[2].text, "%%c150 Pipe");
  EXPECT_EQ(all[3].text, "{\\Farial|b0;Text} \\H2.5x;One");
  EXPECT_NE(out.find("\n영문첫자만 대문자로 바꿀 Text를 선택..\n"), std::string::npos) << out;
  EXPECT_NE(out.find("............OK!!!"), std::string::npos) << out;

  // This run works on the result of the first one, so "Hello World" becomes "HELLO WORLD".
  out = run("CharChange\n\nALL\n\n");  // Enter is U
  EXPECT_EQ(texts()[0].text, "HELLO WORLD") << out;
  EXPECT_EQ(texts()[3].text, "{\\Farial|b0;TEXT} \\H2.5x;ONE");
}

// A right-justified text is held by its alignment point, and its left end follows from the
// string's width. Rewriting the string must therefore recompute position and leave alignment at
// 5000.
TEST_F(LetterkitTest, AChangedJustifiedTextStaysAtItsAlignmentPoint) {
  run("text\nj\nr\n5000,0\n250\n0\nwide words\n");
  ASSERT_EQ(texts().size(), 1u);
  const double before = texts()[0].position.x;
  run("Text_All_Same\nALL\n\nEQ\n");
  const TextSeen t = texts()[0];
  EXPECT_EQ(t.text, "EQ");
  EXPECT_DOUBLE_EQ(t.alignment.x, 5000);
  EXPECT_GT(t.position.x, before);  // a shorter string starts nearer its right end
}

TEST_F(LetterkitTest, TextAllSameWritesTheAnswerOrEmptiesEveryText) {
  hostText("a", "0,0");
  // Two paragraphs, so the answer has to replace the whole contents and not just the first line.
  mtext("b\\Pc", 0, 1000);
  std::string out = run("Text_All_Same\nALL\n\nEQ\n");
  EXPECT_NE(out.find(">> Text All Same.."), std::string::npos) << out;
  for (const TextSeen& t : texts())
    EXPECT_EQ(t.text, "EQ") << out;
  // The blank line after the selection is an answer here: it writes an empty string, unlike a
  // cancel, which leaves the texts alone.
  run("Text_All_Same\nALL\n\n\n");
  for (const TextSeen& t : texts())
    EXPECT_EQ(t.text, "") << t.kind;
}

// The factor is the new scale over LTSCALE, 50 / 100 = 0.5, applied to each height separately: 250
// gives 125 and 500 gives 250, so differing heights keep their proportion.
TEST_F(LetterkitTest, TextScaleChangeScalesHeightsByTheNewScaleOverLtscale) {
  setReal("LTSCALE", 100);
  hostText("a", "0,0", 250);
  hostText("b", "0,1000", 500);
  mtext("m", 0, 2000);  // 250
  std::string out = run("TextScaleChange\nALL\n\n50\n");
  EXPECT_NE(out.find("적용할 축척<현재 도면 축척 100>: "), std::string::npos) << out;
  std::vector<TextSeen> all = texts();
  EXPECT_DOUBLE_EQ(all[0].height, 125);
  EXPECT_DOUBLE_EQ(all[1].height, 250);
  EXPECT_DOUBLE_EQ(all[2].height, 125);

  run("TextScaleChange\nALL\n\n\n");  // Enter changes nothing
  EXPECT_DOUBLE_EQ(texts()[0].height, 125);
}

// Unlike the scale command, this one levels all heights to a single value. The answer -3 is not
// refused but raised to 0.2, and TEXTSIZE receives the same raised value.
TEST_F(LetterkitTest, TextSizeModifySetsOneHeightAndTextsize) {
  hostText("a", "0,0", 250);
  hostText("b", "0,1000", 500);
  mtext("m", 0, 2000);
  std::string out = run("Text_Size_Modify\nALL\n\n-3\n");
  EXPECT_NE(out.find("문자 높이<250.00>: "), std::string::npos) << out;
  for (const TextSeen& t : texts())
    EXPECT_DOUBLE_EQ(t.height, 0.2) << t.kind;
  EXPECT_DOUBLE_EQ(sysReal("TEXTSIZE"), 0.2);

  // The old texts are erased so that "first", 300 high, is the one whose height the prompt offers
  // and Enter accepts.
  run("erase\nALL\n\n");
  hostText("first", "0,0", 300);
  hostText("second", "0,1000", 500);
  run("Text_Size_Modify\nALL\n\n\n");  // Enter: the first text's height
  for (const TextSeen& t : texts())
    EXPECT_DOUBLE_EQ(t.height, 300);
  EXPECT_DOUBLE_EQ(sysReal("TEXTSIZE"), 300);
}

// With LTSCALE 1 the scale is the factor itself: 250 x 1e308 exceeds the range of a double, and
// 250 x 1e-300 is a valid double but far too small to draw. The refusal must come before any text
// or TEXTSIZE is written.
TEST_F(LetterkitTest, ScalesAndHeightsGivingUndrawableTextsAreRefusedAndAskedAgain) {
  setReal("LTSCALE", 1);
  hostText("a", "0,0", 250);
  mtext("m", 0, 2000);
  // A value unlike the texts' 250, so that a stray write to TEXTSIZE would show.
  setReal("TEXTSIZE", 7);
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"TextScaleChange\nALL\n\n1e308\n#break\n",
       "축척 1e+308(으)로는 문자 높이가 너무 크거나 작아져 그릴 수 없습니다."},
      {"TextScaleChange\nALL\n\n1e-300\n#break\n", "축척 1e-300(으)로는"},
      {"Text_Size_Modify\nALL\n\n1e-300\n#break\n", "문자 높이 1e-300은(는) 그릴 수 없습니다."},
  };
  // The #break answers the prompt that is asked again after the refusal; heights still at 250 show
  // that neither step wrote anything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string out = run(c.script);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    for (const TextSeen& t : texts())
      EXPECT_DOUBLE_EQ(t.height, 250) << t.kind;
    EXPECT_DOUBLE_EQ(sysReal("TEXTSIZE"), 7);
  }
  // The prompt asked again takes a sound answer.
  run("TextScaleChange\nALL\n\n1e308\n2\n");
  // Only the second answer counts: 250 x 2 / 1 = 500.
  for (const TextSeen& t : texts())
    EXPECT_DOUBLE_EQ(t.height, 500) << t.kind;
  run("Text_Size_Modify\nALL\n\n1e-300\n40\n");
  for (const TextSeen& t : texts())
    EXPECT_DOUBLE_EQ(t.height, 40) << t.kind;
  EXPECT_DOUBLE_EQ(sysReal("TEXTSIZE"), 40);
}

// A refusal ran on into the prompt asked again: "...입력하십시오.적용할 축척<...>".
TEST_F(LetterkitTest, ARefusalEndsItsLineBeforeThePromptIsAskedAgain) {
  setReal("LTSCALE", 1);
  hostText("a", "0,0", 250);
  struct Case {
    const char* script;
    const char* said;
  } cases[] = {
      {"TextScaleChange\nALL\n\n1e308\n#break\n", "다른 축척을 입력하십시오.\n적용할 축척<"},
      {"Text_Size_Modify\nALL\n\n1e-300\n#break\n",
       "0보다 충분히 큰 높이를 입력하십시오.\n문자 높이<"},
  };
  // Each expected piece spans the end of the refusal, the line break and the start of the repeated
  // prompt, so it matches only when all three are adjacent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string out = run(c.script);
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
  }
}

// The scripts cancel at the rule prompt, at the selection and at the value prompt after a finished
// selection. They share one text, which works because none of them may alter it.
TEST_F(LetterkitTest, EscapeAtAnyPromptChangesNothing) {
  const char* scripts[] = {
      "CharChange\n#break\n",
      "CharChange\nU\n#break\n",
      "Text_All_Same\nALL\n\n#break\n",
      "TextScaleChange\nALL\n\n#break\n",
      "Text_Size_Modify\nALL\n\n#break\n",
  };
  hostText("Keep me", "0,0", 250);
  setReal("TEXTSIZE", 7);
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    run(script);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "Keep me");
    EXPECT_DOUBLE_EQ(texts()[0].height, 250);
    EXPECT_DOUBLE_EQ(sysReal("TEXTSIZE"), 7);
  }
}

}  // namespace
}  // namespace scribepadtest
