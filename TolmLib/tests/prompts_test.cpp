// The typed prompt objects under each input kind, with defaults, ranges, keywords and the
// entity class check, answered from a queue of typed input.
#include "rxPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "input_fixture.h"

namespace {

using host::editor::InputToken;
using host::geom::Point3d;

// The codes Go() returns. The tests read the value only after kValue and, in the table tests, the
// keyword only after kKeyword, because what the getters hold after other results is not pinned
// there.
constexpr int kCancel = kRxPromptCancel;
constexpr int kNone = kRxPromptNone;
constexpr int kKeyword = kRxPromptKeyword;
constexpr int kValue = kRxPromptValue;

// Googletest builds a new fixture for each TEST_F, so entities, system variables and queued
// answers do not carry over between tests. Within one test they do, which is why the table loops
// check that the queue is empty after each case.
class PromptsTest : public qvtest::InputFixture {
 protected:
  // The prompts shown so far, joined.
  std::string shown() {
    std::string all;
    for (const std::string& p : input.prompts())
      all += p;
    return all;
  }
  host::db::ObjectId add(std::unique_ptr<host::db::Entity> e) {
    host::db::ObjectId id;
    // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. A failed
    // append is reported and the test runs on with whatever id was left.
    EXPECT_EQ(doc.database().appendEntity(std::move(e), id), host::ErrorStatus::eOk);
    return id;
  }
};

// One numeric request: a prompt object's kind, optional default and range, the answers, and
// what comes back.
struct NumberCase {
  // Shown by SCOPED_TRACE with a failure, since all cases run through the same assertions.
  const char* what;
  int kind;
  bool withDefault;
  // Read only when withDefault is set; the 0 in the other rows is filler.
  double defaultValue;
  bool withRange;
  // Doubles so that the integer test can share the struct; it casts both limits to int.
  double low, high;
  // More than one entry means the prompt is expected to ask again; the whole list has to be
  // consumed by a single Go().
  std::vector<InputToken> answers;
  int result;
  // Compared only when result is kValue.
  double value;
  const char* keyword;
  const char* printed;  // expected among the printed lines ("" for nothing in particular)
};

// Has to agree with the limits 1 and 10 in the table rows that expect it, since the sentence is
// searched for literally.
const char* const kIntRange = "\nValue must be in range 1 to 10.";

// Pins what each kind accepts: 1 refuses negatives, 2 refuses zero, 3 refuses both, 4 hands
// unparsed text back as a keyword and 5 applies the range. Enter without a default ends in kCancel
// for kinds 0, 4 and 9, the last standing for unlisted kinds.
TEST_F(PromptsTest, IntegerPromptUnderEachKind) {
  // A refused sign or zero ends in kCancel after its one answer, while a value outside the range
  // leads to another request: 0 and 11 are used up before 4 is returned. A default is not checked
  // against the range, so Enter with default 99 and range 1 to 10 gives 99.
  const NumberCase cases[] = {
      {"kind 0 value", 0, false, 0, false, 0, 0, {T("12")}, kValue, 12, "", ""},
      {"kind 0 refuses Enter", 0, false, 0, false, 0, 0, {T("")}, kCancel, 0, "", ""},
      {"kind 0 default on Enter", 0, true, 7, false, 0, 0, {T("")}, kValue, 7, "", ""},
      {"kind 1 refuses negatives",
       1,
       false,
       0,
       false,
       0,
       0,
       {T("-1")},
       kCancel,
       0,
       "",
       "\nValue must be positive."},
      {"kind 1 allows zero", 1, false, 0, false, 0, 0, {T("0")}, kValue, 0, "", ""},
      {"kind 1 default on Enter", 1, true, 3, false, 0, 0, {T("")}, kValue, 3, "", ""},
      {"kind 2 refuses zero",
       2,
       false,
       0,
       false,
       0,
       0,
       {T("0")},
       kCancel,
       0,
       "",
       "\nValue must be nonzero."},
      {"kind 3 refuses zero",
       3,
       true,
       2,
       false,
       0,
       0,
       {T("0")},
       kCancel,
       0,
       "",
       "\nValue must be nonzero."},
      {"kind 3 refuses negatives",
       3,
       false,
       0,
       false,
       0,
       0,
       {T("-5")},
       kCancel,
       0,
       "",
       "\nValue must be positive."},
      {"kind 4 text comes back as keyword",
       4,
       false,
       0,
       false,
       0,
       0,
       {T("abc")},
       kKeyword,
       0,
       "abc",
       ""},
      {"kind 4 number", 4, false, 0, false, 0, 0, {T("8")}, kValue, 8, "", ""},
      {"kind 4 Enter fails", 4, false, 0, false, 0, 0, {T("")}, kCancel, 0, "", ""},
      {"kind 4 default on Enter", 4, true, 5, false, 0, 0, {T("")}, kValue, 5, "", ""},
      {"kind 5 asks again outside the range",
       5,
       false,
       0,
       true,
       1,
       10,
       {T("0"), T("11"), T("4")},
       kValue,
       4,
       "",
       kIntRange},
      {"kind 5 minimum passes", 5, false, 0, true, 1, 10, {T("1")}, kValue, 1, "", ""},
      {"kind 5 maximum passes", 5, false, 0, true, 1, 10, {T("10")}, kValue, 10, "", ""},
      {"kind 5 default outside the range", 5, true, 99, true, 1, 10, {T("")}, kValue, 99, "", ""},
      {"range is ignored at kind 0", 0, false, 0, true, 1, 10, {T("50")}, kValue, 50, "", ""},
      {"other kinds are kind 0", 9, false, 0, false, 0, 0, {T("")}, kCancel, 0, "", ""},
      {"cancel", 0, true, 1, false, 0, 0, {Cancel()}, kCancel, 0, "", ""},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Pushed one at a time because answer() takes an initializer_list, which a vector does not
    // convert to. The first call also puts the queue on the session's input stack.
    for (const InputToken& t : c.answers)
      answer({t});
    // Drops the text left by earlier cases, so that the transcript read after Go() belongs to this
    // case alone.
    printed();
    // The default variant is held and destroyed through the base pointer, so RxIntPrompt needs a
    // virtual destructor.
    std::unique_ptr<RxIntPrompt> prompt;
    if (c.withDefault)
      prompt = std::make_unique<RxIntDefaultPrompt>("Count", "", c.kind, int(c.defaultValue));
    else
      prompt = std::make_unique<RxIntPrompt>("Count", "", c.kind);
    // Also set for a kind 0 row, where 50 has to pass despite the limits 1 to 10.
    if (c.withRange) prompt->SetRange(int(c.low), int(c.high));
    EXPECT_EQ(prompt->Go(), c.result);
    if (c.result == kValue) {
      EXPECT_EQ(prompt->GetValue(), int(c.value));
    }
    if (c.result == kKeyword) {
      EXPECT_EQ(prompt->GetKeyword(), c.keyword);
    }
    std::string out = printed();
    // An empty string means the row expects no particular message.
    if (*c.printed) {
      EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    }
    // Catches a range message on a row that should succeed silently, such as the default 99 or the
    // 50 at kind 0.
    if (c.result == kValue && !*c.printed) {
      EXPECT_EQ(out.find("range"), std::string::npos) << out;
    }
    // A leftover answer would be taken by the next case's prompt and make that one fail instead.
    EXPECT_TRUE(input.empty());
  }
}

TEST_F(PromptsTest, PromptTextsCarryTheDefault) {
  // One Enter for each of the six prompts below, in order. The results of Go() are ignored, as
  // only the prompt texts matter here.
  answer({T(""), T(""), T(""), T(""), T(""), T("")});
  RxIntDefaultPrompt count("Count", "", 0, 12);
  count.Go();
  RxRealDefaultPrompt scale("Scale", "", 0, 2.5);
  scale.m_unit = 2;
  // Two decimals turn the default 2.5 into "2.50"; the length below uses none and shows "1500".
  scale.m_precision = 2;
  scale.Go();
  RxDistDefaultPrompt length("Length", "", 0, 1500);
  length.m_unit = 2;
  length.m_precision = 0;
  length.Go();
  // The default is in radians: pi/2 appears as 90 with unit 0 and precision 0.
  RxAngleDefaultPrompt angle("Angle", "", 0, std::acos(-1) / 2);
  angle.m_unit = 0;
  angle.m_precision = 0;
  angle.Go();
  // The default is shown as passed, "Y", and not as the keyword it stands for.
  RxKeywordDefaultPrompt yes("Break", "Yes No", "Y");
  yes.Go();
  RxStringDefaultPrompt name("Layer name", "벽체", 0);
  name.Go();
  const std::deque<std::string> expected = {
      "\nCount<12>: ", "\nScale<2.50>: ", "\nLength<1500>: ",
      "\nAngle<90>: ", "\nBreak<Y>: ",    "\nLayer name<벽체>: "};
  // Comparing the whole list also fails if a prompt was asked twice or out of order.
  EXPECT_EQ(input.prompts(), expected);
}

// The kinds are not numbered as for integers: here the range applies at kind 4, and kind 5 ignores
// it, so 50 passes with limits 1 to 5.
TEST_F(PromptsTest, RealAndDistancePromptsUnderEachKind) {
  // The two decimals come from m_precision = 2, set in ask below; another precision would change
  // the text.
  const char* const kRange = "\nValue must be in range 1.00 to 5.00.";
  const NumberCase cases[] = {
      {"kind 0 value", 0, false, 0, false, 0, 0, {T("2.5")}, kValue, 2.5, "", ""},
      {"kind 0 refuses Enter", 0, false, 0, false, 0, 0, {T("")}, kCancel, 0, "", ""},
      {"kind 0 default on Enter", 0, true, 1.25, false, 0, 0, {T("")}, kValue, 1.25, "", ""},
      {"kind 1 refuses negatives",
       1,
       false,
       0,
       false,
       0,
       0,
       {T("-0.5")},
       kCancel,
       0,
       "",
       "\nValue must be positive."},
      {"kind 2 refuses zero",
       2,
       true,
       1,
       false,
       0,
       0,
       {T("0")},
       kCancel,
       0,
       "",
       "\nValue must be nonzero."},
      {"kind 3 refuses zero",
       3,
       false,
       0,
       false,
       0,
       0,
       {T("0")},
       kCancel,
       0,
       "",
       "\nValue must be nonzero."},
      {"kind 4 asks again outside the range",
       4,
       false,
       0,
       true,
       1,
       5,
       {T("0.5"), T("5")},
       kValue,
       5,
       "",
       kRange},
      {"kind 4 default outside the range", 4, true, 9, true, 1, 5, {T("")}, kValue, 9, "", ""},
      {"kind 5 has no range", 5, false, 0, true, 1, 5, {T("50")}, kValue, 50, "", ""},
      {"keyword", 0, false, 0, false, 0, 0, {T("a")}, kKeyword, 0, "Auto", ""},
      {"cancel", 0, false, 0, false, 0, 0, {Cancel()}, kCancel, 0, "", ""},
  };
  // The whole table runs twice, so the real and distance prompts are held to the same rules.
  for (bool distance : {false, true}) {
    for (const NumberCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (distance ? " (distance)" : " (real)"));
      for (const InputToken& t : c.answers)
        answer({t});
      printed();
      int result = 0;
      double value = 0;
      std::string keyword;
      // A generic lambda, so one body serves the four prompt classes. It copies the outcome into
      // locals because each prompt is destroyed at the end of its branch, before the checks.
      auto ask = [&](auto& prompt) {
        prompt.m_unit = 2;
        prompt.m_precision = 2;
        if (c.withRange) prompt.SetRange(c.low, c.high);
        result = prompt.Go();
        // Fetched whatever the result was; the checks below compare it only after kValue.
        value = prompt.GetValue();
        keyword = prompt.GetKeyword();
      };
      if (distance && c.withDefault) {
        RxDistDefaultPrompt p("Length", "Auto", c.kind, c.defaultValue);
        ask(p);
      } else if (distance) {
        RxDistPrompt p("Length", "Auto", c.kind);
        ask(p);
      } else if (c.withDefault) {
        RxRealDefaultPrompt p("Scale", "Auto", c.kind, c.defaultValue);
        ask(p);
      } else {
        RxRealPrompt p("Scale", "Auto", c.kind);
        ask(p);
      }
      EXPECT_EQ(result, c.result);
      if (c.result == kValue) {
        EXPECT_DOUBLE_EQ(value, c.value);
      }
      if (c.result == kKeyword) {
        EXPECT_EQ(keyword, c.keyword);
      }
      std::string out = printed();
      if (*c.printed) {
        EXPECT_NE(out.find(c.printed), std::string::npos) << out;
      }
      EXPECT_TRUE(input.empty());
    }
  }
}

