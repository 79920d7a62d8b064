// TEXT, DTEXT and -STYLE: the answer sequences the modules send and people type, checked on the
// TEXT entities and styles they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/commands/host_commands.h"
#include "host/commands/text_commands.h"
#include "host/db/entity_data.h"
#include "host/db/font_metrics.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

// Holds one session with a drawing and an answer queue. Tests queue the answers, run the session
// until the queue is used up, and then look at the text entities and styles in the drawing.
class TextCommandsTest : public ::testing::Test {
 protected:
  // The drawing must exist before a test runs, since db() reaches through the current document.
  // The queue is handed over once and filled later, so the session reads whatever the tests push
  // into it afterwards.
  TextCommandsTest() {
    registerHostCommands(session_);
    registerTextCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
  }

  db::Database& db() { return session_.currentDocument()->database(); }

  // The texts come in the order of the model space, so index 0 is the first one made; other
  // entities are skipped. The pointers belong to the database.
  std::vector<const db::Text*> texts() {
    std::vector<const db::Text*> out;
    for (db::ObjectId id : db().modelSpaceEntities())
      if (auto* e = dynamic_cast<const db::Text*>(db().peek(id))) out.push_back(e);
    return out;
  }

  // All answers are queued before the session runs, so one list may hold several commands in a
  // row, each going on where the one before stopped reading. False means that the run stopped on a
  // fault.
  bool typed(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input_.push(a);
    return session_.run();
  }

  // Runs `answers` as one scripted call from a module command; its return code.
  int scripted(std::vector<InputToken> answers) {
    int rc = 0;
    // CALL is registered anew each time, so that it sends the answers of this call. Its captures
    // are references to locals, which is enough because the session runs it before this function
    // returns.
    session_.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal,
                                   [&] { rc = session_.command(answers); });
    input_.push("CALL");
    // The run itself must succeed even when the scripted command is refused: the refusal goes back
    // to the module as `rc` and is no fault of the command line.
    EXPECT_TRUE(session_.run());
    return rc;
  }

  editor::Session session_;
  editor::QueueInput input_;
};

struct TextCase {
  const char* name;
  // The command name and its answers, in the order of the prompts; an empty string is Enter and
  // takes the default.
  std::vector<const char*> answers;
  // The numbers behind the alignment modes. Horizontal: 0 left, 1 center, 2 right, 4 middle.
  // Vertical: 0 baseline, 1 bottom, 2 middle, 3 top.
  int horizontal, vertical;
  Point3d anchor;  // the alignment point of justified text, the position otherwise
  double height, rotationDegrees;
  std::string text;
};

