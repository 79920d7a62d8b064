// The calculator's commands on the drawing: picked texts give their numbers with placeholders
// between them, the expression and result are written as a TEXT where the user points with the
// look of the first picked text or the calculator's own style, in a turned UCS as in the world,
// and a missing reference, a bad answer or a closed window make nothing.
#include <gtest/gtest.h>

#include "area/calc_commands.h"
#include "area/tests/calc_fixture.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/ui/scripted_presenter.h"
#include "testing/turned_ucs.h"

namespace calctest {
namespace {

using qv::calc::CCalcDlg;
using qv::calc::g_idCalcRefText;
using C = CCalcDlg;

class CalcTextOutput : public CalcTest {
 protected:
  // "1,200" on T1, 250 high in style HG at 0,0 and "350" 100 high at 0,1000.
  void sample() {
    // Only this id is kept, as the tests compare the reference text with it; its layer, height and
    // style differ from those of the second text, so the output shows which of the two it copied.
    first = text("1,200", 0, 0, 250, "T1", "HG");
    text("350", 0, 1000, 100);
  }
  void script(const std::string& lines) {
    std::string error;
    EXPECT_TRUE(host.runScript(lines, &error)) << error << host.takeOutput();
  }
  // The newest TEXT of model space.
  const host::db::Text* newest() {
    // Keeps the last match in model space order, passing over erased entities and other types such
    // as MTEXT. The result is null when no TEXT is left.
    const host::db::Text* found = nullptr;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id)); t && !id.isErased())
        found = t;
    return found;
  }
  host::db::ObjectId first;
};

// "텍스트 출력" in a script's window block queues the output, which takes the lines right
// after the block as its answers; the script then goes on with its own commands.
TEST_F(CalcTextOutput, TheOutputQueuedFromAWindowBlockTakesTheLinesAfterIt) {
  sample();
  // The two picks give "1,200?350" and button 209 turns the placeholder into a plus. Button 309
  // queues the output, which takes "R" and "2000,100" as its answers, so the TextSel after them is
  // read as a command again. No result was asked for beforehand, yet 1,550 is written.
  script(
      "TextCalc\nTextSel\n10,100\n10,1050\n\n#window 101\n#click 209\n#click 309\n#end\n"
      "R\n2000,100\nTextSel\n10,1050\n\n");
  ASSERT_NE(newest(), nullptr);
  EXPECT_EQ(newest()->textString(), "1,550");
  // The later pick of 350 lands behind a digit, hence the new placeholder.
  EXPECT_EQ(shown(C::kExpr), "1,200+350?350");
  EXPECT_FALSE(host.presenter().failed()) << host.presenter().errors().front();
}

TEST_F(CalcTextOutput, PickedTextsGiveTheirNumbersWithPlaceholders) {
  sample();
  const host::db::ObjectId mtext = [&] {
    auto m = std::make_unique<host::db::MText>(pt(0, 2000), "{\\fArial|b0;125}", 100);
    m->setDatabaseDefaults(host.db());
    host::db::ObjectId id;
    EXPECT_EQ(host.db().appendEntity(std::move(m), id), host::ErrorStatus::eOk);
    return id;
  }();
  text("거실", 0, 3000, 100);
  const struct {
    const char* name;
    const char* before;
    bool comma;
    const char* picks;
    const char* after;
  } cases[] = {
      {"two picks", "", true, "10,100\n10,1050\n", "1,200?350"},
      {"without separators", "", false, "10,100\n10,1050\n", "1200?350"},
      {"after a digit", "12", true, "10,1050\n", "12?350"},
      {"after an operator", "12+", true, "10,1050\n", "12+350"},
      {"an MTEXT's number past its format code", "", true, "10,1950\n", "125"},
      {"a room name gives its placeholder only", "5", true, "10,3050\n10,1050\n", "5??350"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qv::calc::closeCalculator();
    open();
    // The button toggles, so this relies on the separators being on when the window opens.
    if (!c.comma) press(C::kComma);
    type(C::kExpr, c.before);
    script(std::string("TextSel\n") + c.picks + "\n");
    EXPECT_EQ(shown(C::kExpr), c.after);
    EXPECT_EQ(window().m_strExpr, c.after);
    EXPECT_EQ(window().focusId(), C::kSelectText);
  }
  // Opening the window cleared the reference and the last case picked other texts. A further
  // TextSel in the same window then replaces the reference with its own first pick.
  EXPECT_NE(g_idCalcRefText, first);
  script("TextSel\n10,100\n\n");
  EXPECT_EQ(g_idCalcRefText, first);
  (void)mtext;
}

TEST_F(CalcTextOutput, TheOutputTakesTheLookOfTheFirstPickedTextOrTheCalculatorsStyle) {
  sample();
  open();
  // The output needs a complete expression: the picks leave "1,200?350", plus fills the
  // placeholder and "=" computes 1,550.
  script("TextSel\n10,100\n10,1050\n\n");
  press(C::kPlus);
  press(C::kEquals);
  // A point given at the first prompt accepts the default, expression and result together. "r"
  // works in either case, and the empty line in the last row is refused with a warning, after
  // which the prompt takes "R".
  const struct {
    const char* name;
    const char* answers;
    const char* string;
    host::geom::Point3d at;
  } cases[] = {
      {"expression and result", "2000,0\n", "1,200+350=1,550", {2000, 0, 0}},
      {"result only", "r\n2000,-500\n", "1,550", {2000, -500, 0}},
      {"expression only", "F\n2000,-1000\n", "1,200+350", {2000, -1000, 0}},
      {"after a bad answer", "\nR\n2000,-1500\n", "1,550", {2000, -1500, 0}},
  };
  const host::db::ObjectId hg = host.db().findRecord(host::db::Database::kTextStyleTable, "HG");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script(std::string("TextOut\n") + c.answers);
    const host::db::Text* t = newest();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->textString(), c.string);
    EXPECT_EQ(t->position(), c.at);
    EXPECT_EQ(t->layer(), "T1");
    EXPECT_EQ(t->height(), 250);
    EXPECT_EQ(t->textStyle(), hg);
  }
  // Only the empty answer may warn, so the count over all four runs is exactly one.
  EXPECT_EQ(qvtest::Occurrences(host.takeOutput(), "\n<*WARNING*> 입력값이 바르지 않습니다!"), 1u);

  // The calculator's own style and height.
  text("9", 0, 5000, 10, "0", "OWN");
  // Turns on the calculator's own style, which enables the style list and the height edit used
  // next. The TEXT "9" above is there to bring the style OWN into the drawing.
  press(C::kStyle);
  window().select(std::to_string(C::kTextStyle),
                  window().get<host::ui::ComboBox>(C::kTextStyle)->findStringExact(-1, "OWN"));
  type(C::kTextHeight, "500");
  script("TextOut\nR\n0,-3000\n");
  const host::db::Text* own = newest();
  EXPECT_EQ(own->textString(), "1,550");
  EXPECT_EQ(own->height(), 500);
  EXPECT_EQ(own->textStyleName(), "OWN");
  // The layer no longer follows the picked text either, although that text on T1 is still the
  // reference.
  EXPECT_EQ(own->layer(), "0");
}