TEST_F(PromptsTest, DistanceFromTheBasePoint) {
  // From the base (1,1) to (4,5) is 3 across and 4 up, so the distance is 5.
  answer({P(4, 5)});
  RxDistPrompt fromBase("Length", "", 0, Point3d(1, 1, 0));
  ASSERT_EQ(fromBase.Go(), kValue);
  EXPECT_DOUBLE_EQ(fromBase.GetValue(), 5);
  // Without a base the first point starts a second request.
  answer({P(0, 0), P(0, 3)});
  RxDistPrompt twoPoints("Length", "", 0);
  ASSERT_EQ(twoPoints.Go(), kValue);
  // Both points were used: from (0,0) to (0,3) is 3.
  EXPECT_DOUBLE_EQ(twoPoints.GetValue(), 3);
}

// For angles, kind 1 refuses zero, kind 2 applies the range, kind 3 takes zero and kind 4 takes
// values beyond the range.
TEST_F(PromptsTest, AnglePromptUnderEachKind) {
  // One degree in radians. The table is in degrees, but the prompts take and return radians.
  const double deg = std::acos(-1) / 180;
  // Has no default or range fields: a default is 45 degrees and the range 10 to 90 in all rows.
  struct AngleCase {
    const char* what;
    int kind;
    bool withDefault;
    std::vector<InputToken> answers;
    int result;
    double degrees;
    const char* printed;
  };
  const AngleCase cases[] = {
      {"kind 0 value", 0, false, {T("30")}, kValue, 30, ""},
      {"kind 0 refuses Enter", 0, false, {T("")}, kCancel, 0, ""},
      {"kind 0 default on Enter", 0, true, {T("")}, kValue, 45, ""},
      {"kind 1 refuses zero", 1, false, {T("0")}, kCancel, 0, "\nValue must be nonzero."},
      {"kind 1 default refuses zero", 1, true, {T("0")}, kCancel, 0, "\nValue must be nonzero."},
      {"kind 2 asks again outside the range",
       2,
       false,
       {T("120"), T("60")},
       kValue,
       60,
       "\nValue must be in range 10 to 90."},
      {"kind 2 default outside the range", 2, true, {T("")}, kValue, 45, ""},
      {"kind 3 allows zero", 3, false, {T("0")}, kValue, 0, ""},
      {"kind 4 has no range", 4, false, {T("120")}, kValue, 120, ""},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const InputToken& t : c.answers)
      answer({t});
    printed();
    std::unique_ptr<RxAnglePrompt> prompt;
    if (c.withDefault)
      prompt = std::make_unique<RxAngleDefaultPrompt>("Angle", "", c.kind, 45 * deg);
    else
      prompt = std::make_unique<RxAnglePrompt>("Angle", "", c.kind);
    // Unit 0 with no decimals makes the limits print as "10 to 90", as the range row expects.
    prompt->m_unit = 0;
    prompt->m_precision = 0;
    // Set for all kinds on purpose: 0 at kind 3 and 120 at kind 4 must still be accepted although
    // they lie outside it.
    prompt->SetRange(10 * deg, 90 * deg);
    EXPECT_EQ(prompt->Go(), c.result);
    if (c.result == kValue) {
      // Compared with a tolerance, since converting between degrees and radians may round
      // differently.
      EXPECT_NEAR(prompt->GetValue(), c.degrees * deg, 1e-12);
    }
    std::string out = printed();
    if (*c.printed) {
      EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    }
    EXPECT_TRUE(input.empty());
  }
  // From a base point the answer is the direction to the point.
  answer({P(1, 2)});
  // The queued point (1,2) lies straight above the base (1,1), hence 90 degrees.
  RxAnglePrompt fromBase("Angle", "", 0, Point3d(1, 1, 0));
  ASSERT_EQ(fromBase.Go(), kValue);
  EXPECT_NEAR(fromBase.GetValue(), 90 * deg, 1e-12);
}

