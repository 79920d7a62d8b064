// The wall type editor must keep a type's lines contiguous, recompute its total and path
// offset as gaps change, refuse duplicate names, commas and a missing name, choose gap hatches
// through "wall_hatch", and leave the list and the file alone when cancelled.
#include <string>

#include "detail/draw3/tests/dialog_playing.h"
#include "host/os/codepage.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

using draw3test::SlideShown;
using draw3test::Tile;
using host::ui::DclDialog;

// Each test queues handlers for the dialogs it expects, then plays the command that opens them;
// results are checked in the tiles and in the bytes of wall.dfs.
class WallTypeEdit : public LegacyTest, public draw3test::DialogPlaying {
 public:
  // LegacyTest is the first base, so it is already constructed when DialogPlaying receives this.
  WallTypeEdit() : DialogPlaying(this) {}

 protected:
  void TearDown() override { endPlaying(); }
  // The editor opened from the list by `button` on the shipped types, worked by `work`; the
  // list is then cancelled.
  void edit(const char* button, std::function<void(DclDialog&)> work) {
    user.then("fwall_data", [this, button, work](DclDialog& list) {
      // Queued before the button is clicked, because that click opens the editor and the handler
      // has to be waiting. The work is captured by value since it runs only during play.
      user.then("wall_edit", [work](DclDialog& d) {
        work(d);
        // Work that accepted has already ended the dialog; otherwise the edit is dropped here.
        if (!d.isEnded()) d.click("cancel");
      });
      // Selects the first record, so "modify" works on EX200 wherever the list stood before.
      list.click("home");
      list.click(button);
      if (!list.isEnded()) list.click("cancel");
    });
    play("(c:wfd)\n");
  }
  std::string firstLine() {
    const std::string text = install.readFile("wall.dfs");
    // Keeps the line end. Without one, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find('\n') + 1);
  }
  // Read while the fixture is constructed, before a test body can change the file.
  std::string shipped = install.readFile("wall.dfs");
};

TEST_F(WallTypeEdit, LinesStayContiguousAndTheOffsetFollowsTheTotal) {
  edit("append", [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "chk1").value, "0");
    EXPECT_FALSE(Tile(d, "lay1_1").enabled);
    EXPECT_FALSE(Tile(d, "thick1").enabled);
    d.click("chk3");  // line 2 is off
    EXPECT_EQ(Tile(d, "chk3").value, "0");
    EXPECT_FALSE(Tile(d, "thick2").enabled);
  });
  edit("modify", [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "wn").value, "EX200");
    EXPECT_EQ(Tile(d, "lay1_1").value, "1");
    EXPECT_EQ(Tile(d, "lay2_2").value, "1");
    EXPECT_EQ(Tile(d, "thick2").value, "160");
    EXPECT_EQ(SlideShown(d, "1"), "acad(ansi31)");
    EXPECT_TRUE(d.isHighlighted("ctm1"));
    // The typed offset does not survive a gap change: the gaps become 40 + 160 + 20 = 220, and the
    // offset is set to half of that, 110.
    d.setValue("os", "30");
    d.setValue("thick1", "40");
    EXPECT_EQ(Tile(d, "os").value, "110");
    d.click("chk2");  // lines 3 and 4 follow line 2
    for (const char* tile : {"chk2", "chk3", "chk4", "chk5", "chk6"})
      EXPECT_EQ(Tile(d, tile).value, "0") << tile;
    for (const char* tile : {"thick1", "thick2", "thick3", "thick4", "thick5"}) {
      EXPECT_EQ(Tile(d, tile).value, "0") << tile;
      EXPECT_FALSE(Tile(d, tile).enabled) << tile;
    }
    EXPECT_EQ(Tile(d, "os").value, "0");
    EXPECT_TRUE(Tile(d, "lay1_1").enabled);
    // The ctm tiles count from 1 and the stored value from 0, so ctm3 is saved as 2 in the third
    // field.
    d.click("ctm3");
    EXPECT_TRUE(d.isHighlighted("ctm3"));
    EXPECT_FALSE(d.isHighlighted("ctm1"));
    d.click("accept");
    EXPECT_TRUE(d.isEnded());
  });
  // Lines switched off lose their layer and thickness, but gap 2 keeps its ansi31 hatch and scale
  // 10.
  EXPECT_EQ(firstLine(),
            "EX200,0,2,0,1,0,0, ,0,0, ,0,ansi31,10,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,\n");
}

TEST_F(WallTypeEdit, CancelLeavesTheTypeAndTheFileAsTheyWere) {
  edit("modify", [](DclDialog& d) {
    d.setValue("thick1", "70");
    d.setValue("wn", "CHANGED");
    d.click("ctm4");
  });
  // Opening the type again shows that the cancelled values did not reach the record held by the
  // list.
  edit("modify", [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "wn").value, "EX200");
    EXPECT_EQ(Tile(d, "thick1").value, "20");
    EXPECT_TRUE(d.isHighlighted("ctm1"));
  });
  EXPECT_EQ(install.readFile("wall.dfs"), shipped);
}

