// Number and letter runs must write every value of the run once, in order, at the points or
// steps asked, LTSCALE times the paper height on the text layer (made when missing), with the
// current layer left as it was; the dialog must refuse bad values keeping the input, and keep
// the number and letter values apart in its settings file.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/editor/input_source.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/os/ini_file.h"
#include "host/render/image.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "testing/turned_ucs.h"
#include "text/num_alpha_dialog.h"
#include "text/tests/text_edit_fixture.h"

namespace scribepadtest {
namespace {

using qv::letterkit::nextLetter;

// The two alphabets are treated as adjacent, skipping the codes between 'Z' and 'a': X + 4 goes Y,
// Z, a, b. From 'Z' itself both steps tested land on 'a'. There is no wrap after 'z': y + 2 gives
// '{', which lies above every letter and so ends a run.
TEST(LetterkitLetterRun, ValuesPastZGoOnAtA) {
  struct Case {
    char from;
    int increment;
    char next;
  } cases[] = {
      {'A', 1, 'B'}, {'Y', 1, 'Z'}, {'Z', 1, 'a'}, {'Z', 2, 'a'},
      {'Y', 2, 'a'}, {'X', 4, 'b'}, {'a', 2, 'c'}, {'y', 2, '{'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.from) + " + " + std::to_string(c.increment));
    EXPECT_EQ(nextLetter(c.from, c.increment), c.next);
  }
  // Leading zeros are dropped, an empty string counts as 0, and a number too long for the range is
  // held at 10^15 instead of overflowing.
  EXPECT_EQ(qv::letterkit::runNumber("0012"), 12);
  EXPECT_EQ(qv::letterkit::runNumber(""), 0);
  EXPECT_EQ(qv::letterkit::runNumber("99999999999999999999999"), 1'000'000'000'000'000);
}

// The settings file is redirected into the test's own install folder, so dialog values persist
// between commands of one test, where several tests depend on it.
class NumAlphaTest : public TextDrawingTest {
 protected:
  void SetUp() override {
    ::setenv("QV_WINDOWS_DIR", (install.root() / "windows").c_str(), 1);
    // The folder has to exist before the dialog's OK writes its settings file there.
    std::filesystem::create_directories(install.root() / "windows");
    // The install folder's own layer table (shipped), which the text layer's look-up reads.
    ASSERT_TRUE(std::filesystem::is_regular_file(install.root() / "Default.LAH"));
    ASSERT_EQ(host.load("Letterkit"), "");
    // Sets the factor for drawn heights: the dialog's default paper height of 3 gives texts 150
    // high.
    setReal("LTSCALE", 50);
    run("-layer\nn\nTEX\n\n");  // the layer of code C17
  }
  // The variable belongs to the whole process, so it is removed to keep later tests from using
  // this folder.
  void TearDown() override { ::unsetenv("QV_WINDOWS_DIR"); }
  // "?" is the fallback for a missing key, which lets a test tell "never saved" from a saved empty
  // value.
  std::string config(const std::string& key) {
    return host::os::getProfileString("Number & Alphabet DIALOG", key, "?",
                                      install.root() / "windows" / "QV90DLG.CFG");
  }
  // Each value is followed by a space, the last one too; expected strings must be built the same
  // way.
  std::string values() {
    std::string out;
    for (const TextSeen& t : texts())
      out += t.text + " ";
    return out;
  }
};

TEST_F(NumAlphaTest, NumbersAtPickedPointsMiddleCentredOnTheTextLayer) {
  // The # lines are queued for the dialog before the command that opens it. Control 1007 is the
  // layer, 1008 the increment, 1009 the paper height, 1010 and 1011 the start and end, 1005 the
  // gap, 1006 the angle; 1000 toggles between numbers and letters, 1003 and 1004 choose picked
  // points or a continuous run, and 1 is OK.
  const std::string out =
      run("#dialog 129\n#wait 1007 TEX\n#set 1008 3\n#click 1\n"
          "NumAlphaDraw\n0,0\n1000,0\n2000,0\n3000,0\n");
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 4u) << out;
  const char* expected[] = {"1", "4", "7", "10"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].text, expected[i]);
    EXPECT_EQ(all[i].horizontal, 4);  // middle
    // For middle-justified text the picked point is the alignment point, so that is compared, not
    // position.
    EXPECT_DOUBLE_EQ(all[i].alignment.x, 1000 * i);
    EXPECT_DOUBLE_EQ(all[i].alignment.y, 0);
    EXPECT_DOUBLE_EQ(all[i].height, 150);
    EXPECT_EQ(all[i].layer, "TEX");
  }
  // The texts are on TEX, yet the current layer must be "0" again afterwards.
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_NE(out.find(">> 영문 & 숫자 그리기.."), std::string::npos) << out;
}