TEST_F(TextCommandsTest, SequencesPlaceOneJustifiedText) {
  // M and MC are different alignments: M gives horizontal 4 with vertical 0, MC gives 1 with 2.
  // The short names are taken in either case, straight at the start point or after J. Enter gives
  // height 2.5 and rotation 0 in a new drawing.
  const TextCase cases[] = {
      {"start point", {"text", "10,20", "3", "0", "ABC"}, 0, 0, {10, 20}, 3, 0, "ABC"},
      {"justify middle (6.151)",
       {"text", "j", "m", "5,5", "6", "0", "12"},
       4,
       0,
       {5, 5},
       6,
       0,
       "12"},
      {"direct ML", {"_.text", "ML", "1,2", "2", "90", "X"}, 0, 2, {1, 2}, 2, 90, "X"},
      {"direct mr", {"text", "mr", "1,2", "2", "0", "X"}, 2, 2, {1, 2}, 2, 0, "X"},
      {"justify BL (8.122)",
       {"text", "j", "bl", "0,0", "0.6", "0", "7"},
       0,
       1,
       {0, 0},
       0.6,
       0,
       "7"},
      {"justify br", {"text", "j", "br", "0,0", "1", "0", "7"}, 2, 1, {0, 0}, 1, 0, "7"},
      {"direct TL", {"TEXT", "TL", "3,3", "1", "0", "t"}, 0, 3, {3, 3}, 1, 0, "t"},
      {"direct BC", {"text", "BC", "3,3", "1", "0", "t"}, 1, 1, {3, 3}, 1, 0, "t"},
      {"center", {"text", "c", "4,0", "2", "0", "ab"}, 1, 0, {4, 0}, 2, 0, "ab"},
      {"right", {"text", "r", "4,0", "2", "0", "ab"}, 2, 0, {4, 0}, 2, 0, "ab"},
      {"justify mc", {"text", "j", "mc", "4,0", "2", "0", "ab"}, 1, 2, {4, 0}, 2, 0, "ab"},
      {"default height and rotation", {"text", "1,1", "", "", "d"}, 0, 0, {1, 1}, 2.5, 0, "d"},
      {"text with blanks", {"text", "0,0", "1", "0", "two words"}, 0, 0, {0, 0}, 1, 0, "two words"},
      {"justify ML (7.122)", {"text", "j", "ML", "1,2", "2", "0", "X"}, 0, 2, {1, 2}, 2, 0, "X"},
      {"justify MR (7.122)", {"text", "j", "MR", "1,2", "2", "0", "X"}, 2, 2, {1, 2}, 2, 0, "X"},
      {"justify mr", {"text", "j", "mr", "1,2", "2", "0", "X"}, 2, 2, {1, 2}, 2, 0, "X"},
      {"direct m (8.122)", {"text", "m", "5,5", "6", "0", "A"}, 4, 0, {5, 5}, 6, 0, "A"},
      {"_.text m (19.111)", {"_.text", "m", "5,5", "6", "0", "12"}, 4, 0, {5, 5}, 6, 0, "12"},
      {"direct C, upper case", {"text", "C", "4,0", "2", "0", "ab"}, 1, 0, {4, 0}, 2, 0, "ab"},
      {"direct R, upper case", {"text", "R", "4,0", "2", "0", "ab"}, 2, 0, {4, 0}, 2, 0, "ab"},
      {"rotation by Enter (7.131)", {"text", "1,1", "1.5", "", "2"}, 0, 0, {1, 1}, 1.5, 0, "2"},
      {"right, height and rotation by Enter (8.131)",
       {"text", "r", "4,0", "", "", "1:2"},
       2,
       0,
       {4, 0},
       2.5,
       0,
       "1:2"},
      {"middle, height by Enter, angle (8.133)",
       {"text", "m", "4,0", "", "30", "A"},
       4,
       0,
       {4, 0},
       2.5,
       30,
       "A"},
      {"justify m, rotation by Enter (11.106)",
       {"text", "j", "m", "4,0", "3", "", "L1"},
       4,
       0,
       {4, 0},
       3,
       0,
       "L1"},
      {"height with 25 significant digits",
       {"text", "0,0", "2.500000000000000000000000", "0", "x"},
       0,
       0,
       {0, 0},
       2.5,
       0,
       "x"},
  };
  for (const TextCase& c : cases)
    for (bool scriptedCall : {false, true}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(scriptedCall ? "scripted" : "typed");
      // Each pass needs a session of its own: a typed height or rotation becomes the next default,
      // so in a shared one the cases that give Enter would depend on the cases before them.
      editor::Session fresh;
      registerTextCommands(fresh);
      fresh.newDocument();
      editor::QueueInput in;
      fresh.pushInput(in);
      // Stays RTNORM in the typed pass, where no call sets it, so the one check below serves both
      // passes.
      int rc = RTNORM;
      std::vector<InputToken> tokens;
      for (const char* a : c.answers)
        tokens.push_back(InputToken::typed(a));
      if (scriptedCall) {
        fresh.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] {
          rc = fresh.command(tokens);
          // Asked inside the command that made the call, where a TEXT still waiting for an answer
          // would show.
          EXPECT_FALSE(fresh.commandCalls().pending());
        });
        in.push("CALL");
      } else {
        for (const char* a : c.answers)
          in.push(a);
      }
      ASSERT_TRUE(fresh.run());
      EXPECT_EQ(rc, RTNORM);
      db::Database& d = fresh.currentDocument()->database();
      auto ids = d.modelSpaceEntities();
      // One entity exactly: a sequence read wrongly could otherwise make none, or a second text
      // from the answers left over.
      ASSERT_EQ(ids.size(), 1u);
      auto* t = dynamic_cast<const db::Text*>(d.peek(ids[0]));
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(int(t->horizontalMode()), c.horizontal);
      EXPECT_EQ(int(t->verticalMode()), c.vertical);
      // Text with the default alignment is placed by its position alone; for the others the point
      // that was typed is the alignment point, while the position is worked out from it.
      Point3d anchor = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
      EXPECT_NEAR(anchor.x, c.anchor.x, 1e-9);
      EXPECT_NEAR(anchor.y, c.anchor.y, 1e-9);
      EXPECT_DOUBLE_EQ(t->height(), c.height);
      // The rotation is typed in degrees and kept in radians, so 90 must read back as pi/2.
      EXPECT_NEAR(t->rotation(), c.rotationDegrees * std::numbers::pi / 180, 1e-12);
      EXPECT_EQ(t->textString(), c.text);
      // Makes the fixture's session current again while `fresh` still exists, as that one is
      // destroyed at the end of this pass.
      session_.makeCurrent();
    }
}

