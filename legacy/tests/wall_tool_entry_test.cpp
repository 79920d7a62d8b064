// The old wall tool's entry must show the wall type list until one was accepted, then ask its
// keywords, fill the layers from the table only while empty, and keep its method dialog to the
// rules of the break flag, the layer check and the cap distance.
#include <algorithm>
#include <filesystem>
#include <string>

#include "detail/draw3/tests/dialog_playing.h"
#include "host/db/database.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

using draw3test::SlideShown;
using draw3test::Tile;
using host::ui::DclDialog;

// The tests count this text in the output to learn how often the tool asked for a keyword.
constexpr const char* kPrompt = ">> Press [D]Setting DCL, [S]Standard Wall, [W]Wall Drawing Method";

// Answers are queued by dialog name with user.then before play runs the command, because the
// dialogs open while the command is running. The names of the dialogs that came up collect in
// user.shown over the whole test, so a later check also sees those of chooseType.
class WallToolEntry : public LegacyTest, public draw3test::DialogPlaying {
 public:
  WallToolEntry() : DialogPlaying(this) {}

 protected:
  void TearDown() override { endPlaying(); }
  // The button is captured as a pointer and read only when the dialog opens, so pass a string
  // literal or something that lives as long.
  void close(const char* dialog, const char* button = "cancel") {
    user.then(dialog, [button](DclDialog& d) { d.click(button); });
  }
  // A first run that makes the second wall type current and cancels the method dialog.
  void chooseType() {
    // Both answers must be queued before the run: accepting the list with a type picked leads
    // straight to the method dialog, with no keyword asked in between.
    user.then("fwall_data", [](DclDialog& d) {
      d.click("sw2");
      d.click("accept");
    });
    close("wrun");
    play("(c:wfd)\n");
  }
  // A run whose method dialog is looked at with `look`, then cancelled.
  std::string method(std::function<void(DclDialog&)> look, const std::string& answers = "W\n") {
    user.then("wrun", [look](DclDialog& d) {
      look(d);
      // A look may end the dialog itself, as a click on a method does; cancelling then would act
      // on an ended dialog.
      if (!d.isEnded()) d.click("cancel");
    });
    // Needs an accepted wall type list, normally from chooseType, since otherwise the run shows
    // the list and does not ask for the keyword that the answers begin with.
    return play("(c:wfd)\n" + answers);
  }
};

TEST_F(WallToolEntry, TheFirstRunShowsTheListUntilItIsAccepted) {
  close("fwall_data");
  std::string out = play("(c:wfd)\n");
  EXPECT_NE(out.find("\n WFD - Wall Draw..."), std::string::npos);
  EXPECT_EQ(out.find(kPrompt), std::string::npos);
  // A cancelled list does not count as accepted, so the second run must show it again without
  // asking for a keyword.
  close("fwall_data");
  out = play("(c:wfd)\n");
  EXPECT_EQ(out.find(kPrompt), std::string::npos);
  chooseType();
  EXPECT_EQ(user.shown,
            (std::vector<std::string>{"fwall_data", "fwall_data", "fwall_data", "wrun"}));
  close("wrun");
  out = play("(c:wfd)\nW\n");
  EXPECT_EQ(qvtest::Occurrences(out, kPrompt), 1u);
}

TEST_F(WallToolEntry, EnterBeforeAnyTypeWasChosenEndsTheTool) {
  install.writeFile("wall.dfs", "");
  // Accepts the list without clicking a type. That is enough for the next run to ask for its
  // keyword, yet no method dialog follows, and Enter then ends the tool without opening one.
  close("fwall_data", "accept");
  play("(c:wfd)\n");
  const std::string out = play("(c:wfd)\n\n");
  EXPECT_EQ(qvtest::Occurrences(out, kPrompt), 1u);
  EXPECT_EQ(user.shown, (std::vector<std::string>{"fwall_data"}));
}

TEST_F(WallToolEntry, EachKeywordOpensItsDialogAndOnlyTheSettingsAskAgain) {
  chooseType();
  close("fwall_data");
  close("wrun");
  // S shows the type list and goes on to the method dialog, so the prompt appears once.
  std::string out = play("(c:wfd)\nS\n");
  EXPECT_EQ(qvtest::Occurrences(out, kPrompt), 1u);
  close("wset", "accept");
  close("wset");
  close("wrun");
  // D asks again after the settings dialog, whether that was accepted or cancelled, and the small
  // letter works too: d, D and W make three prompts.
  out = play("(c:wfd)\nd\nD\nW\n");
  EXPECT_EQ(qvtest::Occurrences(out, kPrompt), 3u);
  out = play("(c:wfd)\n\n");
  EXPECT_EQ(qvtest::Occurrences(out, kPrompt), 1u);
  EXPECT_EQ(user.shown, (std::vector<std::string>{"fwall_data", "wrun", "fwall_data", "wrun",
                                                  "wset", "wset", "wrun"}));
}

