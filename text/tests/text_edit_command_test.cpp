// The command must open the editor in the mode the answers ask for and fill it from the picked
// texts: MTEXT paragraphs flattened and read whole however long, lines in reading order, the
// height by LTSCALE, the angle in degrees with pi both ways, the alignment from an MTEXT's
// attachment, and the style's height on a first run.
#include <numbers>
#include <string>

#include "host/db/mtext.h"
#include "host/db/text.h"
#include "text/tests/text_edit_fixture.h"

namespace scribepadtest {
namespace {

TEST_F(TextEditTest, MWithNothingSelectedOpensTheEditorToCreate) {
  text("old", 0, 5000);
  const std::string out = edit("#set 123 new\n", "M\n\n0,0\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_EQ(all[0].text, "old");
  EXPECT_EQ(all[1].text, "new");
}

TEST_F(TextEditTest, TheEditorShowsWhatWasPicked) {
  run("(setvar \"LTSCALE\" 100)\n");
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string waits;
  } cases[] = {
      {"MTEXT flattened", [&] { mtext("A\\PB\\P", 0, 0); }, "#wait 123 \"A B\" 1\n"},
      {"paragraph code at the start, escaped backslash kept", [&] { mtext("\\P가\\\\P나", 0, 0); },
       "#wait 123 \"가\\\\P나\" 1\n"},
      {"height and angle", [&] { text("ROOM", 0, 0, 250, 0, std::numbers::pi / 2); },
       "#wait 115 2.5 1\n#wait 117 90 1\n#wait 1003 1 1\n"},
      {"attachment 6: right", [&] { mtext("우측", 0, 0, 6); }, "#wait 1005 1 1\n"},
      {"centred TEXT", [&] { text("c", 0, 0, 250, 1); }, "#wait 1004 1 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("erase all \n");
    c.make();
    const std::string out = run("#dialog 108\n" + c.waits + "#click 2\nTextEdit\nM\nALL\n\n");
    EXPECT_EQ(host.presenter().pending(), 0u) << out;
  }
}

TEST_F(TextEditTest, AFirstRunTakesTheStyleHeightOrThree) {
  const std::string out = run("#dialog 108\n#wait 115 3 1\n#wait 114 1 1\n#click 2\nTextEdit\n\n");
  EXPECT_EQ(host.presenter().pending(), 0u) << out;
}

TEST_F(TextEditTest, AnAngleReadAndWrittenBackStaysAQuarterTurn) {
  text("a", 0, 0, 250, 0, std::numbers::pi / 2);
  text("b", 0, -1000, 250, 0, 0);
  edit("#set 1022 1\n", "M\n0,0\n\n");  // only "a" picked: its angle applied to it
  EXPECT_DOUBLE_EQ(texts()[0].rotation, std::numbers::pi / 2);
}

TEST_F(TextEditTest, LinesFollowTheReadingOrderLeftBeforeRightOnOneBaseline) {
  text("10", 0, 10);
  text("30", 0, 30);
  text("20", 0, 20);
  text("right", 5000, -500);
  text("left", 0, -500);
  edit("#set 123 a\\nb\\nc\\nd\\ne\n", "M\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].text, "c");  // Y = 10
  EXPECT_EQ(all[1].text, "a");  // Y = 30
  EXPECT_EQ(all[2].text, "b");
  EXPECT_EQ(all[3].text, "e");
  EXPECT_EQ(all[4].text, "d");
}

TEST_F(TextEditTest, ALongMTextIsReadWholeAndWrittenWhole) {
  std::string contents;
  for (int i = 0; i < 60; ++i)
    contents += "가나다라마-" + std::to_string(i % 10);
  ASSERT_GT(contents.size(), 600u);
  mtext(contents, 0, 0);
  std::string out =
      run("#dialog 108\n#wait 123 " + contents + " 1\n#click 2\nTextEdit\nM\nALL\n\n");
  EXPECT_EQ(host.presenter().pending(), 0u) << out;
  out = edit("#set 123 " + contents + "끝\n", "M\nALL\n\n");
  EXPECT_EQ(texts()[0].text, contents + "끝") << out;
}

}  // namespace
}  // namespace scribepadtest
