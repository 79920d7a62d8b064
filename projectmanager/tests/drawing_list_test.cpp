// The list must show one row per drawing the host would open, in title order with stable
// record ids, and its texts as the columns define them; edits must reach the right drawing's
// information file, whenever the user leaves the drawing.
#include <ctime>

#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

// Five files make two rows: the last extension must be .dwg or .dxf in any case, so "Plan.dwg.bak"
// and a lone "c.dwi" are left out.
TEST_F(ProjectTest, FolderListsDrawingsByLowerCaseTitleOnly) {
  const fs::path work = dir() / "work";
  drawing(work, "B.dxf");
  drawing(work, "a.DXF");
  drawing(work, "Plan.dwg.bak");
  drawing(work, "c.dwi");
  drawing(work, "notes.txt");
  start();
  openFolder(work);
  ASSERT_EQ(rows().count(), 2);
  // "B.dxf" is created first, yet "a" leads: rows are sorted by the lower-cased title, which is
  // also the text shown. Column 2 numbers the rows from 1.
  EXPECT_EQ(cell(0, 3), "a");
  EXPECT_EQ(cell(1, 3), "b");
  EXPECT_EQ(cell(0, 2), "1");
  EXPECT_EQ(cell(1, 2), "2");
  // Row item data are record ids, stable across a new listing.
  const std::intptr_t firstId = rows().itemData(0);
  // Item data is looked up by id, not by row number.
  EXPECT_NE(app_->Store().findById(int(firstId)), nullptr);
}

// The two sizes differ so that the size cell tells which file the row took: 1500 bytes show as 1
// KB, where 3000 would show as 2 KB.
TEST_F(ProjectTest, DwgAndDxfOfOneTitleMakeOneRowForTheDwg) {
  const fs::path work = dir() / "work";
  drawing(work, "plan.dxf", {}, {}, 3000);
  drawing(work, "plan.dwg", {}, {}, 1500);
  start();
  openFolder(work);
  ASSERT_EQ(rows().count(), 1);
  EXPECT_EQ(cell(0, 14), "1 KB");
  EXPECT_EQ(drawingFile(*app_->Store().GetEntry(0)), (work / "plan.dwg").string());
  EXPECT_EQ(drawingPath(*app_->Store().GetEntry(0)), (work / "plan.dwg").string());
}

TEST_F(ProjectTest, CellTextsFollowTheColumnTable) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg", {}, {}, 1500);
  drawing(work, "b.dwg", {}, {}, 999);
  drawing(work, "c.dwg", {}, {}, 0);
  // Written before the program starts, so the cells below prove that the listing reads the
  // information file; folder and fileTitle choose "a.dwi".
  DrawingInfoRecord info;
  info.folder = work.string();
  info.fileTitle = "a";
  info.scale = 50;
  info.dwgNo = "A-101";
  info.classText = "허가";
  ASSERT_TRUE(WriteDwgInfoFile(info).ok());
  start();
  openFolder(work);
  ASSERT_EQ(rows().count(), 3);
  // Sizes are cut down to whole KB: 1500 / 1024 gives 1 and 999 gives 0, while an empty file shows
  // a blank cell rather than "0 KB".
  EXPECT_EQ(cell(0, 14), "1 KB");
  EXPECT_EQ(cell(1, 14), "0 KB");
  EXPECT_EQ(cell(2, 14), "");
  EXPECT_EQ(cell(0, 8), "50");
  EXPECT_EQ(cell(1, 8), "");  // scale 0
  EXPECT_EQ(cell(0, 4), "A-101");
  EXPECT_EQ(cell(0, 9), "허가");
  EXPECT_EQ(cell(0, 1), "1");  // the drawing icon after the blank image
  // The time of a file on disk; none for a new drawing.
  const std::string time = cell(0, 15);
  // Ten characters of date, a slash and five of time make 16; the dash at index 4 follows the
  // year.
  EXPECT_EQ(time.size(), 16u) << time;
  EXPECT_EQ(time[4], '-');
  EXPECT_EQ(time[10], '/');
  // Changing the entry in the store is enough for the cell to change; no new listing is made.
  app_->Store().GetEntry(0)->kind = 1;
  EXPECT_EQ(cell(0, 15), "");
  // The columns as the view defines them, flagged as it says.
  const CListColumnSet& set = *list().GetColumnSet();
  ASSERT_EQ(set.Columns().size(), 16u);
  EXPECT_EQ(set.Columns()[8].kind, 12);
  EXPECT_EQ(rows().columnTitle(columnOf(5)), "도면명");
}

