// The frame must route the parts' messages as the switchboard it is: a folder chosen again or a
// tab switched, selections passed on once, and the preview bar showing a stored picture only
// for drawings that hold one.
#include "host/db/circle.h"
#include "host/dxf/dxf_writer.h"
#include "projectmanager/tests/project_fixture.h"
#include "runtime/system_colors.h"

namespace qv::pm::testing {
namespace {

std::unique_ptr<DrawingEntry> recentEntry(const fs::path& folder, const std::string& title) {
  auto e = std::make_unique<DrawingEntry>();
  e->folder = folder.string();
  e->fileTitle = title;
  return e;
}

TEST_F(ProjectTest, SameFolderAgainDoesNothingTabSwitchEmptiesTheBars) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  start();
  openFolder(work);
  view().SelectRow(0);
  list().SelectRow(0);
  // Chosen again: no new listing (the row stays selected).
  std::string same = work.string();
  frame().sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&same), 0);
  EXPECT_TRUE(list().IsSelected(0));
  EXPECT_NE(frame().itemText(kPathLabel), "");

  frame().show(kThumbnail, true);
  frame().sendMessage(kMsgTabChanged, DrawingStore::kRecent, 0);
  EXPECT_EQ(app_->Store().mode, DrawingStore::kRecent);
  EXPECT_EQ(rows().count(), 0);
  EXPECT_FALSE(frame().thumbnailShown());
  EXPECT_EQ(frame().itemText(kPathLabel), "");
  EXPECT_EQ(frame().itemText(kMemoEdit), "");
  frame().sendMessage(kMsgTabChanged, DrawingStore::kWorkFolder, 0);
  EXPECT_EQ(rows().count(), 1);
}

TEST_F(ProjectTest, RecentSelectionsPassedOnOnce) {
  start();
  for (const char* title : {"p1", "p2", "p3"})
    app_->Store().addRecent(recentEntry(dir() / "old", title));
  view().RefillList();
  std::vector<std::pair<int, int>> toRecentList;
  frame().recentList = [&](int message, int index) { toRecentList.emplace_back(message, index); };

  view().SelectRow(2);
  ASSERT_EQ(toRecentList.size(), 1u);
  EXPECT_EQ(toRecentList[0], std::make_pair(int(kMsgListSelection), 2));
  EXPECT_EQ(frame().itemText(kPathLabel), (dir() / "old" / "p3.dwg").string());

  // From the recent list: the row is selected without a second notification.
  frame().sendMessage(kMsgRecentSelection, 1, 0);
  EXPECT_TRUE(list().IsSelected(1));
  EXPECT_EQ(toRecentList.size(), 1u);
  EXPECT_EQ(frame().itemText(kPathLabel), (dir() / "old" / "p2.dwg").string());
  // The next change is reported again.
  view().SelectRow(0);
  EXPECT_EQ(toRecentList.size(), 2u);

  // In work-folder mode nothing goes to the recent list.
  drawing(dir() / "work", "a.dwg");
  openFolder(dir() / "work");
  view().SelectRow(0);
  EXPECT_EQ(toRecentList.size(), 2u);
}

TEST_F(ProjectTest, PreviewShownOnlyForDrawingsWithAStoredPicture) {
  const fs::path work = dir() / "work";
  writeFile(work / "r12.dwg", std::string("AC1009") + std::string(40, '\0'));
  writeFile(work / "r15.dwg", dwgWithPreview("AC1015"));
  writeFile(work / "r14.dwg", dwgWithPreview("ac1014"));
  writeFile(work / "junk.dwg", "");
  host::db::Database db;
  host::db::ObjectId id;
  ASSERT_EQ(
      db.appendEntity(std::make_unique<host::db::Circle>(host::geom::Point3d(0, 0, 0), 500.0), id),
      host::ErrorStatus::eOk);
  ASSERT_EQ(host::dxf::writeDxfFile(db, work / "ours.dxf"), host::ErrorStatus::eOk);
  start();
  openFolder(work);
  struct Case {
    const char* title;
    bool thumbnail;
  } cases[] = {{"junk", false}, {"ours", true}, {"r12", false}, {"r14", true}, {"r15", true}};
  ASSERT_EQ(rows().count(), 5);
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(cases[row].title);
    view().SelectRow(row);
    EXPECT_EQ(frame().thumbnailShown(), cases[row].thumbnail);
    EXPECT_NE(frame().control(kNoPreviewText)->visible(), cases[row].thumbnail);
    // The label names the file there is.
    EXPECT_EQ(frame().itemText(kPathLabel),
              (work / (std::string(cases[row].title) + (row == 1 ? ".dxf" : ".dwg"))).string());
    if (cases[row].thumbnail) {
      EXPECT_NE(frame().Thumbnail().Picture(), nullptr);
    }
  }
  EXPECT_EQ(frame().thumbnailSizings(), 1);

  // The preview window refuses the 2000 format; others reach the preview window.
  std::vector<std::string> opened;
  frame().openPreviewWindow = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  presenter_.answerMessageBox(host::ui::IDOK, "R15 형식은 지원하지 않습니다.");
  frame().OnCommand(CMainFrame::kPreviewWindow);
  EXPECT_EQ(presenter_.pending(), 0u);
  view().SelectRow(3);
  frame().OnCommand(CMainFrame::kPreviewWindow);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (work / "r14.dwg").string());
  EXPECT_FALSE(presenter_.failed());
}

TEST_F(ProjectTest, NoSuchDrawingHidesTheThumbnailAndKeepsTheLabel) {
  start();
  frame().setItemText(kPathLabel, "kept");
  frame().show(kThumbnail, true);
  frame().sendMessage(kMsgListSelection, 5, 0);
  EXPECT_FALSE(frame().thumbnailShown());
  EXPECT_EQ(frame().itemText(kPathLabel), "kept");
}

// After a sort the list asks its owner: 1 in recent mode, 0 in work-folder mode; grouped, a
// sort keeps the headings.
TEST_F(ProjectTest, SortsAnsweredByModeAndKeepGroups) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg", "계획");
  drawing(work, "b.dwg", "허가");
  drawing(work, "c.dwg", "계획");
  start();
  EXPECT_EQ(view().sendMessage(qv::kMsgRowsSorted, 3, 0), 1);
  openFolder(work);
  EXPECT_EQ(view().sendMessage(qv::kMsgRowsSorted, 3, 0), 0);
  list().Sort(columnOf(3), false);
  EXPECT_EQ(cell(0, 3), "c");
  EXPECT_EQ(cell(0, 2), "3");  // the ID stays the drawing's place in the store
  view().OnCommand(CSuperGridView::kCategoryView);
  list().Sort(columnOf(3), true);
  ASSERT_EQ(rows().count(), 2);
  EXPECT_EQ(rows().itemText(0, 0), "Category: 계획 (2 개)");
}

}  // namespace
}  // namespace qv::pm::testing
