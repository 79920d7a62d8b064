// The program's build of the list: pages that never divide by zero and carry their header and
// footer, pictures that do not fit left out, the background picture and memo band, mouse
// tracking, the column profile, and a category view that never shows a removed drawing again.
#include <regex>

#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

class ListTest : public ProjectTest {
 protected:
  // A work folder of `n` drawings "d000"...
  void folderOf(int n) {
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "d%03d.dwg", i);
      drawing(dir() / "work", name);
    }
    start();
    openFolder(dir() / "work");
  }
  // Prints at 254 dots an inch on paper `heightMm` high with the view's settings.
  std::vector<std::string> print(double heightMm) {
    host::ui::PrintPages dc(210, heightMm, 254);
    CPrintInfo info;
    list().SetPrintFlags(31);
    list().SetPrintTitle("Quarvent Portavo");
    list().SetPrintMargins(15, 10, 10, 10);
    list().BeginPrinting(dc, info);
    for (int page = info.minPage; page <= info.maxPage; ++page) {
      dc.startPage();
      info.currentPage = page;
      list().PrintPage(dc, info);
    }
    list().EndPrinting(dc);
    return dc.pageSvgs();
  }
};

TEST_F(ListTest, FortyRowsOnFortyRowPagesMakeTwoPages) {
  folderOf(40);
  // 9 points at 254 dpi: 32 units, 38 a line; 1610 units of page: (1610 - 2 x 38) / 38 = 40.
  const std::vector<std::string> pages = print(181);
  EXPECT_EQ(list().rowsPerPage(), 40);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find(">d039<"), std::string::npos);
  // The second page: the header row and the footer only.
  EXPECT_NE(pages[1].find(">도면명<"), std::string::npos);
  EXPECT_EQ(pages[1].find(">d0"), std::string::npos);
  EXPECT_NE(pages[1].find("text-anchor=\"middle\" dominant-baseline=\"central\">2<"),
            std::string::npos);
}

TEST_F(ListTest, EmptyListPrintsOnePageAndTinyPagesOneRowEach) {
  folderOf(0);
  std::vector<std::string> pages = print(297);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find(">도면명<"), std::string::npos);
  EXPECT_NE(pages[0].find(">Quarvent Portavo<"), std::string::npos);

  // A page with no room for a row still prints one row a page.
  app_.reset();
  folderOf(3);
  pages = print(21);
  EXPECT_EQ(list().rowsPerPage(), 1);
  EXPECT_EQ(pages.size(), 4u);
}

TEST_F(ListTest, FooterHoldsTitlePageAndDate) {
  folderOf(2);
  const std::string page = print(297).at(0);
  EXPECT_NE(page.find("text-anchor=\"start\" dominant-baseline=\"central\">Quarvent Portavo<"),
            std::string::npos);
  EXPECT_NE(page.find("text-anchor=\"middle\" dominant-baseline=\"central\">1<"),
            std::string::npos);
  std::smatch date;
  ASSERT_TRUE(std::regex_search(
      page, date,
      std::regex("text-anchor=\"end\" dominant-baseline=\"central\">(\\d\\d)/(\\d\\d)/(\\d{4})<")));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(std::stoi(date[3]), local.tm_year + 1900);
  EXPECT_EQ(std::stoi(date[2]), local.tm_mon + 1);
  // Without flags no footer.
  host::ui::PrintPages dc;
  CPrintInfo info;
  list().SetPrintFlags(0);
  list().BeginPrinting(dc, info);
  list().PrintPage(dc, info);
  EXPECT_EQ(dc.pageSvg(0).find("Quarvent Portavo"), std::string::npos);
}

TEST_F(ListTest, ImageCellsLargerThanTheirPrintedCellAreNotDrawn) {
  folderOf(3);
  ASSERT_EQ(cell(0, 1), "1");  // the icon joins the image list
  EXPECT_EQ(count(print(297).at(0), "<image"), 3u);
  list().SetCellImageList({host::render::Image(16, 16), host::render::Image(64, 64)});
  EXPECT_EQ(count(print(297).at(0), "<image"), 0u);
}

// The drawing icon joined the image list printing takes, and the screen drew no icon at all.
TEST_F(ListTest, EachRowShowsTheDrawingIconOfTheProgramsOwnPicturesOnTheScreen) {
  folderOf(2);
  ASSERT_EQ(cell(0, 1), "1");
  host::ui::Canvas canvas(1000, 600);
  list().Draw(canvas);
  const std::optional<host::render::Image> icon =
      host::render::readBmpFile(fs::path(QV_SOURCE_DIR) / "projectmanager" / "bitmaps" / "155.bmp");
  ASSERT_TRUE(icon);
  // On a white cell the icon's white stays white: its pixels as they are, once a row.
  EXPECT_EQ(count(canvas.svg(), host::render::base64(host::render::encodeBmpFile(*icon))), 2u);
}