// A continuous run asks for one point only and places the rest by gap and angle: 300 at 90 degrees
// puts A, C and E at y = 0, 300 and 600. The texts are left-justified, so position holds the
// point, and the tolerance absorbs the rounding of the cosine of 90 degrees.
TEST_F(NumAlphaTest, LettersContinuousStepByTheGapInTheAngle) {
  const std::string out =
      run("#dialog 129\n#click 1000\n#set 1010 A\n#set 1011 E\n#set 1008 2\n#click 1004\n"
          "#set 1005 300\n#set 1006 90\n#click 1\nNumAlphaDraw\n0,0\n");
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 3u) << out;
  const char* expected[] = {"A", "C", "E"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].text, expected[i]);
    EXPECT_EQ(all[i].horizontal, 0);
    EXPECT_NEAR(all[i].position.x, 0, 1e-9);
    EXPECT_NEAR(all[i].position.y, 300 * i, 1e-9);
  }
}

TEST_F(NumAlphaTest, LettersAToSmallZRunThroughBothAlphabetsOnly) {
  // The increment is left out because the first run adds it separately.
  const std::string dialog =
      "#dialog 129\n#click 1000\n#set 1010 A\n#set 1011 z\n#click 1004\n#set 1005 300\n";
  std::string out = run(dialog + "#set 1008 1\n#click 1\nNumAlphaDraw\n0,0\n");
  std::string expected;
  // Two loops, since the codes between 'Z' and 'a' are not letters and must not be drawn.
  for (char c = 'A'; c <= 'Z'; ++c)
    expected += std::string(1, c) + " ";
  for (char c = 'a'; c <= 'z'; ++c)
    expected += std::string(1, c) + " ";
  EXPECT_EQ(values(), expected) << out;

  run("erase\nALL\n\n");
  // Letters, continuous mode and the gap come back from the settings saved by the first OK.
  // Clicking 1000 again would switch the dialog back to numbers.
  out = run("#dialog 129\n#set 1010 A\n#set 1011 z\n#set 1008 2\n#click 1\nNumAlphaDraw\n0,0\n");
  expected.clear();
  // In steps of 2 from A the run reaches Y, passes over Z to a, and ends at y: 13 letters from
  // each alphabet.
  for (char c = 'A'; c <= 'Y'; c += 2)
    expected += std::string(1, c) + " ";
  for (char c = 'a'; c <= 'y'; c += 2)
    expected += std::string(1, c) + " ";
  EXPECT_EQ(values(), expected) << out;
}

