// The calculator window: operators fill the placeholders, "=" shows the result in its decimals
// and separators (a zero like any other, nothing left over from an expression that failed),
// the separators toggle, the decimals stay within 0 to 9, the keys click their buttons, and the
// window closes through its command with the settings written only by "확 인" or Space.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "area/calc_commands.h"
#include "area/calc_parser.h"
#include "area/tests/calc_fixture.h"
#include "host/editor/session.h"
#include "host/ui/scripted_presenter.h"

namespace calctest {
namespace {

using qv::calc::CCalcDlg;
using qv::calc::CCalcParser;
using qv::calc::g_idCalcRefText;
using qv::calc::g_pCalcDlg;
using C = CCalcDlg;

class CalcWindow : public CalcTest {};

TEST_F(CalcWindow, OperatorsFillEveryPlaceholderOrGoAtTheEnd) {
  open();
  const struct {
    const char* expr;
    int button;
    const char* after;
  } cases[] = {
      {"1,200?350", C::kTimes, "1,200x350"},
      {"12", C::kTimes, "12x"},
      {"1?2?3", C::kPlus, "1+2+3"},
      {"5", C::kMinus, "5-"},
      {"8?2", C::kDivide, "8/2"},
      {"2", C::kOpen, "2("},
      {"(2", C::kClose, "(2)"},
  };
  for (const auto& c : cases) {
    type(C::kExpr, c.expr);
    press(c.button);
    EXPECT_EQ(shown(C::kExpr), c.after) << c.expr;
    EXPECT_EQ(window().m_strExpr, c.after);
    EXPECT_EQ(window().focusId(), C::kExpr);
  }
  type(C::kExpr, "1+1");
  press(C::kEquals);
  press(C::kClear);
  EXPECT_EQ(shown(C::kExpr), "");
  EXPECT_EQ(shown(C::kResult), "");
}

// A script's keys put the caret in the expression; an operator without a placeholder, a
// parenthesis and a digit typed from another control go there, the caret kept while the focus
// was away, and a placeholder filled leaves the caret at the end.
TEST_F(CalcWindow, OperatorsAndKeysFromElsewhereGoAtTheCaretKeptAcrossFocusChanges) {
  open();
  std::string error;
  ASSERT_TRUE(
      host.runScript("#window 101\n#set 201 1200350\n#key Left\n#key Left\n#key Left\n"
                     "#click 209\n#focus 204\n#key 5\n#focus 201\n#key Home\n"
                     "#key Shift+9\n#key End\n#key Shift+0\n#key Enter\n#end\n",
                     &error))
      << error;
  EXPECT_EQ(shown(C::kExpr), "(1200+5350)");
  EXPECT_EQ(shown(C::kResult), "6,550");
  // "=" leaves the result focused with its whole text selected.
  EXPECT_EQ(window().focusId(), C::kResult);
  EXPECT_EQ(window().get<host::ui::Edit>(C::kResult)->selectedText(), "6,550");
  ASSERT_TRUE(host.runScript(
      "#window 101\n#set 201 1,200?350\n#key Home\n#click 302\n#click 306\n#end\n", &error))
      << error;
  EXPECT_EQ(shown(C::kExpr), "1,200x350)");
  EXPECT_FALSE(host.presenter().failed()) << host.presenter().errors().front();
}

TEST_F(CalcWindow, EqualsShowsTheResultOrSaysWhatIsWrongAndLeavesNoStaleResult) {
  open();
  const struct {
    const char* expr;
    const char* decimals;
    const char* result;  // "" when refused
    const char* message;
    int focus;
  } cases[] = {
      {"1,200+350", "0", "1,550", nullptr, C::kResult},
      {"1,200+350", "2", "1,550.00", nullptr, C::kResult},
      {"5-5", "0", "0", nullptr, C::kResult},
      {"1/3", "3", "0.333", nullptr, C::kResult},
      {"-0.4", "0", "0", nullptr, C::kResult},
      {"-1234567/2", "1", "-617,283.5", nullptr, C::kResult},
      {"면적 12 x 3", "0", "36", nullptr, C::kResult},
      {"", "0", "", C::kEmptyMessage, C::kEquals},
      {"1+2=3", "0", "", CCalcParser::kInvalidMessage, C::kEquals},
      {"1/0", "0", "", CCalcParser::kInvalidMessage, C::kExpr},
      {"12?34", "0", "", CCalcParser::kInvalidMessage, C::kExpr},
      {"(5", "0", "", CCalcParser::kParenthesesMessage, C::kExpr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    // A result from before must never survive.
    type(C::kExpr, "7");
    type(C::kDecimal, "0");
    press(C::kEquals);
    ASSERT_EQ(shown(C::kResult), "7");
    type(C::kExpr, c.expr);
    type(C::kDecimal, c.decimals);
    if (c.message) expectBox(c.message);
    press(C::kEquals);
    EXPECT_EQ(shown(C::kResult), c.result);
    EXPECT_EQ(window().m_strResult, c.result);
    EXPECT_EQ(window().focusId(), c.focus);
    expectScriptUsed();
  }
  EXPECT_EQ(shown(C::kExpr), "(5");
}

TEST_F(CalcWindow, TheSeparatorsToggleInTheExpressionAndTheResult) {
  open();
  type(C::kExpr, "1234567+1");
  press(C::kEquals);
  EXPECT_EQ(shown(C::kResult), "1,234,568");
  press(C::kComma);
  EXPECT_EQ(window().COMMA, 0);
  EXPECT_EQ(shown(C::kExpr), "1234567+1");
  EXPECT_EQ(shown(C::kResult), "1234568");
  press(C::kComma);
  EXPECT_EQ(window().COMMA, 1);
  EXPECT_EQ(shown(C::kExpr), "1,234,567+1");
  EXPECT_EQ(shown(C::kResult), "1,234,568");
  EXPECT_TRUE(window().isChecked(C::kComma));
}

TEST_F(CalcWindow, TheDecimalsStayWithinZeroToNine) {
  open();
  type(C::kExpr, "1/8");
  const struct {
    const char* typed;
    int decimals;
    const char* result;
  } cases[] = {{"12", 9, "0.125000000"}, {"-1", 0, "0"}, {"3", 3, "0.125"}, {"x", 0, "0"}};
  for (const auto& c : cases) {
    type(C::kDecimal, c.typed);
    press(C::kEquals);
    EXPECT_EQ(window().DECIMAL, c.decimals) << c.typed;
    EXPECT_EQ(shown(C::kDecimal), std::to_string(c.decimals));
    EXPECT_EQ(shown(C::kResult), c.result);
  }
}

TEST_F(CalcWindow, KeysClickTheirButtonsAndTypeIntoTheExpressionFromElsewhere) {
  open();
  window().setFocus(C::kExpr);
  key("Shift+9");
  EXPECT_EQ(shown(C::kExpr), "(");
  type(C::kExpr, "(2+3");
  key("Shift+0");
  key("Shift+8");
  EXPECT_EQ(shown(C::kExpr), "(2+3)x");
  type(C::kExpr, "(2+3)x4");
  key("Enter");
  EXPECT_EQ(shown(C::kResult), "20");
  EXPECT_EQ(window().focusId(), C::kResult);
  // Backspace and digits with the focus out of the edits work on the expression.
  key("Backspace");
  EXPECT_EQ(shown(C::kExpr), "(2+3)x");
  EXPECT_EQ(window().focusId(), C::kExpr);
  window().setFocus(C::kEquals);
  key("7");
  EXPECT_EQ(shown(C::kExpr), "(2+3)x7");
  // In the height edit Backspace stays the edit's own.
  press(C::kStyle);
  type(C::kTextHeight, "250");
  window().setFocus(C::kTextHeight);
  key("Backspace");
  EXPECT_EQ(shown(C::kExpr), "(2+3)x7");
  key("Shift+Delete");
  EXPECT_EQ(shown(C::kExpr), "");
  EXPECT_TRUE(window().keepsFocus());
}

TEST_F(CalcWindow, SpaceAndConfirmWriteTheSettingsAndCancelDoesNot) {
  open();
  press(C::kStyle);
  type(C::kTextHeight, "250");
  type(C::kDecimal, "2");
  press(C::kComma);
  press(C::kCancel);
  EXPECT_EQ(settingsFile(), "");
  EXPECT_EQ(host.session().postedTexts(), std::vector<std::string>{"TextCalc "});
  window().setFocus(C::kExpr);
  key("Space");
  EXPECT_EQ(host.session().postedTexts(), (std::vector<std::string>{"TextCalc ", "TextCalc "}));
  EXPECT_EQ(settingsFile(),
            "[CALC DLG]\r\nCOMMA=0\r\nDECIMAL=2\r\nSTYLE=1\r\nTXTSTYLE=STANDARD\r\n"
            "TXTHEIGHT=250.000000\r\n");
  // The posted command closes the window; opened again it starts from the file.
  qv::calc::textCalc();
  EXPECT_EQ(g_pCalcDlg, nullptr);
  open();
  EXPECT_EQ(window().COMMA, 0);
  EXPECT_EQ(window().DECIMAL, 2);
  EXPECT_EQ(shown(C::kDecimal), "2");
  EXPECT_EQ(window().STYLE, 1);
  EXPECT_EQ(window().TXTHEIGHT, 250);
  EXPECT_TRUE(window().control(C::kTextStyle)->enabled());
}

TEST_F(CalcWindow, AStyleMissingFromTheDrawingGivesWayToTheFirst) {
  install.writeFile("Info/QVCALC.INI", "[CALC DLG]\r\nSTYLE=1\r\nTXTSTYLE=NOPE\r\n");
  open();
  EXPECT_EQ(window().TXTSTYLE, "STANDARD");
  EXPECT_EQ(shown(C::kTextStyle), "STANDARD");
  press(C::kStyle);
  EXPECT_FALSE(window().control(C::kTextStyle)->enabled());
  EXPECT_FALSE(window().control(C::kTextHeight)->enabled());
}

TEST_F(CalcWindow, TheSettingsFileIsFoundWhateverTheCaseOfItsStoredName) {
  for (const char* stored : {"qvcalc.ini", "QvCalc.Ini"}) {
    SCOPED_TRACE(stored);
    install.writeFile(std::string("Info/") + stored, "[CALC DLG]\r\nDECIMAL=4\r\n");
    open();
    EXPECT_EQ(window().DECIMAL, 4);
    qv::calc::textCalc();
    ASSERT_EQ(g_pCalcDlg, nullptr);
    std::filesystem::remove(install.info() / stored);
  }
}

TEST_F(CalcWindow, TheCommandOpensAndClosesTheWindowAndForgetsTheReferenceText) {
  g_idCalcRefText = text("1", 0, 0, 10);
  open();
  EXPECT_TRUE(g_idCalcRefText.isNull());
  g_idCalcRefText = text("2", 0, 0, 10);
  qv::calc::textCalc();
  EXPECT_EQ(g_pCalcDlg, nullptr);
  EXPECT_TRUE(g_idCalcRefText.isNull());
  const auto& log = host.presenter().log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "modeless dialog 101 \"계산기\" shown"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "modeless dialog 101 \"계산기\" closed"), 1);
}

}  // namespace
}  // namespace calctest
