// The DCL help viewer paging through a command's help pages with the topic's text, the pick
// lists of layer.dcl and the colour dialog call, each shown through a presenter that plays
// the user's part.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/ui/dcl_dialog.h"
#include "host/ui/presenter.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/pick_list.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::ui::ControlView;
using host::ui::DialogView;

// Returns a pointer into `keep`, which the caller owns: it is valid until `keep` is filled again
// or goes out of scope. Null when the dialog has no tile with that key.
const ControlView* control(const DialogView& d, const std::string& key,
                           std::vector<ControlView>& keep) {
  keep = d.controls();
  for (const ControlView& c : keep)
    if (c.key == key) return &c;
  return nullptr;
}

// A tile's caption or value, whichever it shows.
std::string shown(const DialogView& d, const std::string& key) {
  // The local copy is enough here because the result is a string of its own. A missing tile reads
  // as an empty string, the same as a tile with nothing in it.
  std::vector<ControlView> keep;
  const ControlView* c = control(d, key, keep);
  return !c ? std::string() : c->value.empty() ? c->label : c->value;
}

bool enabled(const DialogView& d, const std::string& key) {
  std::vector<ControlView> keep;
  const ControlView* c = control(d, key, keep);
  // A missing tile counts as disabled, so a false result alone does not prove that the button
  // exists.
  return c && c->enabled;
}

// Plays a script on each dialog shown; a dialog the script leaves open is cancelled.
class UserPresenter : public host::ui::Presenter {
 public:
  // Runs while the dialog is open, so tiles must be read here and copied out; left empty, the
  // dialog is simply cancelled.
  std::function<void(DialogView&)> onDialog;
  // Grows over the whole test in the order shown; back() is the latest dialog.
  std::vector<std::string> shown;
  int colorAnswer = -1;  // -1 cancels the colour dialog

  int runModal(DialogView& dialog) override {
    shown.push_back(dialog.name());
    if (onDialog) onDialog(dialog);
    // Closes just what the script left open, so the code from a click on accept or cancel is the
    // one returned.
    if (!dialog.isEnded()) dialog.close(host::ui::IDCANCEL);
    return dialog.endCode();
  }
  int messageBox(const std::string&, const std::string&, int) override { return host::ui::IDOK; }
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int& color) override {
    // On cancel `color` is left untouched. 0 is a colour that can be chosen, which is why a
    // negative value marks the cancel.
    if (colorAnswer < 0) return false;
    color = colorAnswer;
    return true;
  }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

class DclDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { host::ui::setPresenter(&user_); }
  // The presenter is a global pointer to user_, a member of this fixture; it is switched back
  // before user_ is destroyed so that it does not dangle.
  void TearDown() override { host::ui::setPresenter(&host_.presenter()); }

  void setPages(int count) {
    auto& pages = qv::helpPages();
    // The page table is shared by the whole program and outlives a test, so it is emptied before
    // it is filled.
    pages = {};
    for (int i = 0; i < count; ++i) {
      pages.slides[i] = i % 2 ? "QVSLIDES(window1)" : "QVSLIDES(door1)";
      // Captions count from 1 and the table from 0: pages.captions[2] is "1.3 Page".
      pages.captions[i] = "   1." + std::to_string(i + 1) + " Page";
    }
    pages.count = count;
  }

  // Declared before host_, so it is built first and destroyed last, and the host never outlives
  // it.
  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
  UserPresenter user_;
};

// A copy of what the dialog shows at one moment, since the next click changes the tiles
// themselves.
struct PageView {
  std::string text1, text2;
  bool next = false, prev = false;
  bool imagesDrawn = false;
};

PageView look(DialogView& d) {
  PageView v;
  v.text1 = shown(d, "text1");
  v.text2 = shown(d, "text2");
  v.next = enabled(d, "next");
  v.prev = enabled(d, "prev");
  // The image operations exist on DclDialog alone. The pointer form of the cast gives null for
  // another kind of dialog, and the result is then "not drawn" instead of an exception.
  auto* dcl = dynamic_cast<host::ui::DclDialog*>(&d);
  v.imagesDrawn = dcl && dcl->imageOps("help_image1") && !dcl->imageOps("help_image1")->empty();
  return v;
}