TEST_F(ProjectTest, StoreFindsTitlesAndRecentPathsWithoutRegardToCase) {
  const fs::path work = dir() / "work";
  drawing(work, "Plan.dwg");
  drawing(work, "site.dwg");
  DrawingStore store;
  store.LoadFolderDrawings(work.string());
  ASSERT_EQ(store.folderList().size(), 2u);
  // The pointers are compared, so the search must return the list's own entry and not a copy.
  EXPECT_EQ(store.IsTitleInFolder("PLAN"), store.folderList()[0].get());
  EXPECT_EQ(store.IsTitleInFolder("roof"), nullptr);
  auto recent = std::make_unique<DrawingEntry>();
  // Names the same drawing as the folder's "site.dwg" but in other case, to test both the ids and
  // the path search.
  recent->folder = work.string();
  recent->fileTitle = "Site";
  const DrawingEntry& added = store.addRecent(std::move(recent));
  // Ids are distinct across both lists, even for one drawing held in each.
  EXPECT_NE(added.id, store.folderList()[1]->id);
  EXPECT_EQ(store.IsPathInRecent((work / "SITE.DWG").string()), &added);
  EXPECT_EQ(store.GetEntry(0), &added);  // the recent list is current at first
  EXPECT_EQ(store.GetEntry(1), nullptr);
  EXPECT_EQ(store.GetEntry(-1), nullptr);
  // GetEntry, RemoveEntry and indexOfId work on the list the mode selects, so it must be switched
  // before the folder list is tested.
  store.mode = DrawingStore::kWorkFolder;
  const int siteId = store.folderList()[1]->id;
  // Removing "plan" moves "site" from index 1 to 0, while its id still finds it.
  store.RemoveEntry(0);
  EXPECT_EQ(store.indexOfId(siteId), 0);
  EXPECT_EQ(store.GetEntry(0)->fileTitle, "site");
  // A folder that cannot be listed gives none.
  store.LoadFolderDrawings((dir() / "missing").string());
  EXPECT_TRUE(store.folderList().empty());
}

// Accepted are 1/n, 1:n and a plain number, with spaces around it ignored and empty text read as
// 0. A numerator other than 1, a zero denominator, a negative number or trailing letters are
// refused.
TEST(ProjectScale, FractionsAndNumbersReadRefusingOtherText) {
  struct Case {
    const char* text;
    bool ok;
    double scale;
  } cases[] = {{"1/50", true, 50}, {"1:100", true, 100}, {"200", true, 200},  {" 2.5 ", true, 2.5},
               {"", true, 0},      {"abc", false, 0},    {"50abc", false, 0}, {"2/50", false, 0},
               {"1/0", false, 0},  {"-3", false, 0}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a parse that succeeds without setting the scale fails
    // the test.
    double scale = -1;
    EXPECT_EQ(parseScale(c.text, scale), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(scale, c.scale) << c.text;
    }
  }
}

TEST_F(ProjectTest, CellEditIsWrittenWhenAnotherRowIsSelected) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  drawing(work, "b.dwg");
  start();
  openFolder(work);
  view().SelectRow(0);
  edit(0, 5, "1층 평면도");
  EXPECT_EQ(cell(0, 5), "1층 평면도");
  // The edit shows in the cell at once but stays in memory; selecting the other row is what writes
  // it.
  EXPECT_FALSE(fs::exists(work / "a.dwi"));
  view().SelectRow(1);
  const DrawingInfoRecord back = stored(work, "a");
  EXPECT_EQ(back.title, "1층 평면도");
  EXPECT_EQ(back.version, 1.0);
  EXPECT_FALSE(fs::exists(work / "b.dwi"));  // nothing changed there
}