TEST_F(PromptsTest, KeywordPrompts) {
  struct KeywordCase {
    const char* what;
    const char* keywords;
    const char* defaultKeyword;  // null: no default
    InputToken answer;
    // A matched keyword gives kValue here, not kKeyword as in the number and point prompts,
    // because the keyword is the answer itself.
    int result;
    const char* keyword;
  };
  // Typed answers match without regard to case ("n" and "no" give "No"), but a default has to be a
  // prefix of a keyword in the same case. So "Y" gives "Yes", while "y", "X" and "Yess" match
  // nothing and Enter ends in kCancel. The empty string is a prefix of any keyword, so the first
  // one wins.
  const KeywordCase cases[] = {
      {"short form", "Yes No", nullptr, T("n"), kValue, "No"},
      {"Enter is refused", "Yes No", nullptr, T(""), kCancel, ""},
      {"not a keyword", "Yes No", nullptr, T("maybe"), kCancel, ""},
      {"cancel", "Yes No", nullptr, Cancel(), kCancel, ""},
      {"Enter takes the default's keyword", "Yes No", "Y", T(""), kValue, "Yes"},
      {"typed answer over the default", "Yes No", "Y", T("no"), kValue, "No"},
      {"default that begins no keyword", "Yes No", "X", T(""), kCancel, ""},
      {"default compared with case", "Yes No", "y", T(""), kCancel, ""},
      {"default longer than the keyword", "Yes No", "Yess", T(""), kCancel, ""},
      {"empty default takes the first", "Yes No", "", T(""), kValue, "Yes"},
      {"blanks between keywords", "  Left   Right ", "R", T(""), kValue, "Right"},
      {"cancel with a default", "Yes No", "Y", Cancel(), kCancel, ""},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.what);
    answer({c.answer});
    int result;
    std::string keyword;
    // Null picks the class without a default; an empty string is a real default and has its own
    // row.
    if (c.defaultKeyword) {
      RxKeywordDefaultPrompt p("Break", c.keywords, c.defaultKeyword);
      result = p.Go();
      keyword = p.GetKeyword();
    } else {
      RxKeywordPrompt p("Break", c.keywords);
      result = p.Go();
      keyword = p.GetKeyword();
    }
    EXPECT_EQ(result, c.result);
    if (c.result == kValue) {
      EXPECT_EQ(keyword, c.keyword);
    }
    EXPECT_TRUE(input.empty());
  }
  RxKeywordPrompt p("Break", "Yes No");
  answer({T("y")});
  ASSERT_EQ(p.Go(), kValue);
  EXPECT_TRUE(p.IsKeyword("Yes"));
  // IsKeyword compares the full resolved keyword with case: typing "y" stored "Yes", which is not
  // "YES".
  EXPECT_FALSE(p.IsKeyword("YES"));
}