// Two pages show at a time. With four, the views are pages 0 and 1, then 2 and 3, the same again
// because next has nowhere to go, then 0 and 1 after prev.
TEST_F(DclDialogsTest, HelpPagesStepByTwoAndStopAtTheEnd) {
  setPages(4);
  std::vector<PageView> seen;
  std::vector<std::string> topic;
  std::string listValue;
  user_.onDialog = [&](DialogView& d) {
    std::vector<ControlView> keep;
    // The list's lines are copied out because `keep` ends with this script and the checks run
    // after the dialog has closed.
    topic = control(d, "help_list", keep)->items;
    listValue = control(d, "help_list", keep)->value;
    seen.push_back(look(d));
    d.click("next");
    seen.push_back(look(d));
    d.click("next");  // no pages 4 and 5
    seen.push_back(look(d));
    d.click("prev");
    seen.push_back(look(d));
  };
  EXPECT_EQ(ShowHelpDialog("wrun", 1), 5100);
  // One dialog in all: the paging happens inside it and does not open another.
  ASSERT_EQ(user_.shown, std::vector<std::string>{"slide_help"});
  // The checks below index all four views, so a missing one has to stop the test.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[0].text1.find("1.1 Page"), std::string::npos);
  EXPECT_NE(seen[0].text2.find("1.2 Page"), std::string::npos);
  EXPECT_TRUE(seen[0].imagesDrawn);
  EXPECT_FALSE(seen[0].prev);
  EXPECT_TRUE(seen[0].next);
  EXPECT_NE(seen[1].text1.find("1.3 Page"), std::string::npos);
  EXPECT_TRUE(seen[1].prev);
  EXPECT_NE(seen[2].text1.find("1.3 Page"), std::string::npos);  // stays on pages 2 and 3
  EXPECT_FALSE(seen[2].next);
  EXPECT_NE(seen[3].text1.find("1.1 Page"), std::string::npos);
  // Going back from the end makes next available again.
  EXPECT_TRUE(seen[3].next);
  ASSERT_FALSE(topic.empty());
  EXPECT_EQ(topic.front(), "벽체 그리기 (구형 벽체 도구)");
  EXPECT_EQ(listValue, "1");  // the topic list opens on its second line
}

// Two pages fill a single view, so there is nothing before or after it.
TEST_F(DclDialogsTest, TwoPagesDisableBothButtons) {
  setPages(2);
  PageView v;
  user_.onDialog = [&](DialogView& d) { v = look(d); };
  EXPECT_EQ(ShowHelpDialog("PAD", 1), 5100);
  EXPECT_FALSE(v.next);
  EXPECT_FALSE(v.prev);
}

TEST_F(DclDialogsTest, HelpWithoutSlidesOrFiles) {
  // The script does nothing and the presenter cancels; a cancelled help dialog still returns 5100,
  // so closing it is no error.
  user_.onDialog = [](DialogView&) {};
  // A second argument of 0 brings up the dialog without slides, and the page table is not needed.
  EXPECT_EQ(ShowHelpDialog("LAYER", 0), 5100);
  EXPECT_EQ(user_.shown.back(), "no_slide_help");

  // The two files fail differently: without the help text the dialog still opens and a message is
  // printed, without the dialog file nothing can be shown and the call returns -5001.
  std::filesystem::remove(install_.root() / "QUAR.HLP");
  host_.takeOutput();
  EXPECT_EQ(ShowHelpDialog("LAYER", 0), 5100);  // shown with an empty list
  EXPECT_NE(host_.takeOutput().find("'QUAR.HLP' 파일을 열 수 없습니다."), std::string::npos);

  std::filesystem::remove(install_.lisp() / "QUARHLP.DCL");
  EXPECT_EQ(ShowHelpDialog("LAYER", 0), -5001);
  EXPECT_NE(host_.takeOutput().find("'QUARHLP.DCL' 파일을 찾을 수 없습니다."), std::string::npos);
}