TEST_F(WallTypeEdit, NamesMustBeGivenUniqueAndWithoutAComma) {
  edit("append", [this](DclDialog& d) {
    d.click("accept");
    EXPECT_FALSE(d.isEnded());
    d.setValue("wn", "W150");
    d.click("accept");
    EXPECT_FALSE(d.isEnded());
    // A comma separates the fields of wall.dfs, so a name holding one is cleared at once, without
    // waiting for accept.
    d.setValue("wn", "A,B");
    EXPECT_EQ(Tile(d, "wn").value, "");
    d.setValue("os", "1,5");
    EXPECT_EQ(Tile(d, "os").value, "0");
    EXPECT_EQ(user.messages,
              (std::vector<std::string>{
                  "Please input wall name.", "Already exist name. \nInput Different name.",
                  "쉼표(,)는 입력할 수 없습니다.", "쉼표(,)는 입력할 수 없습니다."}));
    d.setValue("wn", "NEW");
    d.click("chk1");
    d.click("lay1_2");
    d.click("accept");
    EXPECT_TRUE(d.isEnded());
  });
  // The shipped text must stay byte for byte, with the new type as one more line; fields never
  // filled in are written as a single space.
  EXPECT_EQ(install.readFile("wall.dfs"),
            shipped + "NEW,0,0,0,1,1, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n");
}

TEST_F(WallTypeEdit, AGapHatchIsTheRowPickedLastInWallHatch) {
  edit("modify", [this](DclDialog& d) {
    user.then("wall_hatch", [](DclDialog& h) {
      EXPECT_EQ(Tile(h, "il2").value, "rconc");
      EXPECT_EQ(SlideShown(h, "1"), "acad(ansi37)");
      EXPECT_EQ(Tile(h, "il3").value, "none");
      h.click("accept");  // nothing picked yet: row 0 without a name
    });
    // Hatch tiles count from 0: "1" belongs to gap 2, whose ansi31 is cleared by this accept.
    d.click("1");
    user.then("wall_hatch", [](DclDialog& h) {
      h.click("2");
      h.click("accept");
    });
    d.click("0");
    EXPECT_EQ(SlideShown(d, "0"), "acad(rconc)");
    // Nothing is picked in this opening, so gap 3 takes rconc, the row picked for gap 1 just
    // before.
    user.then("wall_hatch", [](DclDialog& h) { h.click("accept"); });
    d.click("2");
    // A pick that is cancelled must leave gap 3 with rconc.
    user.then("wall_hatch", [](DclDialog& h) {
      h.click("1");
      h.click("cancel");
    });
    d.click("2");
    d.click("accept");
  });
  // Gap 1 has rconc, gap 2 a blank pattern with its scale still 10, and gap 3 rconc.
  EXPECT_EQ(
      firstLine(),
      "EX200,100,0,200,1,0,20,rconc,0,1,1,160, ,10,1,1,20,rconc,0,1,0,0, ,0,0, ,0, ,0,0, ,\n");
  edit("modify", [this](DclDialog& d) {
    // Row 3 is "none": it empties the pattern and the picture, while hat1 stays enabled.
    user.then("wall_hatch", [](DclDialog& h) {
      h.click("3");
      h.click("accept");
    });
    d.click("0");
    EXPECT_EQ(Tile(d, "0").picture, "");
    EXPECT_TRUE(Tile(d, "hat1").enabled);
    d.click("accept");
  });
  EXPECT_EQ(firstLine(),
            "EX200,100,0,200,1,0,20, ,0,1,1,160, ,10,1,1,20,rconc,0,1,0,0, ,0,0, ,0, ,0,0, ,\n");
}

// The name field takes 24 code page 949 bytes, as wall.dfs keeps them: twelve syllables of
// twenty typed, shown and stored alike.
TEST_F(WallTypeEdit, ANameStopsAtItsCodePageBytes) {
  auto syllables = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += "벽";
    return s;
  };
  // Twenty syllables are 40 bytes in code page 949, at two each, so 24 bytes hold twelve. Counted
  // in UTF-8, at three each, only eight would fit.
  const std::string out =
      run("(c:wfd)\n#dialog fwall_data\n#click home\n#click append\n#dialog wall_edit\n"
          "#set wn " +
          syllables(20) + "\n#wait wn \"" + syllables(12) +
          "\" 1\n#click chk1\n#click lay1_2\n#click accept\n#click cancel\n");
  EXPECT_FALSE(host.presenter().failed())
      << ::testing::PrintToString(host.presenter().errors()) << out;
  std::string name;
  // The file holds code page 949 bytes, so the expected name is converted before comparing.
  ASSERT_TRUE(host::os::utf8ToCp949(syllables(12), name));
  EXPECT_EQ(install.readFile("wall.dfs"),
            shipped + name + ",0,0,0,1,1, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n");
}

}  // namespace
}  // namespace legacytest