TEST_F(TextCommandsTest, JustifiedTextStartsLeftOfItsAnchor) {
  ASSERT_TRUE(typed({"text", "r", "100,0", "10", "0", "ABCD"}));
  // at() throws when no text was made, instead of reading past the end of the vector.
  const db::Text* t = texts().at(0);
  // The baseline start is one text width left of the right end.
  EXPECT_NEAR(t->position().x, 100 - db::estimateTextWidth("ABCD", 10, 1), 1e-9);
  EXPECT_NEAR(t->position().y, 0, 1e-9);
}

// A justified text is placed by its width in its style's fonts, so the text box service (which
// measures in those fonts) finds it centred on its anchor; Korean characters included.
TEST_F(TextCommandsTest, JustifiedTextIsPlacedByItsWidthInTheStyleFonts) {
  // After the height 0 come five Enters, for width factor, oblique angle, backwards, upside down
  // and vertical. The style height is 0, so TEXT still asks for one and gets 10.
  ASSERT_TRUE(typed({"-style", "HG", "romans,whgtxt", "0", "", "", "", "", "", "text", "s", "hg",
                     "j", "mc", "100,50", "10", "0", "거실 Living"}));
  const db::Text* t = texts().at(0);
  db::TypedValues data;
  ASSERT_EQ(db::entget(db().modelSpaceEntities().back(), data), ErrorStatus::eOk);
  db::TextBox box;
  ASSERT_EQ(db::textBox(db(), data, box), ErrorStatus::eOk);
  // The measured width has to differ from the plain estimate; if they were equal, the checks below
  // could not tell which of the two had placed the text.
  EXPECT_NE(box.upperRight.x, db::estimateTextWidth("거실 Living", 10, 1));
  // The position is the lower left start of the text, so adding half of the box must lead back to
  // the anchor (100, 50) in both directions.
  EXPECT_NEAR(t->position().x + box.upperRight.x / 2, 100, 1e-9);
  EXPECT_NEAR(t->position().y + box.upperRight.y / 2, 50, 1e-9);
}

TEST_F(TextCommandsTest, AlignAndFitRunBetweenTwoPoints) {
  // Align asks for two points and then the text, with neither height nor rotation; Fit asks for a
  // height as well. The answers differ in number for that reason.
  ASSERT_TRUE(typed({"text", "a", "0,0", "0,10", "AB", "text", "f", "0,0", "20,0", "2", "AB"}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0]->horizontalMode(), db::TextHorzMode::kAligned);
  // The rotation follows from the two points: (0,0) to (0,10) points straight up, which is 90
  // degrees.
  EXPECT_NEAR(t[0]->rotation(), std::numbers::pi / 2, 1e-12);
  // Align reaches the distance of 10 by choosing the height and leaves the width factor at 1.
  EXPECT_NEAR(db::estimateTextWidth("AB", t[0]->height(), 1), 10, 1e-9);
  EXPECT_EQ(t[0]->alignmentPoint(), Point3d(0, 10));
  EXPECT_EQ(t[1]->horizontalMode(), db::TextHorzMode::kFit);
  EXPECT_DOUBLE_EQ(t[1]->height(), 2);
  // Fit keeps the typed height 2 and stretches the width factor instead, until the text is 20
  // wide.
  EXPECT_NEAR(db::estimateTextWidth("AB", 2, t[1]->widthFactor()), 20, 1e-9);
}