// The help file edited in code page 949 or in UTF-8 (with or without its mark) lists the same
// topic lines, each cut by the code page 949 bytes it holds.
TEST_F(DclDialogsTest, HelpTopicReadsTheSameInEachCoding) {
  // Sits between the two measures: 90 bytes in code page 949 fit within the 99 of one line, while
  // 135 in UTF-8 do not. A cut counted in UTF-8 bytes would break it in two.
  std::string long45;
  for (int i = 0; i < 45; ++i)
    long45 += "벽";  // 90 bytes in code page 949, 135 in UTF-8
  const std::string text = "\\WRUN\r\n벽체 그리기\r\n" + long45 + "\r\n\\PAD\r\n패드\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    // The same file is written over for each coding, so the help must be read again at each call.
    install_.writeFile("QUAR.HLP", bytes);
    std::vector<std::string> topic;
    user_.onDialog = [&](DialogView& d) {
      std::vector<ControlView> keep;
      topic = control(d, "help_list", keep)->items;
    };
    EXPECT_EQ(ShowHelpDialog("wrun", 0), 5100);
    // Exactly the two lines of WRUN: neither its header nor the text under PAD belongs to the
    // topic.
    EXPECT_EQ(topic, (std::vector<std::string>{"벽체 그리기", long45})) << bytes;
  }
}

TEST_F(DclDialogsTest, HelpPagesReplaceTheTableAndShowIt) {
  // Longer than the two pages given below, so entries 2 and 3 would show if the table were
  // overwritten without being emptied.
  setPages(4);  // a table left by an earlier command
  std::string first;
  user_.onDialog = [&](DialogView& d) { first = shown(d, "text1"); };
  EXPECT_EQ(ShowHelpPages("RET", 1, {{"QUARH(ret)", " Before "}, {"QUARH(ret1)", " After "}}),
            host::RTNORM);
  EXPECT_EQ(user_.shown, std::vector<std::string>{"slide_help"});
  EXPECT_EQ(first, " Before ");
  // A reference to the shared table, not a copy, so the later checks see what setHelpPages puts
  // there.
  const qv::HelpPageTable& pages = qv::helpPages();
  EXPECT_EQ(pages.count, 2);
  EXPECT_EQ(pages.slides[0], "QUARH(ret)");
  EXPECT_EQ(pages.captions[1], " After ");
  EXPECT_EQ(pages.slides[2], "");  // nothing of the earlier table stays
  EXPECT_EQ(pages.captions[3], "");

  std::vector<qv::HelpPage> many;
  for (int i = 0; i < qv::HelpPageTable::kMaxPages + 5; ++i)
    many.push_back({"QUARH(p" + std::to_string(i) + ")", std::to_string(i)});
  qv::setHelpPages(many);
  // 55 pages are offered and the first 50 kept: the last entry is number 49 and the five beyond it
  // are dropped.
  EXPECT_EQ(pages.count, qv::HelpPageTable::kMaxPages);
  EXPECT_EQ(pages.slides.back(), "QUARH(p49)");
  EXPECT_EQ(pages.captions.back(), "49");
}

TEST(HelpTopic, LinesOfOneTopicUpToTheNextHeader) {
  // The last topic has neither a following header nor a closing line break, so its final line must
  // be taken at the end of the text.
  const std::string file = "\\ONE\r\nfirst\r\nsecond\r\n\\Two\r\nlast a\r\nlast b";
  using Lines = std::vector<std::string>;
  // The topic is found whatever the case, on either side: "one" finds ONE and "TWO" finds Two.
  EXPECT_EQ(qv::helpTopicLines(file, "one"), (Lines{"first", "second"}));
  EXPECT_EQ(qv::helpTopicLines(file, "TWO"), (Lines{"last a", "last b"}));  // to the end
  // An unknown topic gives an empty list.
  EXPECT_EQ(qv::helpTopicLines(file, "three"), Lines{});
}