// After each refused OK the message is answered, the start field is checked in the dialog that is
// still open, and the dialog is then cancelled. The order of letters is by character code, which
// is why a to Z counts as the wrong way round.
TEST_F(NumAlphaTest, BadValuesAreRefusedAndTheDialogKeepsThem) {
  struct Case {
    const char* name;
    std::string directives;
    const char* message;
    const char* kept;  // the start value the dialog still shows
  } cases[] = {
      {"increment 0", "#set 1008 0\n", "증가치가 1이상이어야 합니다.", "1"},
      {"two letters", "#click 1000\n#set 1010 AB\n#set 1008 1\n",
       "영문 시작값은 'a'-'z' 혹은 'A'-'Z' 이어야 합니다.", "AB"},
      {"not a letter", "#click 1000\n#set 1010 1\n#set 1008 1\n", "영문을 기입해 주십시요.", "1"},
      {"a before Z", "#click 1000\n#set 1010 a\n#set 1011 Z\n#set 1008 1\n",
       "시작값이 끝값보다 작아야 합니다.", "a"},
      {"not a number", "#set 1010 1x\n#set 1008 1\n", "숫자를 입력해 주십시요.", "1x"},
      {"numbers the wrong way", "#set 1010 9\n#set 1011 2\n#set 1008 1\n",
       "시작값이 끝값보다 작아야 합니다.", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row must start from the defaults, and the check below that INC was not saved needs a
    // file without earlier values.
    std::filesystem::remove(install.root() / "windows" / "QV90DLG.CFG");
    const std::string out =
        run("#dialog 129\n" + c.directives + "#click 1\n#msgbox ok " + c.message + "\n#wait 1010 " +
            c.kept + " 1\n#close 2\nNumAlphaDraw\n");
    // A directive left in the queue means that the message or the kept value never appeared.
    EXPECT_EQ(host.presenter().pending(), 0u) << out;
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(config("INC"), "?");  // nothing saved
  }
}

// Toggling stores the visible pair and shows the other: 5 to 7 gives way to the default A to Z,
// and after B to D are typed the second toggle brings 5 and 7 back. START and END hold the pair in
// use at OK.
TEST_F(NumAlphaTest, SwitchingKeepsTheNumberAndLetterValuesApart) {
  const std::string out =
      run("#dialog 129\n#set 1010 5\n#set 1011 7\n#click 1000\n#wait 1010 A 1\n#wait 1011 Z 1\n"
          "#set 1010 B\n#set 1011 D\n#click 1000\n#wait 1010 5 1\n#wait 1011 7 1\n#set 1008 1\n"
          "#click 1\nNumAlphaDraw\n\n");
  EXPECT_EQ(host.presenter().pending(), 0u) << out;
  EXPECT_EQ(config("DIGITSTART"), "5");
  EXPECT_EQ(config("DIGITEND"), "7");
  EXPECT_EQ(config("ALPHASTART"), "B");
  EXPECT_EQ(config("ALPHAEND"), "D");
  EXPECT_EQ(config("START"), "5");
  EXPECT_EQ(config("END"), "7");
  EXPECT_EQ(config("DRAWTYPE"), "0");
  EXPECT_EQ(config("TEXTLAYER"), "TEX");
  EXPECT_EQ(config("GAB"), "300.000000");
  // The settings checked above were saved by OK even though no text was drawn.
  EXPECT_TRUE(texts().empty());  // Enter at the first point draws nothing
}

// Start and end are stored per kind when the dialog switches away from it. So 3 and 9 reach
// DIGITSTART and DIGITEND, while C and F, typed after the switch, appear only in START and END and
// the ALPHA keys keep A and Z.
TEST_F(NumAlphaTest, OkWritesEveryKeyInTheFilesOrderAndReadsItBack) {
  const std::string out =
      run("#dialog 129\n#set 1008 2\n#set 1009 4.5\n#set 1010 3\n#set 1011 9\n#click 1004\n"
          "#set 1005 150.25\n#set 1006 -30\n#click 1000\n#set 1010 C\n#set 1011 F\n#click 1\n"
          "NumAlphaDraw\n0,0\n");
  const std::string written = install.readFile("windows/QV90DLG.CFG");
  // Compared as a whole, so key order, CRLF line ends and the six decimals of real values are all
  // fixed by this string.
  EXPECT_EQ(written,
            "[Number & Alphabet DIALOG]\r\nANGLE=-30.000000\r\nDRAWMETHOD=1\r\nDRAWTYPE=1\r\n"
            "GAB=150.250000\r\nSTART=C\r\nEND=F\r\nDIGITSTART=3\r\nDIGITEND=9\r\n"
            "ALPHASTART=A\r\nALPHAEND=Z\r\nINC=2\r\nTEXTHEIGHT=4.500000\r\nTEXTLAYER=TEX\r\n")
      << out;

  // Exact comparison of the reals works because -30, 150.25 and 4.5 have exact binary forms and
  // fit in six decimals.
  qv::letterkit::NumAlphaSettings read;
  read.Load();
  EXPECT_EQ(read.ANGLE, -30);
  EXPECT_EQ(read.DRAWMETHOD, 1);
  EXPECT_EQ(read.DRAWTYPE, 1);
  EXPECT_EQ(read.GAB, 150.25);
  EXPECT_EQ(read.START, "C");
  EXPECT_EQ(read.END, "F");
  EXPECT_EQ(read.DIGITSTART, "3");
  EXPECT_EQ(read.DIGITEND, "9");
  EXPECT_EQ(read.ALPHASTART, "A");
  EXPECT_EQ(read.ALPHAEND, "Z");
  EXPECT_EQ(read.INC, 2);
  EXPECT_EQ(read.TEXTHEIGHT, 4.5);
  EXPECT_EQ(read.TEXTLAYER, "TEX");

  // Neither an unchanged OK nor a direct Load and Save may alter a byte; a key lost or reformatted
  // in either direction would show here.
  run("#dialog 129\n#click 1\nNumAlphaDraw\n0,0\n");
  EXPECT_EQ(install.readFile("windows/QV90DLG.CFG"), written);
  read.Save();
  EXPECT_EQ(install.readFile("windows/QV90DLG.CFG"), written);
}

TEST_F(NumAlphaTest, TheNumberAndLetterPicturesAreInTheModulesResources) {
  // The look-up gives a null pointer for a missing picture, so it is asserted before the file is
  // read.
  for (int id : {130, 131}) {
    SCOPED_TRACE(id);
    const std::filesystem::path* file = host::editor::resources().bitmap("Letterkit", id);
    ASSERT_NE(file, nullptr);
    const std::optional<host::render::Image> picture = host::render::readBmpFile(*file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 48);
    EXPECT_EQ(picture->height, 24);
  }
}

// Calls the drawing function directly, without the dialog, so the layer name reaches it with
// nothing in between. The queued input supplies one point for each of the two numbers.
TEST_F(NumAlphaTest, AMissingTextLayerIsMadeBeforeTheFirstText) {
  qv::letterkit::NumAlphaSettings s;
  s.START = "1";
  s.END = "2";
  s.INC = 1;
  s.TEXTLAYER = "NEWTXT";
  host::editor::QueueInput input{host::editor::InputToken::typed("0,0"),
                                 host::editor::InputToken::typed("500,0")};
  host.session().pushInput(input);
  qv::letterkit::drawNumAlpha(s);
  // Pairs with pushInput above, so that the session no longer reads from this test's queue.
  host.session().popInput();
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 2u) << host.takeOutput();
  EXPECT_EQ(all[0].layer, "NEWTXT");
  const auto* layer = host::db::objectCast<host::db::LayerTableRecord>(
      host.db().peek(host.db().findRecord(host::db::Database::kLayerTable, "NEWTXT")));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->colorIndex(), 7);
}