TEST_F(TextCommandsTest, EnterAtTheStartPointContinuesBelowTheLastText) {
  // 7.122: "text" "" txt; 8.131: "text" T2 "" "" ratio then "text" "" ...
  ASSERT_TRUE(typed({"text", "j", "ML", "10,10", "3", "0", "first", "text", "", "second"}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  // Enter at the start point takes over justification and height from the last text, so "second"
  // follows at once without any prompt for them.
  EXPECT_EQ(t[1]->horizontalMode(), t[0]->horizontalMode());
  EXPECT_EQ(t[1]->verticalMode(), db::TextVertMode::kMiddle);
  EXPECT_DOUBLE_EQ(t[1]->height(), 3);
  EXPECT_NEAR(t[1]->alignmentPoint().x, 10, 1e-9);
  // One line down is 5/3 of the height: 3 * 5/3 = 5 below the first anchor at y = 10.
  EXPECT_NEAR(t[1]->alignmentPoint().y, 10 - 5.0, 1e-9);
}

TEST_F(TextCommandsTest, HeightTypedBecomesTheNextDefault) {
  // The second TEXT gives Enter twice, for height and rotation, and so takes 7 and 30 degrees from
  // the first one.
  ASSERT_TRUE(typed({"text", "0,0", "7", "30", "a", "text", "0,20", "", "", "b"}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_DOUBLE_EQ(t[1]->height(), 7);
  EXPECT_NEAR(t[1]->rotation(), std::numbers::pi / 6, 1e-12);  // the last rotation is the default
  // The default in the prompt is the height typed before, shown with four decimals.
  EXPECT_NE(session_.transcript().text().find("Specify height <7.0000>: "), std::string::npos);
}

TEST_F(TextCommandsTest, StyleWithFixedHeightSkipsTheHeightPrompt) {
  // 14.107: name, font file, height, then the remaining questions; 9.126: "s" style ...
  ASSERT_TRUE(typed({"-style", "SYM", "romans,whgtxt", "4", "0.8", "15", "", "", "",  //
                     "text", "s", "sym", "j", "m", "5,5", "0", "X"}));
  db::ObjectId id = db().findRecord(db::Database::kTextStyleTable, "SYM");
  auto* style = dynamic_cast<const db::TextStyleTableRecord*>(db().peek(id));
  ASSERT_NE(style, nullptr);
  // The font answer names two files with a comma between them: the first is the font, the second
  // the big font for the Korean characters.
  EXPECT_EQ(style->fileName(), "romans");
  EXPECT_EQ(style->bigFontFileName(), "whgtxt");
  EXPECT_DOUBLE_EQ(style->textSize(), 4);
  EXPECT_DOUBLE_EQ(style->widthFactor(), 0.8);
  // The oblique angle is typed in degrees like a rotation: 15 is pi/12.
  EXPECT_NEAR(style->obliqueAngle(), std::numbers::pi / 12, 1e-12);
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  // The TEXT answers above hold no height: "0" after the point is the rotation. A height prompt
  // would have taken that 0 and moved the other answers by one.
  EXPECT_DOUBLE_EQ(t[0]->height(), 4);
  EXPECT_EQ(t[0]->textStyle(), id);
  EXPECT_DOUBLE_EQ(t[0]->widthFactor(), 0.8);
  EXPECT_EQ(t[0]->textString(), "X");
  // Both heights could agree by chance, so the transcript is searched as well to show that the
  // question was not asked.
  EXPECT_EQ(session_.transcript().text().find("Specify height <"), std::string::npos);
}

TEST_F(TextCommandsTest, StyleOptionThenJustificationAtTheStartPoint) {
  // 7.123/7.124: "text" "s" style "C" pt h(25 digits) angle(real) txt; 8.130: "S" style "mr";
  // 9.126: "s" style "j" "m" C h rotation label. The style's height is 0, so it is asked.
  ASSERT_TRUE(typed({"-style", "HAND", "romans", "0", "0.7", "", "", "", ""}));
  // Defining a style makes it the current one. Going back to STANDARD here means that HAND can
  // only come from the S answers below.
  ASSERT_TRUE(typed({"-style", "STANDARD", "", "", "", "", "", "", ""}));
  const auto T = [](const char* s) { return InputToken::typed(s); };
  // A module may mix its answers: points and reals as values, other answers as text. A real given
  // for the rotation counts as degrees, just like a typed one, so 90.0 is a quarter turn.
  EXPECT_EQ(scripted({T("text"), T("s"), T("HAND"), T("C"), InputToken::of(Point3d(10, 0)),
                      T("3.500000000000000000000000"), InputToken::of(90.0), T("one")}),
            RTNORM);
  EXPECT_EQ(scripted({T("text"), T("S"), T("hand"), T("mr"), InputToken::of(Point3d(20, 0)), T("2"),
                      T("0"), T("two")}),
            RTNORM);
  // After the style, J and then M works as it does without one; here the height is the real value
  // and the rotation is the text.
  EXPECT_EQ(scripted({T("text"), T("s"), T("HAND"), T("j"), T("m"), InputToken::of(Point3d(30, 0)),
                      InputToken::of(1.25), T("45"), T("three")}),
            RTNORM);
  EXPECT_FALSE(session_.commandCalls().pending());
  db::ObjectId hand = db().findRecord(db::Database::kTextStyleTable, "HAND");
  struct Expect {
    int horizontal, vertical;
    Point3d anchor;
    double height, degrees;
  };
  const Expect expected[] = {
      {1, 0, {10, 0}, 3.5, 90}, {2, 2, {20, 0}, 2, 0}, {4, 0, {30, 0}, 1.25, 45}};
  auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i]->textStyle(), hand);
    // The width factor is not asked by TEXT; it comes from the style, which was given 0.7.
    EXPECT_DOUBLE_EQ(t[i]->widthFactor(), 0.7);
    EXPECT_EQ(int(t[i]->horizontalMode()), expected[i].horizontal);
    EXPECT_EQ(int(t[i]->verticalMode()), expected[i].vertical);
    EXPECT_EQ(t[i]->alignmentPoint(), expected[i].anchor);
    EXPECT_DOUBLE_EQ(t[i]->height(), expected[i].height);
    EXPECT_NEAR(t[i]->rotation(), expected[i].degrees * std::numbers::pi / 180, 1e-12);
  }
  EXPECT_EQ(t[2]->textString(), "three");
  // The S option is not for one text only: it leaves the style current for the commands that
  // follow.
  EXPECT_EQ(session_.sysvars().getString(session_.currentDocument(), "TEXTSTYLE"), "HAND");
}

TEST_F(TextCommandsTest, StyleWithAFontOfTheHostFontFolderAsksVertical) {
  // 14.107: the font given as "<fonts folder><name>.shx", then the height and five Enters.
  const std::string font = (db::fontsFolder() / "romans.shx").string();
  EXPECT_EQ(
      scripted({InputToken::typed("-style"), InputToken::typed("ROMANS"), InputToken::typed(font),
                InputToken::typed("0"), InputToken::typed(""), InputToken::typed(""),
                InputToken::typed(""), InputToken::typed(""), InputToken::typed("")}),
      RTNORM);
  // Nothing is left waiting, so the five Enters match the five questions that follow the height,
  // the vertical one included.
  EXPECT_FALSE(session_.commandCalls().pending());
  EXPECT_NE(session_.transcript().text().find("Vertical? [Yes/No] <N>: "), std::string::npos);
  auto* style = dynamic_cast<const db::TextStyleTableRecord*>(
      db().peek(db().findRecord(db::Database::kTextStyleTable, "ROMANS")));
  ASSERT_NE(style, nullptr);
  // The style keeps the font name just as it was given, with folder and extension.
  EXPECT_EQ(style->fileName(), font);
}

TEST_F(TextCommandsTest, StyleAsksVerticalOnlyForKnownShxFonts) {
  // A font file the host cannot find leaves out the vertical question: four "" after height.
  ASSERT_TRUE(typed({"-style", "A", "/nowhere/zz.shx", "0", "", "", "", "",  //
                     "-style", "B", "txt", "0", "", "", "y", "", "y"}));
  // If style A had been asked about vertical text, the next "-style" would have been swallowed as
  // the answer and style B would not have come out as typed.
  auto* a = dynamic_cast<const db::TextStyleTableRecord*>(
      db().peek(db().findRecord(db::Database::kTextStyleTable, "A")));
  auto* b = dynamic_cast<const db::TextStyleTableRecord*>(
      db().peek(db().findRecord(db::Database::kTextStyleTable, "B")));
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->isVertical());
  // Of the last three questions for B, backwards and vertical got "y" and upside down got Enter,
  // so the backward flag stands alone here.
  EXPECT_EQ(b->generation(), db::TextStyleTableRecord::kBackward);
  EXPECT_TRUE(b->isVertical());
  // Each -STYLE makes the style it defined current, so the last one remains.
  EXPECT_EQ(session_.sysvars().getString(session_.currentDocument(), "TEXTSTYLE"), "B");
}