// A line over 99 bytes goes on as the next line, cut between syllables.
TEST(HelpTopic, ALongLineIsCutBetweenSyllables) {
  std::string fifty;
  for (int i = 0; i < 50; ++i)
    fifty += "벽";  // 100 bytes in code page 949
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949("\\WRUN\r\n" + fifty + "\r\n끝\r\n", cp949));
  std::string first = fifty;
  // Strings here are UTF-8, so one syllable is removed by its own byte length, not by one.
  first.erase(first.size() - std::string("벽").size());
  // The 99th byte would fall inside the 50th syllable. The first line therefore keeps 49
  // syllables, 98 bytes, and the last one becomes a line of its own ahead of the next.
  EXPECT_EQ(qv::helpTopicLines(cp949, "WRUN"), (std::vector<std::string>{first, "벽", "끝"}));
}

TEST_F(DclDialogsTest, PickListOffersEveryLayerBeyondFifty) {
  // The new layers are L100 to L159; with layer "0" already in the drawing the list holds 61.
  for (int i = 0; i < 60; ++i)
    host_.session().command({host::editor::InputToken::typed("-layer"),
                             host::editor::InputToken::typed("n"),
                             host::editor::InputToken::typed("L" + std::to_string(100 + i)),
                             host::editor::InputToken::enter()});
  std::size_t offered = 0;
  user_.onDialog = [&](DialogView& d) {
    std::vector<ControlView> keep;
    offered = control(d, "layer_lst", keep)->items.size();
    // An index past 50, so a list that stopped at fifty names could not be picked from here.
    d.select("layer_lst", 58);
    d.click("accept");
  };
  EXPECT_EQ(ShowPickListDialog("layer", "0", "s"), 1);
  EXPECT_EQ(user_.shown.back(), "slayer");
  EXPECT_EQ(offered, 61u);
  // The state is shared and stays after the dialog has closed; this is how the caller learns what
  // was picked.
  const qv::PickListState& state = qv::pickList();
  ASSERT_EQ(state.names.size(), 61u);
  EXPECT_EQ(state.picked, 58);
  EXPECT_EQ(state.accepted, 1);
}

TEST_F(DclDialogsTest, PickListCancelAndTypedNames) {
  user_.onDialog = [](DialogView& d) {
    // A valid name is typed before the cancel to show that it does not come through as a pick.
    d.setValue("ts_name", "standard");
    d.click("cancel");
  };
  EXPECT_EQ(ShowPickListDialog("STYLE", "Standard", "S"), 0);
  // Cancel leaves "-1" as the picked text, so no earlier or half-made choice can be read from it.
  EXPECT_EQ(qv::pickList().pickedText, "-1");
  EXPECT_EQ(qv::pickList().accepted, 0);

  std::string edit;
  user_.onDialog = [&](DialogView& d) {
    std::vector<ControlView> keep;
    d.setValue("et_name", "arc");
    // Read before accept, to see that the typed name has already moved the list's selection.
    edit = control(d, "et_list", keep)->value;
    d.click("accept");
  };
  EXPECT_EQ(ShowPickListDialog("ENTITY", "LINE", "S"), 1);
  EXPECT_EQ(user_.shown.back(), "mentity");  // always the multiple dialog
  const auto& state = qv::pickList();
  ASSERT_EQ(state.names.size(), 17u);
  // Typed as "arc", found as ARC: the case of the typed name does not matter.
  EXPECT_EQ(state.names[state.picked], "ARC");
  // With a single choice the picked text is the index written as a number, not the name.
  EXPECT_EQ(state.pickedText, std::to_string(state.picked));
}