TEST_F(PromptsTest, PointPrompt) {
  // Enter: 1 only when empty input is allowed; the host refuses it otherwise.
  answer({T("")});
  RxPointPrompt optional("Next point", "Undo");
  optional.SetAllowNone(true);
  EXPECT_EQ(optional.Go(), kNone);
  answer({T("")});
  RxPointPrompt required("Next point", "Undo");
  EXPECT_EQ(required.Go(), kCancel);

  // Three answers for three Go() calls on the same prompt, which shows that it can be reused after
  // a value, a keyword and an earlier refusal.
  answer({T("3,4"), T("u"), Cancel()});
  EXPECT_EQ(required.Go(), kValue);
  EXPECT_EQ(required.GetPoint(), Point3d(3, 4, 0));
  EXPECT_EQ(required.Go(), kKeyword);
  EXPECT_EQ(required.GetKeyword(), "Undo");
  EXPECT_EQ(required.Go(), kCancel);
  EXPECT_EQ(required.GetKeyword(), "Undo");  // kept until the next keyword

  // The base point bends a pick under ortho; the extra bits reach the input control.
  ASSERT_EQ(session.sysvars().set(&doc, "ORTHOMODE", host::db::TypedValue(5003, 1)),
            host::ErrorStatus::eOk);
  // From the base (1,1) the pick (6,2) is 5 across and 1 up. Ortho keeps the longer direction, so
  // the point becomes (6,1).
  answer({P(6, 2), T("free text")});
  RxPointPrompt fromBase("To point", "", Point3d(1, 1, 0), host::editor::kArbitraryText);
  ASSERT_EQ(fromBase.Go(), kValue);
  EXPECT_EQ(fromBase.GetPoint(), Point3d(6, 1, 0));
  // The prompt has no keywords, so this text gets through only because of kArbitraryText.
  ASSERT_EQ(fromBase.Go(), kKeyword);
  EXPECT_EQ(fromBase.GetKeyword(), "free text");
}