TEST_F(CalcTextOutput, WithoutAReferenceTheUserPicksOneOrNothingIsMade) {
  sample();
  open();
  // Typing the expression instead of picking it leaves the reference empty, which is what makes
  // TextOut ask for one.
  type(C::kExpr, "2x3");
  press(C::kEquals);
  const int before = count("TEXT");
  expectBox("적용할 문자를 선택하십시오!");
  // The point is answered first and the reference is asked for after it; #break gives up that
  // selection, so no TEXT may be added.
  script("TextOut\n0,-2000\n#break\n");
  EXPECT_EQ(count("TEXT"), before);
  const std::string out = host.takeOutput();
  EXPECT_NE(out.find("\nSelect an object: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 정확하게 선택하세요."), std::string::npos) << out;
  expectScriptUsed();
  // A picked text becomes the reference.
  expectBox("적용할 문자를 선택하십시오!");
  // The same run with a pick on "1,200" in place of the break.
  script("TextOut\n0,-2000\n10,100\n");
  ASSERT_EQ(count("TEXT"), before + 1);
  EXPECT_EQ(newest()->textString(), "2x3=6");
  EXPECT_EQ(newest()->layer(), "T1");
  EXPECT_EQ(g_idCalcRefText, first);
  expectScriptUsed();
}

TEST_F(CalcTextOutput, TheCommandsDoNothingWhileTheWindowIsClosed) {
  sample();
  const int before = count("TEXT");
  script("TextSel\nTextOut\n");
  EXPECT_EQ(count("TEXT"), before);
  // Looking for the prompts as well as the TEXT count shows that the commands return before asking
  // anything, so a script's next lines are not taken as answers.
  const std::string out = host.takeOutput();
  EXPECT_EQ(out.find("Select"), std::string::npos) << out;
  EXPECT_EQ(out.find("출력"), std::string::npos) << out;
}

TEST_F(CalcTextOutput, WritesInATurnedUcsAsInTheWorld) {
  const auto prepare = [this] {
    // The scripts begin with TextCalc, which would close a window left open by an earlier run
    // instead of opening one.
    qv::calc::closeCalculator();
    g_idCalcRefText = {};
    text("1,200", 0, 0, 250, "T1", "HG");
    text("350", 0, 1000, 100);
  };
  const std::string pick =
      "TextCalc\nTextSel\n10,100\n10,1050\n\n#window 101\n#click 209\n"
      "#click 304\n#end\n";
  // Each script runs on freshly prepared texts. The second reopens a block on the same window to
  // switch to the calculator's own style with height 300 before the output, so both sources of the
  // look are compared.
  qvtest::expectSameInTurnedUcs(
      host, {{"as the first text", prepare, pick + "TextOut\n2000,100\n"},
             {"in the calculator's style", prepare,
              pick + "#window 101\n#click 205\n#set 207 300\n#end\nTextOut\nR\n-500,2500\n"}});
}

}  // namespace
}  // namespace calctest
