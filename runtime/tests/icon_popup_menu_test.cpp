// The icon popup menu: toolbar pictures mapped to commands, items made owner-drawn once,
// long texts kept, sizes and the separator's look.
#include "runtime/icon_popup_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/editor/resource_store.h"
#include "host/ui/scripted_presenter.h"

namespace {

// Builds toolbar resources in memory, registers them under a module name and checks how the icon
// menu uses them. LoadToolbarImages ties command ids to picture numbers, MakeOwnerDrawn copies
// those numbers into the menu items, and measuring and drawing then work from the items. The last
// test needs no toolbar: it answers a menu through a scripted presenter and checks the command id
// that comes back.
std::string toolbar(std::vector<int> words) {
  std::string out;
  for (int w : words) {
    // Low byte first: 57635 is 0xE123 and is stored as 0x23, 0xE1.
    out += char(w & 0xFF);
    out += char((w >> 8) & 0xFF);
  }
  return out;
}

class IconMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Version 1, 16 x 15 images; cut, a gap, copy, paste.
    host::editor::resources().addData("QvMenuTest", qv::RT_TOOLBAR, 203,
                                      toolbar({1, 16, 15, 4, 57635, 0, 57634, 57637}));
    scope_ = std::make_unique<host::editor::ResourceModuleScope>("QvMenuTest");
  }
  void TearDown() override {
    // The scope names the module, so it ends before the module's resources are removed.
    scope_.reset();
    host::editor::resources().removeModule("QvMenuTest");
  }
  std::unique_ptr<host::editor::ResourceModuleScope> scope_;
};

TEST_F(IconMenuTest, AModuleWithoutAToolbarShowsNoOtherModulesPictures) {
  // Toolbar 203 is registered for QvMenuTest alone, so while this inner scope is in force the load
  // fails and the cut command gets no picture.
  host::editor::ResourceModuleScope other("QvMenuOther");
  CIconPopupMenu menu;
  EXPECT_FALSE(menu.LoadToolbarImages(203));
  CMenu popup;
  popup.AppendItem(57635, "Cu&t");
  menu.MakeOwnerDrawn(popup);
  EXPECT_EQ(popup.items[0].image, -1);
}

TEST_F(IconMenuTest, CommandsTakeTheirToolbarPictures) {
  CIconPopupMenu menu;
  EXPECT_FALSE(menu.LoadToolbarImages(999));
  ASSERT_TRUE(menu.LoadToolbarImages(203));
  EXPECT_EQ(menu.ImageOf(57634), 1);  // the gap takes no picture
  EXPECT_EQ(menu.ImageOf(57643), -1);

  CMenu popup;
  const std::string longText(200, 'T');
  popup.AppendItem(57643, "&Undo")
      .AppendSeparator()
      .AppendItem(57635, "Cu&t")
      .AppendItem(1, longText);
  auto sub = std::make_unique<CMenu>();
  sub->AppendItem(57637, "&Paste");
  popup.AppendSubmenu("More", std::move(sub));
  menu.MakeOwnerDrawn(popup);
  EXPECT_EQ(popup.items[0].image, -1);
  EXPECT_EQ(popup.items[1].kind, -3);
  EXPECT_EQ(popup.items[1].text, "--");
  EXPECT_EQ(popup.items[2].image, 0);
  EXPECT_EQ(popup.items[3].text, longText);  // no longer cut at 127 characters
  EXPECT_FALSE(popup.items[4].ownerDrawn);   // a top-level submenu entry stays
  // The submenu entry itself is left alone, but the items below it are still converted.
  EXPECT_EQ(popup.items[4].submenu->items[0].image, 2);

  // Already owner-drawn items are left as they are.
  popup.items[2].image = 7;
  menu.MakeOwnerDrawn(popup);
  EXPECT_EQ(popup.items[2].image, 7);

  int updated = 0;
  CIconPopupMenu::UpdateMenuCommandUI(popup, [&](CMenuItem& item) {
    ++updated;
    item.enabled = item.id != 57635;
  });
  // Undo, Cut, the long text and Paste are visited. The separator and the "More" entry are not,
  // though the submenu below it is.
  EXPECT_EQ(updated, 4);
  EXPECT_FALSE(popup.items[2].enabled);
}

TEST_F(IconMenuTest, SizesAndDrawing) {
  CIconPopupMenu menu;
  CMenuItem separator;
  separator.kind = -3;
  EXPECT_EQ(menu.MeasureItem(separator).width, 10);
  EXPECT_EQ(menu.MeasureItem(separator).height, 6);
  CMenuItem empty;
  empty.kind = 5;
  EXPECT_EQ(menu.MeasureItem(empty).height, 25);  // 20 x 20 until a toolbar is loaded
  ASSERT_TRUE(menu.LoadToolbarImages(203));
  CMenuItem cut;
  cut.id = cut.kind = 57635;
  cut.text = "Cut";
  cut.image = 0;
  // The height is the picture's plus 5: 20 + 5 = 25 before loading, 15 + 5 = 20 with this toolbar.
  EXPECT_EQ(menu.MeasureItem(cut).height, 20);
  EXPECT_EQ(menu.MeasureItem(cut).width, 18 + 17 + 20);

  host::ui::Canvas canvas(100, 40);
  menu.DrawItem(canvas, separator, {0, 0, 100, 6}, false);
  // Drawn with the last argument true, the item has its text in white.
  menu.DrawItem(canvas, cut, {0, 10, 100, 30}, true);
  const std::string svg = canvas.svg();
  EXPECT_NE(svg.find("<line x1=\"2.5\" y1=\"2.5\" x2=\"98.5\" y2=\"2.5\" stroke=\"#808080\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("href=\"res:toolbar:203:0\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#ffffff\" text-anchor=\"start\" dominant-baseline=\"central\">Cut"),
            std::string::npos);
}

TEST(IconMenuTrack, AScriptAnswersTheMenuByLabelEvenInASubmenuAndNeverADisabledCommand) {
  CMenu popup;
  auto others = std::make_unique<CMenu>();
  others->AppendItem(302, "Turn &off all others");
  others->AppendItem(303, "&Lock all others");
  popup.AppendItem(301, "Make &current")
      .AppendSeparator()
      .AppendSubmenu("&Others", std::move(others));
  CIconPopupMenu::UpdateMenuCommandUI(popup, [](CMenuItem& item) {
    if (item.id == 303) item.enabled = false;
  });
  host::ui::ScriptedPresenter p;
  host::ui::setPresenter(&p);
  // One answer is used for each TrackPopupMenu call, in order. Labels are compared without the
  // ampersand and without regard to case. The disabled 303 gives 0 and an error, while the plain 0
  // gives 0 with no error.
  p.answerMenu("turn off all others").answerMenu(303).answerMenu(0);
  EXPECT_EQ(CIconPopupMenu::TrackPopupMenu(popup), 302);
  EXPECT_EQ(CIconPopupMenu::TrackPopupMenu(popup), 0);
  EXPECT_EQ(CIconPopupMenu::TrackPopupMenu(popup), 0);
  // The presenter is a local object, so the global pointer to it is cleared before it goes out of
  // scope.
  host::ui::setPresenter(nullptr);
  EXPECT_EQ(p.errors(), (std::vector<std::string>{"the menu has no command 303 to choose"}));
  EXPECT_EQ(p.log().front(), "menu Make current | - | Others");
}

}  // namespace