TEST_F(DclDialogsTest, PickListNamesSortedOnTheFirstCharacterWithTheLayerChoice) {
  using Names = std::vector<std::string>;
  // Entered out of order on purpose, B2 before B1, to show how equal first characters are treated.
  struct Layer {
    const char* name;
    // These go into groups 70 and 62 of the layer. Flag 1 is frozen, 64 is referenced and a
    // negative colour is off, so REF is referenced but off, while B1 is referenced and on.
    int flags, colour;
  } layers[] = {{"WALL", 0, 7}, {"B2", 0, 7},    {"ICE", 1, 7},
                {"A", 0, 7},    {"REF", 64, -3}, {"B1", 64, 3}};
  for (const Layer& l : layers) {
    host::db::ObjectId id;
    ASSERT_EQ(host::db::entmake(host_.db(),
                                {{0, "LAYER"}, {2, l.name}, {70, l.flags}, {62, l.colour}}, id),
              host::ErrorStatus::eOk)
        << l.name;
  }
  // The sort looks at the first character alone and keeps the order of entry among equals: B2
  // stays ahead of B1, where a sort on the whole name would swap them.
  EXPECT_EQ(qv::pickListNames("layer", qv::PickLayers::kAll),
            (Names{"0", "A", "B2", "B1", "ICE", "REF", "WALL"}));
  // Frozen, and referenced but off, are left out of the older list.
  EXPECT_EQ(qv::pickListNames("LAYER", qv::PickLayers::kPlainOrReferencedOn),
            (Names{"0", "A", "B2", "B1", "WALL"}));
  Names entities = qv::pickListNames("Entity", qv::PickLayers::kAll);
  ASSERT_EQ(entities.size(), 17u);
  EXPECT_EQ(entities.front(), "3DFACE");
  // A kind the list does not know gives no names.
  EXPECT_TRUE(qv::pickListNames("COLOR", qv::PickLayers::kAll).empty());
}

TEST_F(DclDialogsTest, PickListModeRulesTheTilesEvenInTheEntityDialog) {
  // "mentity" in single mode: picking in the list picks the name.
  user_.onDialog = [](DialogView& d) {
    d.select("et_list", 2);
    d.click("accept");
  };
  EXPECT_EQ(ShowPickListDialog("ENTITY", "LINE", "S"), 1);
  EXPECT_EQ(user_.shown.back(), "mentity");
  EXPECT_EQ(qv::pickList().names[qv::pickList().picked], "ATTDEF");
  // Multiple mode keeps the list's value (LINE stays selected) and leaves the picked index.
  EXPECT_EQ(ShowPickListDialog("ENTITY", "LINE", "M"), 1);
  // The same script runs again, now adding to the selection: LINE, the start name at index 7,
  // stays and index 2 joins it, so the text holds both. The picked index remains 7.
  EXPECT_EQ(qv::pickList().pickedText, "2 7");
  EXPECT_EQ(qv::pickList().names[qv::pickList().picked], "LINE");

  qv::PickListTiles tiles;
  // An unknown mode is refused for a known kind, and below an unknown kind for a known mode.
  EXPECT_FALSE(qv::pickListTiles("LAYER", "X", tiles));
  EXPECT_FALSE(qv::pickListTiles("COLOR", "S", tiles));
}

TEST_F(DclDialogsTest, MissingPickDialogGivesUpInsteadOfRetrying) {
  // The file can be read but lacks the wanted dialog. This is a different failure from the missing
  // file tried further down, and each must return 0.
  install_.writeFile("Lisp/layer.dcl", "other : dialog { ok_cancel; }\n");
  user_.onDialog = [](DialogView&) { FAIL() << "no dialog can be shown"; };
  EXPECT_EQ(ShowPickListDialog("LAYER", "0", "S"), 0);
  EXPECT_NE(host_.takeOutput().find("slayer"), std::string::npos);
  std::filesystem::remove(install_.lisp() / "layer.dcl");
  EXPECT_EQ(ShowLayerListDialog("LAYER", "0", "M", 1), 0);
  // Holds for both attempts, since the list of shown dialogs is never cleared.
  EXPECT_TRUE(user_.shown.empty());
}