TEST_F(ListTest, BackgroundPictureAndMemoBand) {
  folderOf(2);
  EXPECT_TRUE(list().SetBackgroundPicture(-1));
  EXPECT_TRUE(list().SetBackgroundPicture(-1));
  EXPECT_FALSE(list().SetBackgroundPicture(999));
  view().OnCommand(CSuperGridView::kPicture0);
  EXPECT_EQ(view().backgroundChoice(), 0);
  EXPECT_TRUE(frame().updateCommand(CSuperGridView::kPicture0).checked);
  EXPECT_TRUE(frame().updateCommand(CSuperGridView::kSelectionBar).enabled);
  EXPECT_GT(list().paletteColors(), -1);
  host::ui::Canvas canvas(1000, 600);
  list().Draw(canvas);
  EXPECT_NE(canvas.svg().find("data:image/bmp"), std::string::npos);
  view().OnCommand(CSuperGridView::kPicture0);
  EXPECT_EQ(view().backgroundChoice(), -1);
  EXPECT_FALSE(frame().updateCommand(CSuperGridView::kSelectionBar).enabled);

  // The memo band: 20 pixels under each row while flat; set while grouped it shows only after
  // flattening.
  const int flat = list().RowHeight();
  view().OnCommand(CSuperGridView::kMemoView);
  EXPECT_EQ(list().RowHeight(), flat + 20);
  view().OnCommand(CSuperGridView::kCategoryView);  // turns the band off first
  EXPECT_EQ(list().GetMemoHeight(), 0);
  const int grouped = list().RowHeight();
  list().SetMemoHeight(20);
  EXPECT_EQ(list().RowHeight(), grouped);
  list().ShowCategories(false);
  EXPECT_EQ(list().RowHeight(), flat + 20);
}

TEST_F(ListTest, MemoBandPaintedInBlueAndHeaderMenuNumbered) {
  folderOf(2);
  app_->Store().GetEntry(1)->memo = "첫 줄\r\n둘째 줄";
  view().OnCommand(CSuperGridView::kMemoView);
  host::ui::Canvas canvas(1000, 600);
  list().Draw(canvas);
  EXPECT_NE(
      canvas.svg().find("fill=\"#0000ff\" text-anchor=\"start\" dominant-baseline=\"hanging\">"
                        "첫 줄  둘째 줄<"),
      std::string::npos)
      << canvas.svg();

  const auto menu = list().HeaderMenu(columnOf(3));
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[0], std::make_pair(208, std::string("Sort ascending")));
  EXPECT_EQ(menu[1].first, 209);
  EXPECT_EQ(menu[3], std::make_pair(206, std::string("Customize header")));
  EXPECT_EQ(menu[4].first, 207);
  list().OnHeaderCommand(209, columnOf(3));
  EXPECT_EQ(cell(0, 3), "d001");
}

TEST_F(ListTest, MouseTrackingSelectsAlongTheFileNameColumnAndScrolls) {
  start();
  for (int i = 0; i < 6; ++i) {
    auto e = std::make_unique<DrawingEntry>();
    e->folder = dir().string();
    e->fileTitle = "r" + std::to_string(i);
    app_->Store().addRecent(std::move(e));
  }
  view().RefillList();
  int notified = 0;
  frame().recentList = [&](int, int) { ++notified; };
  const int h = list().RowHeight();
  rows().setSize(1000, CGfxListControl::kHeaderHeight + 3 * h);
  ASSERT_EQ(list().rowsPerWindow(), 3);
  const host::ui::Rect title = list().CellRect(0, columnOf(3));
  const host::ui::Rect other = list().CellRect(0, columnOf(5));
  auto yOf = [&](int row) {
    return CGfxListControl::kHeaderHeight + (row - list().topIndex()) * h + h / 2;
  };
  // Another column selects nothing.
  list().OnMouseMove(other.left + 5, yOf(0));
  EXPECT_EQ(notified, 0);
  // Along the file-name column each row once, several moves over one row.
  list().OnMouseMove(title.left + 5, yOf(0));
  list().OnMouseMove(title.left + 9, yOf(0));
  list().OnMouseMove(title.left + 5, yOf(1));
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(list().IsSelected(1));
  EXPECT_EQ(list().topIndex(), 0);
  // The last visible row scrolls by one row.
  list().OnMouseMove(title.left + 5, yOf(2));
  EXPECT_EQ(list().topIndex(), 1);
  EXPECT_TRUE(list().IsSelected(2));
  // Off: nothing.
  view().OnCommand(CSuperGridView::kMouseTracking);
  list().OnMouseMove(title.left + 5, yOf(3));
  EXPECT_EQ(notified, 3);
}

