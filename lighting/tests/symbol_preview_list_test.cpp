// The symbol preview grid: cell sizes from the client size, what an empty, full and scrolled
// grid shows and tells its dialog, the selection that belongs to a cell, look-up and removal,
// the tint of the selected cell read back from the rendered pixels, the sort order, and the
// scroll bar and whole names a picture of it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "lighting/symbol_preview_list.h"
#include "testing/temp_install.h"

namespace {

class PreviewGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    grid = &qv::lumark::CSymbolPreviewList::Create(dialog, 1001, 356, 402, 0xFFFFFF);
    dialog.on(1001, host::ui::Notify::ItemClick, [this](host::ui::Notification& n) {
      // The item told is a cell of the view, 0 to 3, not an index into the items. The path is
      // looked up during the notification, because scrolling changes which item a cell shows.
      told.push_back(n.item);
      paths.push_back(grid->GetItemPath(n.item));
    });
  }
  // Adds the first count names; count may be at most nine, since a larger one reads past the
  // array. The names are already sorted, and two items fill a row, so item i stands in row i / 2.
  void fill(int count) {
    static const char* names[] = {"BR", "CL", "DL", "EM", "EXIT", "FL", "FL2", "PD", "SL"};
    for (int i = 0; i < count; ++i)
      grid->AddItem(symbol(names[i]));
  }
  std::string symbol(const std::string& name) const {
    return (install.root() / "Libr" / "Light" / (name + ".dxf")).string();
  }
  // The centre of a visible cell.
  std::pair<int, int> centre(int cell) const {
    const host::ui::Rect r = grid->cellRect(cell);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void click(int cell) {
    auto [x, y] = centre(cell);
    grid->OnLButtonDown(x, y);
  }

  qvtest::TempInstall install;
  host::ui::Dialog dialog{102};
  qv::lumark::CSymbolPreviewList* grid = nullptr;
  std::vector<int> told;
  std::vector<std::string> paths;
};

TEST_F(PreviewGrid, CellSizeFollowsTheClientArea) {
  // Half of 392 is 196, less 14 gives 182; the width is 173 - 5 - 17 = 151. The halving comes
  // before the subtraction, which matters for the odd sizes below.
  EXPECT_EQ(grid->cellHeight(), (402 - 10) / 2 - 14);
  EXPECT_EQ(grid->cellWidth(),
            (356 - 10) / 2 - 5 - qv::lumark::CSymbolPreviewList::kScrollBarWidth);
  host::ui::Dialog other{133};
  qv::lumark::CSymbolPreviewList& odd =
      qv::lumark::CSymbolPreviewList::Create(other, 1001, 301, 251, 0xFFFFFF);
  EXPECT_EQ(odd.cellHeight(), 106);  // 241 / 2 - 14, halves cut
  EXPECT_EQ(odd.cellWidth(), 123);   // 291 / 2 - 5 - 17
}

TEST_F(PreviewGrid, AnEmptyGridShowsItsBackgroundAndIgnoresClicks) {
  grid->OnLButtonDown(50, 50);
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(grid->bar().enabled());
  for (int cell = 0; cell < 4; ++cell)
    EXPECT_EQ(grid->GetItemPath(cell), "");
  const std::string svg = dialog.paint(1001).svg();
  EXPECT_NE(svg.find("#ffffff"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<image"), std::string::npos) << svg;
}

TEST_F(PreviewGrid, FourItemsAreAllShownAndDoNotScroll) {
  fill(4);
  EXPECT_FALSE(grid->bar().enabled());
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_PAGEDOWN);
  EXPECT_EQ(grid->topRow(), 0);
  // Checked before SelectItem, which notifies the dialog itself.
  EXPECT_TRUE(told.empty());
  grid->SelectItem(symbol("BR"));  // renders the four cells
  for (int cell = 0; cell < 4; ++cell)
    EXPECT_NE(grid->GetItemPath(cell), "") << cell;
  const std::string svg = dialog.paint(1001).svg();
  for (const char* name : {"BR", "CL", "DL", "EM"})
    EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name;
}

TEST_F(PreviewGrid, FiveItemsScrollRowByRowUntilTheLastRowIsAloneAtTheTop) {
  fill(5);
  // Five items make three rows, 0 to 2. The top row may go to 2 although a page shows two rows, so
  // the last row can stand above an empty one.
  EXPECT_EQ(grid->bar().min, 0);
  EXPECT_EQ(grid->bar().max, 2);
  EXPECT_EQ(grid->bar().page, 2);
  EXPECT_TRUE(grid->bar().enabled());
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  EXPECT_EQ(grid->topRow(), 2);
  EXPECT_EQ(grid->bar().pos, 2);
  // With row 2 at the top, cell 0 shows item 2 * 2 + 0 = 4, EXIT, and cell 1 would be item 5,
  // which does not exist.
  EXPECT_EQ(grid->GetItemPath(0), symbol("EXIT"));
  EXPECT_EQ(grid->GetItemPath(1), "");
  EXPECT_EQ(told.size(), 2u);
  // Past the last row nothing moves and nobody is told.
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_PAGEDOWN);
  EXPECT_EQ(told.size(), 2u);
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_THUMBTRACK, 1);
  EXPECT_EQ(grid->topRow(), 1);
}