TEST_F(DclDialogsTest, LayerListTakesTheNamesTheLispCommandAnswers) {
  // Stands in for the command that supplies the names. It answers the two layers for the code
  // "LON" alone, so a wrong code would show as a list with just X.
  host_.lisp(
      "(defun C:QUAR_LYLIST (code) (if (= code \"LON\") (list \"A-ON\" \"B-ON\") (list \"X\")))");
  std::vector<std::string> items;
  user_.onDialog = [&](DialogView& d) {
    std::vector<ControlView> keep;
    items = control(d, "layer_lst", keep)->items;
    d.click("accept");
  };
  EXPECT_EQ(ShowLayerListDialog("LAYER", "B-ON", "S", 1), 1);
  EXPECT_EQ(items, (std::vector<std::string>{"A-ON", "B-ON"}));
  // Nothing was selected in the script, so index 1 comes from the start name B-ON.
  EXPECT_EQ(qv::pickList().picked, 1);
  EXPECT_EQ(ShowLayerListDialog("STYLE", "x", "S", 1), 0);  // layers only
  // The script accepts the empty list, so the call still returns 1.
  EXPECT_EQ(ShowLayerListDialog("LAYER", "x", "S", 7), 1);  // no source: an empty list
  EXPECT_TRUE(qv::pickList().names.empty());
}

TEST_F(DclDialogsTest, ColourDialogKeepsTheStartColourUnlessOneIsChosen) {
  // Pairs of the user's answer and the expected result. 0 and 256 are real choices and must not be
  // taken for a cancel; -1 cancels, and the start colour 3 comes back.
  const std::pair<int, int> cases[] = {{5, 5}, {256, 256}, {0, 0}, {-1, 3}};
  for (const auto& [answer, expected] : cases) {
    user_.colorAnswer = answer;
    EXPECT_EQ(CallAcadColorDialog(3), expected) << answer;
  }
}

TEST_F(DclDialogsTest, ImageTileHelpers) {
  install_.writeFile("Lisp/tiles.dcl",
                     "tiles : dialog { : image { key = \"logo\"; width = 10; height = 4; }\n"
                     ": image { key = \"swatch\"; width = 10; height = 4; }\n"
                     ": text { key = \"name\"; } ok_cancel; }\n");
  std::string name;
  std::vector<host::ui::DclImageOp> logo, swatch;
  user_.onDialog = [&](DialogView& d) {
    auto& dcl = dynamic_cast<host::ui::DclDialog&>(d);
    name = shown(d, "name");
    // The operations are copied while the dialog is open, because the checks run after it has been
    // unloaded.
    logo = *dcl.imageOps("logo");
    swatch = *dcl.imageOps("swatch");
  };
  int id = host::ui::loadDialog((install_.lisp() / "tiles.dcl").string());
  host::ui::DclHandle dialog = host::ui::newDialog("tiles", id);
  ASSERT_TRUE(dialog);
  // The tiles are filled between newDialog, which gives the handle, and startDialog, which shows
  // the dialog and runs the script that reads them.
  ShowSlideInTile(dialog, "logo", "QVSLIDES(door1)");
  FillColorTile(dialog, 1, "swatch", "name");
  int status = 0;
  host::ui::startDialog(dialog, status);
  host::ui::unloadDialog(id);
  EXPECT_EQ(name, "RED");
  // At least the clearing and one stroke; the exact number depends on the slide.
  ASSERT_GE(logo.size(), 2u);
  EXPECT_EQ(logo.front().color, 252);  // the logo tile is cleared in its own colour
  // Exactly two fills: the tile in colour 0, then colour 1 starting at (1, 1), so that an edge of
  // the first remains at that corner.
  ASSERT_EQ(swatch.size(), 2u);
  EXPECT_EQ(swatch[0].color, 0);
  EXPECT_EQ(swatch[1].color, 1);
  EXPECT_EQ(swatch[1].x1, 1);
  EXPECT_EQ(swatch[1].y1, 1);
}

}  // namespace