TEST_F(ListTest, ColumnProfileKeepsWhatTheViewDefines) {
  // First run: the view's defaults.
  start();
  ASSERT_EQ(rows().columnCount(), 16);
  EXPECT_EQ(rows().columnWidth(columnOf(5)), 120);
  app_.reset();

  // "NumDef" without "DefNum": the order restored, the attributes kept.
  CRegistrySettings& profile = applicationProfile();
  profile.WriteInt("ColumnManager", "NumDef", 3).report();
  profile.WriteInt("ColumnManager", "DefColId 0", 0).report();
  profile.WriteInt("ColumnManager", "DefColId 1", 5).report();
  profile.WriteInt("ColumnManager", "DefColId 2", 3).report();
  start();
  ASSERT_EQ(rows().columnCount(), 3);
  EXPECT_EQ(rows().columnData(1), 5);
  EXPECT_EQ(rows().columnTitle(1), "도면명");
  EXPECT_EQ(rows().columnWidth(1), 120);

  // Saved at exit; an empty stored label is loaded empty.
  app_->ExitInstance();
  EXPECT_EQ(profile.ReadInt("ColumnManager", "DefNum", 0), 16);
  profile.WriteString("ColumnManager", "ColDef_text_5", "").report();
  profile.WriteInt("ColumnManager", "ColDef_width_3", 99).report();
  app_.reset();
  start();
  EXPECT_EQ(rows().columnTitle(1), "");
  EXPECT_EQ(rows().columnWidth(2), 99);

  // A seventeenth column of a later version: its defaults, hidden.
  CListColumnSet later;
  for (const auto& c : list().GetColumnSet()->Columns())
    later.AddColumn(c.id, "x", nullptr, 0, 10, 0);
  later.AddColumn(16, "새 컬럼", nullptr, 1, 77, 4);
  later.LoadFromProfile(CSuperGridView::kListName);
  EXPECT_EQ(later.Columns()[16].width, 77);
  EXPECT_EQ(*later.Columns()[16].text, "새 컬럼");
  EXPECT_FALSE(later.IsShown(16));
  EXPECT_EQ(later.Columns()[3].width, 99);
}

TEST_F(ListTest, CategoryViewGroupsByClassInRowOrder) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg", "계획");
  drawing(work, "b.dwg", "Plan");
  drawing(work, "c.dwg", "plan");
  drawing(work, "d.dwg");
  start();
  openFolder(work);
  view().OnCommand(CSuperGridView::kCategoryView);
  ASSERT_EQ(rows().count(), 4);
  const char* headings[] = {"Category: 계획 (1 개)", "Category: Plan (1 개)",
                            "Category: plan (1 개)", "Category: 분류명없음 (1 개)"};
  for (int r = 0; r < 4; ++r) {
    EXPECT_TRUE(list().IsHeadingRow(r));
    EXPECT_EQ(rows().itemText(r, 0), headings[r]);
  }
  EXPECT_TRUE(frame().updateCommand(CSuperGridView::kCategoryView).checked);
  view().OnCommand(CSuperGridView::kCategoryView);
  ASSERT_EQ(rows().count(), 4);
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(cell(r, 3), std::string(1, char('a' + r)));
  EXPECT_EQ(rows().columnWidth(0), 0);
}

TEST_F(ListTest, CategoryViewOfAnEmptyListWidensTheFirstColumn) {
  start();
  view().OnCommand(CSuperGridView::kCategoryView);
  EXPECT_EQ(rows().count(), 0);
  EXPECT_EQ(rows().columnWidth(0), 18);
  view().OnCommand(CSuperGridView::kCategoryView);
  EXPECT_EQ(rows().columnWidth(0), 0);
}

TEST_F(ListTest, DrawingRemovedWhileGroupedStaysGone) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg", "계획");
  drawing(work, "b.dwg", "계획");
  drawing(work, "c.dwg", "허가");
  start();
  openFolder(work);
  const std::intptr_t b = rows().itemData(1);
  view().OnCommand(CSuperGridView::kCategoryView);
  // A heading chosen for deletion removes nothing.
  list().RemoveRowsOfData(0, rows().itemData(0));
  EXPECT_EQ(rows().count(), 2);
  // Open the first heading: a and b under it.
  list().OnLButtonDblClk(100, CGfxListControl::kHeaderHeight + list().RowHeight() / 2);
  ASSERT_EQ(rows().count(), 4);
  ASSERT_EQ(rows().itemData(2), b);
  app_->Store().RemoveEntry(app_->Store().indexOfId(int(b)));
  list().RemoveRowsOfData(2, b);
  ASSERT_EQ(rows().count(), 3);
  for (int r = 0; r < rows().count(); ++r)
    EXPECT_NE(rows().itemData(r), b);
  // Flattened: no row comes back; every row shows its own drawing.
  view().OnCommand(CSuperGridView::kCategoryView);
  ASSERT_EQ(rows().count(), 2);
  EXPECT_EQ(cell(0, 3), "a");
  EXPECT_EQ(cell(1, 3), "c");
  view().SelectRow(1);
  edit(1, 6, "별관");
  view().SelectRow(0);
  const DrawingInfoRecord back = stored(work, "c");
  EXPECT_EQ(back.building, "별관");
}

}  // namespace
}  // namespace qv::pm::testing