// A stored text layer the drawing lacks was shown as "0", and OK wrote "0" over the stored name:
// the stored layer is offered, kept, and made by the first text.
TEST_F(NumAlphaTest, AStoredTextLayerTheDrawingLacksIsKeptAndMade) {
  // "TE" only begins the drawing's layer TEX, which was chosen in its place.
  for (const char* stored : {"NEWTXT", "TE"}) {
    SCOPED_TRACE(stored);
    // Plants the name as if an earlier OK had saved it; the wait on 1007 then checks that the
    // dialog shows it unchanged.
    host::os::writeProfileString("Number & Alphabet DIALOG", "TEXTLAYER", stored,
                                 install.root() / "windows" / "QV90DLG.CFG");
    const std::string out =
        run(std::string("#dialog 129\n#wait 1007 ") + stored +
            "\n#set 1008 1\n#set 1010 1\n#set 1011 2\n#click 1\nNumAlphaDraw\n0,0\n500,0\n");
    EXPECT_EQ(config("TEXTLAYER"), stored) << out;
    // Counted by layer because texts from the previous round are still in the drawing.
    int onLayer = 0;
    for (const TextSeen& t : texts())
      onLayer += t.layer == stored;
    EXPECT_EQ(onLayer, 2) << out;
  }
}

// The style's fixed height of 400 must win over the 50 x 3 = 150 that the settings would give, for
// later texts of the run as well as the first.
TEST_F(NumAlphaTest, AFixedHeightStyleIsNotAskedAHeight) {
  ASSERT_EQ(CreateFontTextStyle("romans.shx", "", 400, 1, 0, 0, 0, 0), host::ErrorStatus::eOk);
  const std::string out =
      run("#dialog 129\n#set 1008 1\n#set 1011 2\n#click 1\nNumAlphaDraw\n0,0\n500,0\n");
  std::vector<TextSeen> all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_EQ(all[1].text, "2");
  EXPECT_DOUBLE_EQ(all[1].height, 400);
}

TEST_F(NumAlphaTest, RunsAreTheSameInATurnedUcsAtSiteCoordinatesAndWithOrtho) {
  // Each run starts from the dialog's defaults.
  auto fresh = [&] {
    std::filesystem::remove(install.root() / "windows" / "QV90DLG.CFG");
    run("-layer\nn\nTEX\n\n");
  };
  // Coordinates in the tens of millions expose lost precision, and the 30 degree run lies off both
  // axes, so a step pulled straight by ortho would change the result.
  const std::vector<qvtest::DraftingRow> rows{
      {"numbers at points", fresh,
       "#dialog 129\n#set 1008 1\n#set 1011 3\n#click 1003\n#click 1\n"
       "NumAlphaDraw\n30000000,20000000\n30001000,20000000\n30001000,20002000\n"},
      {"letters continuous", fresh,
       "#dialog 129\n#click 1000\n#set 1010 A\n#set 1011 D\n#set 1008 1\n#click 1004\n"
       "#set 1005 300\n#set 1006 30\n#click 1\nNumAlphaDraw\n40000000,10000000\n"},
  };
  qvtest::expectSameInTurnedUcs(host, rows);
  qvtest::expectSameWithOrtho(host, rows);
}

}  // namespace
}  // namespace scribepadtest