TEST_F(PromptsTest, PointsOutsideTheLimits) {
  ASSERT_EQ(session.sysvars().set(&doc, "LIMCHECK", host::db::TypedValue(5003, 1)),
            host::ErrorStatus::eOk);
  ASSERT_EQ(session.sysvars().set(&doc, "LIMMAX", host::db::TypedValue(5002, Point3d(12, 9))),
            host::ErrorStatus::eOk);
  // The same point twice: x = 20 lies beyond the upper limit of 12, so the first prompt refuses it
  // and the second, told to ignore limits, takes it.
  answer({T("20,1"), T("20,1")});
  RxPointPrompt checked("Point", "");
  EXPECT_EQ(checked.Go(), kCancel);
  RxPointPrompt unchecked("Point", "");
  unchecked.SetNoLimits(true);
  EXPECT_EQ(unchecked.Go(), kValue);

  answer({T("20,1"), T("")});
  RxCornerPrompt corner("Other corner", "", Point3d(0, 0, 0));
  // Limits checking is still on from above, so the corner prompt needs this to accept (20,1).
  corner.SetNoLimits(true);
  EXPECT_EQ(corner.Go(), kValue);
  EXPECT_EQ(corner.GetPoint(), Point3d(20, 1, 0));
  EXPECT_EQ(corner.Go(), kCancel);  // the corner never takes empty input
}