TEST_F(PreviewGrid, TheSelectionBelongsToTheCellWhileScrolling) {
  fill(5);
  grid->SelectItem(symbol("BR"));
  click(1);
  ASSERT_EQ(paths.back(), symbol("CL"));
  // Cell 1 stays selected while its item changes: with row 1 at the top it shows item 3, EM, and
  // with row 2 it would be item 5, which is none. Each scroll tells the same cell again, so its
  // path has to be looked up anew.
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  EXPECT_EQ(grid->selectedCell(), 1);
  EXPECT_EQ(told.back(), 1);
  EXPECT_EQ(paths.back(), symbol("EM"));
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
  EXPECT_EQ(told.back(), 1);
  EXPECT_EQ(paths.back(), "");  // the last row has one item: the selected cell is empty
  // A click on the empty cell does nothing.
  const std::size_t before = told.size();
  grid->OnLButtonDown(300, 50);
  EXPECT_EQ(told.size(), before);
}

TEST_F(PreviewGrid, SelectItemIgnoresCaseAndRemovalSelectsTheOneBefore) {
  fill(5);
  std::string upper = symbol("EM");
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // EM is item 3 in row 1, so that row moves to the top and the cell is 3 - 2 = 1. The path handed
  // back is the one that was added, not the upper-case text.
  ASSERT_TRUE(grid->SelectItem(upper));
  EXPECT_EQ(grid->topRow(), 1);
  EXPECT_EQ(grid->selectedCell(), 1);
  EXPECT_EQ(paths.back(), symbol("EM"));
  EXPECT_FALSE(grid->SelectItem(symbol("NONE")));

  // EM was item 3, so the selection goes to item 2, DL. BR, removed later, has none before it, and
  // the new item 0 is taken.
  grid->RemoveItem(symbol("EM"));
  EXPECT_EQ(paths.back(), symbol("DL"));
  EXPECT_FALSE(grid->bar().enabled());  // four left
  grid->RemoveItem(symbol("BR"));
  EXPECT_EQ(paths.back(), symbol("CL"));  // the first went: the new first
}

TEST_F(PreviewGrid, RemovingTheLastItemEmptiesTheGridSilently) {
  fill(1);
  grid->SelectItem(symbol("BR"));
  // Counted after SelectItem, whose own notification must not be mistaken for one from the
  // removal.
  const std::size_t before = told.size();
  grid->RemoveItem(symbol("BR"));
  EXPECT_EQ(told.size(), before);
  EXPECT_TRUE(grid->items().empty());
  EXPECT_EQ(grid->GetItemPath(0), "");
}