TEST_F(TextCommandsTest, DtextTakesLinesUntilAnEmptyOne) {
  ASSERT_TRUE(typed({"dtext", "0,0", "2", "0", "one", "two", "three", ""}));
  auto t = texts();
  // The empty answer ends DTEXT and does not make a fourth, empty text.
  ASSERT_EQ(t.size(), 3u);
  // The third line is two steps down, each 5/3 of the height: 2 * (2 * 5/3) is about 6.67 below
  // the start.
  EXPECT_NEAR(t[2]->position().y, -2 * 2 * 5.0 / 3.0, 1e-9);
  EXPECT_EQ(t[2]->textString(), "three");
}

TEST_F(TextCommandsTest, ScriptedTextEndsAfterOneLine) {
  // 6.151 "text" "j" "m" pt height "0" string; 9.126 with a real height.
  EXPECT_EQ(scripted({InputToken::typed("text"), InputToken::typed("j"), InputToken::typed("m"),
                      InputToken::of(Point3d(50, 60)), InputToken::of(12.5), InputToken::typed("0"),
                      InputToken::typed("A-1")}),
            RTNORM);
  // TEXT is done after its single string and needs no empty answer to close it, unlike DTEXT.
  EXPECT_FALSE(session_.commandCalls().pending());
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->alignmentPoint(), Point3d(50, 60));
  EXPECT_DOUBLE_EQ(t[0]->height(), 12.5);
}