TEST_F(PromptsTest, StringPrompts) {
  // One answer for each of the five Go() calls that follow, taken in this order.
  answer({T("hello world"), T("hello world"), T(""), T("A-2"), Cancel()});
  // With flag 0 a blank ends the input, so only "hello" is kept; with flag 1 the same answer is
  // kept whole.
  RxStringPrompt word("Name", 0);
  ASSERT_EQ(word.Go(), kValue);
  EXPECT_EQ(word.GetString(), "hello");
  RxStringPrompt line("Text", 1);
  ASSERT_EQ(line.Go(), kValue);
  EXPECT_EQ(line.GetString(), "hello world");
  RxStringDefaultPrompt named("Layer", "A-1", 0);
  ASSERT_EQ(named.Go(), kValue);
  EXPECT_EQ(named.GetString(), "A-1");
  ASSERT_EQ(named.Go(), kValue);
  EXPECT_EQ(named.GetString(), "A-2");
  // The default replaces empty input only; a cancel stays a cancel.
  EXPECT_EQ(named.Go(), kCancel);

  // Answers longer than the host's buffer are cut at a character boundary.
  std::string longText;
  for (int i = 0; i < 200; ++i)
    longText += "가";  // three bytes each
  answer({InputToken::typed(longText)});
  ASSERT_EQ(line.Go(), kValue);
  // The text is 600 bytes and substr counts bytes: 510 is exactly 170 characters of three bytes,
  // whereas a cut at 511 would split the next one.
  EXPECT_EQ(line.GetString(), longText.substr(0, 510));
}