TEST_F(PreviewGrid, TheSelectedCellIsTintedOverItsPreviewAndName) {
  fill(2);
  grid->SelectItem(symbol("CL"));  // the second cell
  const host::render::Image& pixels = grid->offscreen();
  const host::ui::Rect plain = grid->cellRect(0), tinted = grid->cellRect(1);
  // White stays white under the tint; the symbol's dark lines show it.
  bool sawTint = false;
  for (int y = tinted.top; y < tinted.bottom && !sawTint; ++y)
    for (int x = tinted.left; x < tinted.right; ++x) {
      const auto c = pixels.at(x, y);
      // Only the first pixel that is not white is tested, as the break and the sawTint condition
      // end both loops. The tint shows as set bits, 0x40 in red and green and 0x80 in blue; black
      // with just these bits set would read (64, 64, 128).
      if (c.r != 255 || c.g != 255 || c.b != 255) {
        EXPECT_EQ(c.r & 0x40, 0x40);
        EXPECT_EQ(c.g & 0x40, 0x40);
        EXPECT_EQ(c.b & 0x80, 0x80);
        sawTint = true;
        break;
      }
    }
  EXPECT_TRUE(sawTint);
  bool plainDark = false;
  for (int y = plain.top; y < plain.bottom; ++y)
    for (int x = plain.left; x < plain.right; ++x) {
      const auto c = pixels.at(x, y);
      // A pixel this dark cannot carry the tint's bits, so finding one shows that the unselected
      // cell kept its dark lines untinted.
      plainDark |= c.r < 0x40 && c.g < 0x40 && c.b < 0x80;
    }
  EXPECT_TRUE(plainDark);
}

TEST_F(PreviewGrid, SortIgnoresCaseAndKeepsEqualKeysInOrder) {
  grid->AddItem("/s/b.dxf");
  grid->AddItem("/s/A.dxf");
  grid->AddItem("/s/a.dxf");
  grid->AddItem("/s/C.dxf");
  // By byte value C would come before b. A.dxf and a.dxf compare equal and keep the order they
  // were added in.
  grid->Sort();
  EXPECT_EQ(grid->items(),
            (std::vector<std::string>{"/s/A.dxf", "/s/a.dxf", "/s/b.dxf", "/s/C.dxf"}));
}

TEST_F(PreviewGrid, AnUnreadableDrawingKeepsItsName) {
  install.writeFile("Libr/Light/BAD.dxf", "nothing");
  grid->AddItem(symbol("BAD"));
  grid->SelectItem(symbol("BAD"));
  const std::string svg = dialog.paint(1001).svg();
  EXPECT_NE(svg.find(">BAD<"), std::string::npos) << svg;
}

TEST_F(PreviewGrid, ItemsAddedWithNoneSelectedShowAtTheNextPaint) {
  fill(3);
  // Nothing was selected, so painting has to render the cells itself.
  const std::string svg = dialog.paint(1001).svg();
  for (const char* name : {"BR", "CL", "DL"})
    EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name << "\n" << svg;
  EXPECT_NE(svg.find("<image"), std::string::npos) << svg;
}

TEST_F(PreviewGrid, ItsScrollBarStandsAtTheRightAndALongNameEndsInDotsInItsLabelFont) {
  const std::string empty = dialog.paint(1001).svg();
  // The bar stands there empty, greyed, without a thumb.
  EXPECT_NE(empty.find("<rect x=\"339\" y=\"0\" width=\"17\" height=\"402\""), std::string::npos)
      << empty;
  fill(5);
  // This makes six items in three rows; the long name is item 5, in row 2, out of view until the
  // page down.
  grid->AddItem("/s/CEILING-FLUORESCENT-DOUBLE-1200.dxf");
  grid->SelectItem(symbol("BR"));
  // The track is what 17 at each end leaves of the height, 402 - 34 = 368, and half of it is 184.
  const std::string svg = dialog.paint(1001).svg();
  // Two rows of six: the thumb is half the track at the top.
  EXPECT_NE(svg.find("<rect x=\"340\" y=\"17\" width=\"15\" height=\"184\""), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("font-size=\"12\"><text"), std::string::npos) << svg;
  grid->OnVScroll(qv::lumark::CSymbolPreviewList::SB_PAGEDOWN);
  const std::string last = dialog.paint(1001).svg();
  EXPECT_NE(last.find(">CEILING-FLUORESCENT-DO...<"), std::string::npos) << last;
  // The cut has to be in the text itself: a whole name merely clipped by its cell would still be
  // found here.
  EXPECT_EQ(last.find(">CEILING-FLUORESCENT-DOUBLE-1200<"), std::string::npos) << last;
}

}  // namespace