TEST_F(ProjectTest, ScaleCellTakesFractionsAndRefusesText) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  start();
  openFolder(work);
  std::vector<std::string> told;
  // Collects the messages to the user; the count at the end shows that only the refused "abc" gave
  // one.
  view().report = [&](const std::string& text) { told.push_back(text); };
  view().SelectRow(0);
  edit(0, 8, "1/50");
  EXPECT_EQ(app_->Store().GetEntry(0)->scale, 50);
  EXPECT_EQ(cell(0, 8), "50");
  edit(0, 8, "abc");
  EXPECT_EQ(app_->Store().GetEntry(0)->scale, 50);
  EXPECT_EQ(cell(0, 8), "50");  // the old text again
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(ProjectTest, MemoChangedOnlyInLetterCaseIsNotWritten) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  drawing(work, "b.dwg");
  DrawingInfoRecord info;
  info.folder = work.string();
  info.fileTitle = "a";
  info.memo = "Check Walls";
  ASSERT_TRUE(WriteDwgInfoFile(info).ok());
  // Taken after the setup has written the file, so any later write by the program would show as a
  // newer time.
  const auto before = fs::last_write_time(work / "a.dwi");
  start();
  openFolder(work);
  view().SelectRow(0);
  EXPECT_EQ(frame().itemText(kMemoEdit), "Check Walls");
  frame().setItemText(kMemoEdit, "CHECK WALLS");
  view().SelectRow(1);
  EXPECT_EQ(fs::last_write_time(work / "a.dwi"), before);
  // Row b has no information, so the memo box must be emptied; otherwise a's memo would be taken
  // for b's.
  EXPECT_EQ(frame().itemText(kMemoEdit), "");

  view().SelectRow(0);
  frame().setItemText(kMemoEdit, "Check doors\r\nand stairs");
  view().SelectRow(1);
  // Reuses the record because its folder and title still name "a.dwi"; the memo read replaces the
  // old one, line break included.
  ReadDwgInfoFile(info);
  EXPECT_EQ(info.memo, "Check doors\r\nand stairs");
}

// Pending edits are written when the tab switches, the folder changes or the program closes.
TEST_F(ProjectTest, PendingEditsWrittenWhenLeavingWithoutARowChange) {
  const fs::path work = dir() / "work", other = dir() / "other";
  drawing(work, "a.dwg");
  drawing(other, "z.dwg");
  // Three ways to leave the row without selecting another. They reach the frame and the program
  // when called, so each one works on the program started in its own round.
  const std::function<void()> leaves[] = {
      [&] { frame().sendMessage(kMsgTabChanged, DrawingStore::kRecent, 0); },
      [&] {
        // The message carries the address of this local string, which is valid only until the call
        // returns.
        std::string path = other.string();
        frame().sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&path), 0);
      },
      [&] { app_->ExitInstance(); },
  };
  int n = 0;
  for (const auto& leave : leaves) {
    SCOPED_TRACE(n);
    // The last round's file must go, and the number in the texts differs each round, so a leftover
    // value cannot pass for a new write.
    fs::remove(work / "a.dwi");
    app_.reset();
    start();
    openFolder(work);
    view().SelectRow(0);
    edit(0, 6, "본관 " + std::to_string(n));
    frame().setItemText(kMemoEdit, "memo " + std::to_string(n));
    leave();
    const DrawingInfoRecord back = stored(work, "a");
    EXPECT_EQ(back.building, "본관 " + std::to_string(n));
    EXPECT_EQ(back.memo, "memo " + std::to_string(n));
    ++n;
  }
}

}  // namespace
}  // namespace qv::pm::testing