TEST_F(TextCommandsTest, DtextLeftRunningIsFinishedByTheUser) {
  // 8.131 kind 3: "dtext" T 300k "0.0", then the person types the lines.
  session_.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] {
    // The module's call stops after the rotation, so DTEXT is left at its text prompt with no line
    // given yet.
    session_.command({InputToken::typed("dtext"), InputToken::of(Point3d(0, 0)),
                      InputToken::of(300.0), InputToken::typed("0.0")});
    // Checked while the module's command is still running; the unfinished DTEXT must outlive it to
    // take the typed lines.
    EXPECT_TRUE(session_.commandCalls().pending());
  });
  // CALL uses up only its own name. The two lines and the closing Enter go to the DTEXT that it
  // left open.
  ASSERT_TRUE(typed({"CALL", "first", "second", ""}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_DOUBLE_EQ(t[1]->height(), 300);
  // The second line is 300 * 5/3 = 500 lower, so the height from the module's call also governs
  // the lines typed by hand.
  EXPECT_NEAR(t[1]->position().y, -500, 1e-9);
}

TEST_F(TextCommandsTest, RefusedScriptedAnswerMakesNothing) {
  // "zz" is not one of the justifications, and the second call gives a height below zero; each
  // refusal ends its command at that answer.
  EXPECT_EQ(scripted({InputToken::typed("text"), InputToken::typed("j"), InputToken::typed("zz")}),
            RTERROR);
  EXPECT_EQ(
      scripted({InputToken::typed("text"), InputToken::of(Point3d(0, 0)), InputToken::typed("-3")}),
      RTERROR);
  EXPECT_TRUE(texts().empty());
  // A refused command is closed and not left waiting, so the next input starts a new command.
  EXPECT_FALSE(session_.commandCalls().pending());
}

TEST_F(TextCommandsTest, PromptsAreTheHostsWhenEchoed) {
  // The two Enters take the defaults for height and rotation, so the prompts show the values of a
  // new drawing, 2.5000 and 0.
  ASSERT_TRUE(typed({"text", "j", "m", "0,0", "", "", "x"}));
  const std::string& shown = session_.transcript().text();
  // Each prompt is looked up by itself in the whole transcript, so wording and blanks must match
  // exactly, but their order is not checked.
  for (const char* p :
       {"Specify start point of text or [Justify/Style]: ",
        "Enter an option [Align/Fit/Center/Middle/Right/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ",
        "Specify middle point of text: ", "Specify height <2.5000>: ",
        "Specify rotation angle of text <0>: ", "Enter text: "})
    EXPECT_NE(shown.find(p), std::string::npos) << p;
}

}  // namespace
}  // namespace host::commands