TEST_F(WallToolEntry, LayersComeFromTheTableOnlyWhileEmptyAndAPickStays) {
  chooseType();
  // The run in chooseType has already made the three layers, although its method dialog was
  // cancelled.
  for (const char* layer : {"FINISH", "WAL", "WALL-SPACE"})
    EXPECT_FALSE(host.db().findRecord(host::db::Database::kLayerTable, layer).isNull()) << layer;
  method([this](DclDialog& d) {
    EXPECT_EQ(Tile(d, "fin_lt").value, "FINISH");
    EXPECT_EQ(Tile(d, "col_lt").value, "WAL");
    EXPECT_EQ(Tile(d, "wal_lt").value, "WALL-SPACE");
    EXPECT_FALSE(Tile(d, "fin_l").enabled);
    // Queued inside the look because the layer list opens within the click on col_l, while the
    // method dialog is still up.
    user.then("slayer", [](DclDialog& l) {
      const auto items = Tile(l, "layer_lst").items;
      const auto zero = std::find(items.begin(), items.end(), "0");
      ASSERT_NE(zero, items.end());
      l.select("layer_lst", int(zero - items.begin()));
      l.click("accept");
    });
    d.click("col_l");
    EXPECT_EQ(Tile(d, "col_lt").value, "0");
    // Cancelling the layer list must leave the layer as it was.
    user.then("slayer", [](DclDialog& l) { l.click("cancel"); });
    d.click("wal_l");
    EXPECT_EQ(Tile(d, "wal_lt").value, "WALL-SPACE");
  });
  // In a new run the picked layer is no longer empty, so the table's WAL must not replace it.
  method([](DclDialog& d) { EXPECT_EQ(Tile(d, "col_lt").value, "0"); });
}

TEST_F(WallToolEntry, AutomaticBreakingLeavesThePointMethodAndMayAsk) {
  chooseType();
  method([](DclDialog& d) {
    EXPECT_FALSE(Tile(d, "msg").enabled);
    // Turned on first, so that the check below shows automatic breaking clearing it and not just
    // disabling it.
    d.click("wh");
    d.click("ab");
    for (const char* tile : {"clo", "p_s", "bd", "tpd", "cld", "cwd", "w_cap", "wc"})
      EXPECT_FALSE(Tile(d, tile).enabled) << tile;
    EXPECT_TRUE(Tile(d, "pd").enabled);
    EXPECT_EQ(Tile(d, "wh").value, "0");
    EXPECT_FALSE(Tile(d, "wh").enabled);
    EXPECT_TRUE(Tile(d, "msg").enabled);
    d.click("msg");
    EXPECT_EQ(Tile(d, "msg").value, "1");
  });
  // The first dialog was cancelled, yet both flags are still set in the next run: the clicks take
  // effect without accept.
  method([](DclDialog& d) {
    EXPECT_EQ(Tile(d, "ab").value, "1");
    EXPECT_EQ(Tile(d, "msg").value, "1");
    // Turning breaking off must also clear the question flag, which has no use without it.
    d.click("ab");
    EXPECT_EQ(Tile(d, "msg").value, "0");
    EXPECT_FALSE(Tile(d, "msg").enabled);
    EXPECT_TRUE(Tile(d, "cwd").enabled);
  });
}

TEST_F(WallToolEntry, OnlyAcceptChecksThatTheTwoWallLayersDiffer) {
  chooseType();
  method([this](DclDialog& d) {
    user.then("slayer", [](DclDialog& l) {
      const auto items = Tile(l, "layer_lst").items;
      const auto wal = std::find(items.begin(), items.end(), "WAL");
      ASSERT_NE(wal, items.end());
      l.select("layer_lst", int(wal - items.begin()));
      l.click("accept");
    });
    // Gives the wal_l layer the name WAL, which the col_l layer already has, so the two are equal
    // when accept is clicked.
    d.click("wal_l");
    d.click("accept");
    EXPECT_FALSE(d.isEnded());
    EXPECT_EQ(user.messages,
              (std::vector<std::string>{"WallLineLayer and FreeWallLayer is Equal."}));
    // A method button ends the dialog with its own code and skips the layer check; the count after
    // the run proves that no second message came.
    d.click("tpd");
    EXPECT_TRUE(d.isEnded());
    EXPECT_EQ(d.endCode(), 1004);
  });
  EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(WallToolEntry, ACapDistanceWithALetterIsRefused) {
  chooseType();
  method([this](DclDialog& d) {
    // The valid value goes in first because the refusal has to bring back the last good one, 150,
    // and not an empty field.
    d.setValue("cap_d", "150");
    d.setValue("cap_d", "12a");
    EXPECT_EQ(user.messages, (std::vector<std::string>{"마감 거리는 숫자로 입력하십시오."}));
    EXPECT_EQ(Tile(d, "cap_d").value, "150");
    EXPECT_EQ(d.focusKey(), "cap_d");
  });
}

TEST_F(WallToolEntry, HelpPagesTheSevenMethodsBesideTheTopic) {
  chooseType();
  method([this](DclDialog& d) {
    user.then("slide_help", [](DclDialog& h) {
      EXPECT_EQ(SlideShown(h, "help_image1"), "QUARH(wpd)");
      EXPECT_EQ(Tile(h, "text2").value, "Center Line Select Draw");
      // Three steps lead from the first page to the fourth.
      h.click("next");
      h.click("next");
      h.click("next");
      EXPECT_EQ(Tile(h, "text1").value, "Column Wall Draw");
      EXPECT_GE(Tile(h, "help_list").items.size(), 7u);
      h.click("accept");
    });
    d.click("help");
    EXPECT_FALSE(d.isEnded());
  });
}

TEST_F(WallToolEntry, WithoutWallDclTheMessageNamesIt) {
  std::filesystem::remove(install.lisp() / "wall.dcl");
  const std::string out = play("(c:wfd)\n");
  EXPECT_NE(out.find("\nWALL.DCL 파일을 불러올 수 없습니다."), std::string::npos);
  // The message is no format of its own: only its one "%s" takes the name.
  std::string table;
  for (int n = 0; n < 211; ++n)
    table += "\"-\"\r\n";
  install.writeFile("message.dat", table + "\"100% %s %d\"\r\n");
  EXPECT_NE(play("(c:wfd)\n").find("\n100% WALL.DCL %d"), std::string::npos);
  // Covers both runs: without its dialog file the tool opens no dialog at all.
  EXPECT_TRUE(user.shown.empty());
}

}  // namespace
}  // namespace legacytest