TEST_F(PromptsTest, EntityPromptRefusesOtherClassesAndAsksAgain) {
  host::db::ObjectId circle = add(std::make_unique<host::db::Circle>(Point3d(20, 0), 2));
  host::db::ObjectId line = add(std::make_unique<host::db::Line>(Point3d(0, 0), Point3d(9, 0)));
  // The circle is refused and the line accepted, so a single Go() has to use both picks.
  answer({InputToken::pick(circle, Point3d(22, 0)), InputToken::pick(line, Point3d(3, 0))});
  // Passed to the prompt by address, so it is declared first and outlives the prompt.
  RxClass lineClass = rxClassOf<host::db::Line>();
  RxEntityPrompt prompt("Select a wall line", "", &lineClass);
  prompt.AddAllowedClass(rxClassOf<host::db::Arc>());
  ASSERT_EQ(prompt.Go(), kValue);
  EXPECT_EQ(prompt.GetId(), line);
  EXPECT_EQ(prompt.GetPickPoint(), Point3d(3, 0, 0));
  // One box for the one refused pick. The presenter has no queued answer, so it replies with the
  // default for the box's flags.
  ASSERT_EQ(presenter.boxes.size(), 1u);
  // Both classes are listed, the constructor's first and the added one after it.
  EXPECT_EQ(presenter.boxes[0].text, "Selected entity must be of type: \nAcDbLine, AcDbArc");
  // The mask keeps the icon bits, leaving the choice of buttons out of the check.
  EXPECT_EQ(presenter.boxes[0].flags & 0xF0, host::ui::MB_ICONWARNING);
  // The second prompt text proves that the request was repeated after the box.
  EXPECT_EQ(input.prompts().size(), 2u);

  // The picked entity opens, and the class check left nothing open.
  host::db::Entity* e = prompt.OpenEntity(host::db::OpenMode::kForWrite);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->close(), host::ErrorStatus::eOk);
  // Opened a second time after the close above, so the prompt must keep the id after handing out
  // the entity.
  host::db::Entity* c = prompt.OpenEntity(host::db::OpenMode::kForWrite);
  ASSERT_NE(c, nullptr);
  c->close();

  // Without classes every entity is taken.
  answer({InputToken::of(circle)});
  RxEntityPrompt any("Select", "");
  ASSERT_EQ(any.Go(), kValue);
  EXPECT_EQ(any.GetId(), circle);
}

TEST_F(PromptsTest, EntityPromptEmptyInputMissesAndKeywords) {
  // Fixes the view size the picks below are made in: (4, 0.1), just 0.1 off the line, has to hit
  // it, and (50,50) has to miss.
  ASSERT_EQ(session.sysvars().set(&doc, "VIEWSIZE", host::db::TypedValue(5001, 100.0), true),
            host::ErrorStatus::eOk);
  host::db::ObjectId line = add(std::make_unique<host::db::Line>(Point3d(0, 0), Point3d(9, 0)));

  answer({T("")});
  RxEntityPrompt optional("Select", "Undo");
  optional.SetAllowNone(true);
  EXPECT_EQ(optional.Go(), kNone);

  // Without the allowance Enter and a miss are both "Nothing selected." and asked again.
  printed();
  // Enter, a miss and a hit, all used up by one Go().
  answer({T(""), P(50, 50), P(4, 0.1)});
  RxEntityPrompt required("Select", "Undo");
  ASSERT_EQ(required.Go(), kValue);
  EXPECT_EQ(required.GetId(), line);
  std::string out = printed();
  // The exact transcript: three requests, a "Nothing selected." after each of the first two, and
  // the picked points echoed as coordinates.
  EXPECT_EQ(out,
            "\nSelect: \nNothing selected.\nSelect: 50,50,0\nNothing selected.\nSelect: 4,0.1,0")
      << out;

  answer({T("u"), Cancel()});
  EXPECT_EQ(required.Go(), kKeyword);
  EXPECT_EQ(required.GetKeyword(), "Undo");
  // Unlike Enter or a miss, a cancel ends the request at once.
  EXPECT_EQ(required.Go(), kCancel);
}

}  // namespace
