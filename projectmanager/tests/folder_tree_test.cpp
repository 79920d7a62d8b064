// The work-folder tree must open along a path, make the work folder follow its selection, and
// make, rename and delete folders without losing a file the user chose to keep.
#include <gtest/gtest.h>

#include "projectmanager/tests/project_fixture.h"

namespace qv::pm::testing {
namespace {

using host::ui::IDNO;
using host::ui::IDOK;
using host::ui::IDYES;

class FolderTreeTest : public ProjectTest {
 protected:
  CFolderTreeCtrl& folders() { return frame().projectBar().Folders(); }
  host::ui::TreeControl& tree() { return folders().Tree(); }
  std::string selectedText() { return tree().itemText(tree().selected()); }
  // Opens the tree at `folder` in work-folder mode.
  void goTo(const fs::path& folder) {
    frame().projectBar().selectTab(DrawingStore::kWorkFolder);
    ASSERT_TRUE(folders().NavigateTo(folder.string()));
  }
  void done() {
    EXPECT_EQ(presenter_.pending(), 0u);
    EXPECT_FALSE(presenter_.failed()) << presenter_.errors().front();
  }
};

TEST_F(FolderTreeTest, OpensAlongAPathAndTheSelectionBecomesTheWorkFolder) {
  const fs::path w = dir() / "Work";
  drawing(w / "Plans", "a.dwg");
  fs::create_directories(w / "b");
  start();
  // The root lists the file system's roots.
  EXPECT_EQ(tree().itemText(folders().root()), "Drives");
  EXPECT_EQ(tree().itemText(tree().children(folders().root()).front()), "/");

  frame().projectBar().selectTab(DrawingStore::kWorkFolder);
  // Parts are found without regard to case; the path of a folder ends with "/".
  ASSERT_TRUE(folders().NavigateTo((dir() / "work" / "PLANS").string()));
  EXPECT_EQ(selectedText(), "Plans");
  EXPECT_EQ(folders().itemPath(tree().selected()), (w / "Plans").string() + "/");
  EXPECT_EQ(app_->Store().Folder(), (w / "Plans").string() + "/");
  EXPECT_EQ(rows().count(), 1);
  // Sub-folders come sorted, with a placeholder under each until it opens.
  const int work = tree().parent(tree().selected());
  std::vector<std::string> names;
  for (int c : tree().children(work))
    names.push_back(tree().itemText(c));
  EXPECT_EQ(names, (std::vector<std::string>{"b", "Plans"}));
  EXPECT_EQ(folders().Kind(tree().children(tree().children(work).front()).front()),
            CFolderTreeCtrl::kPlaceholder);

  // The root chosen, or a path on no root: the work folder stays.
  tree().userSelect(0);
  EXPECT_EQ(app_->Store().Folder(), (w / "Plans").string() + "/");
  EXPECT_FALSE(folders().NavigateTo("Q:\\work"));
  EXPECT_FALSE(folders().NavigateTo((w / "missing").string()));
  EXPECT_TRUE(tree().expanded(folders().root()));
  EXPECT_EQ(app_->Store().Folder(), (w / "Plans").string() + "/");

  // Collapsing forgets the children: a folder made since shows when it opens again.
  fs::create_directories(w / "c");
  folders().collapse(work);
  EXPECT_EQ(tree().children(work).size(), 1u);
  tree().expand(work);
  EXPECT_EQ(tree().children(work).size(), 3u);
  done();
}

TEST_F(FolderTreeTest, NewFolderTakesTheFirstFreeNameAndWaitsForItsName) {
  const fs::path w = dir() / "w";
  fs::create_directories(w / "새폴더");
  fs::create_directories(w / "새폴더1");
  start();
  frame().projectBar().selectTab(DrawingStore::kWorkFolder);
  tree().userSelect(0);
  presenter_.answerMessageBox(IDOK, "새 폴더를 생성할 부모폴더를 먼저 선택하세요.!");
  frame().OnCommand(CMainFrame::kNewFolder);
  done();

  goTo(w);
  frame().OnCommand(CMainFrame::kNewFolder);
  EXPECT_TRUE(fs::is_directory(w / "새폴더2"));
  EXPECT_EQ(selectedText(), "새폴더2");
  EXPECT_EQ(folders().editingItem(), tree().selected());
  EXPECT_EQ(app_->Store().Folder(), (w / "새폴더2").string() + "/");
  // The name typed ends the edit.
  EXPECT_TRUE(folders().endLabelEdit(folders().editingItem(), "도면"));
  EXPECT_TRUE(fs::is_directory(w / "도면"));
  EXPECT_FALSE(fs::exists(w / "새폴더2"));
  EXPECT_EQ(folders().editingItem(), 0);

  // In a folder without sub-folders the first one replaces the placeholder.
  frame().OnCommand(CMainFrame::kNewFolder);
  EXPECT_TRUE(fs::is_directory(w / "도면" / "새폴더"));
  EXPECT_EQ(tree().children(tree().parent(tree().selected())).size(), 1u);
  done();
}

TEST_F(FolderTreeTest, RenameRefusesABlankStartAndASiblingsNameInAnyCase) {
  const fs::path w = dir() / "w";
  fs::create_directories(w / "Alpha");
  fs::create_directories(w / "beta");
  start();
  goTo(w / "beta");
  const int beta = tree().selected();
  struct Case {
    std::string text, message;
  };
  const Case refused[] = {{" x", "글자 첫머리에 빈글자가 있습니다."},
                          {"ALPHA", "[ ALPHA ] 폴더 이름이 기존에 있습니다."},
                          {"", ""}};
  for (const Case& c : refused) {
    if (!c.message.empty()) presenter_.answerMessageBox(IDOK, c.message);
    EXPECT_FALSE(folders().endLabelEdit(beta, c.text)) << c.text;
    EXPECT_EQ(tree().itemText(beta), "beta");
    EXPECT_TRUE(fs::is_directory(w / "beta"));
  }
  // Its own name in another case is no sibling's.
  EXPECT_TRUE(folders().endLabelEdit(beta, "Beta"));
  EXPECT_TRUE(fs::is_directory(w / "Beta"));
  // The root and the drives are not renamed.
  EXPECT_FALSE(folders().endLabelEdit(folders().root(), "x"));
  EXPECT_FALSE(folders().endLabelEdit(tree().children(folders().root()).front(), "x"));
  done();
}

TEST_F(FolderTreeTest, DeleteKeepsTheReadOnlyFileTheUserKeepsAndSaysHowMany) {
  const fs::path w = dir() / "w", gone = w / "gone";
  writeFile(gone / "sub" / "a.dwg", "a");
  writeFile(gone / "b.dwi", "b");
  writeFile(gone / "keep.dwg", "k");
  fs::permissions(gone / "keep.dwg", fs::perms::owner_write, fs::perm_options::remove);
  start();
  goTo(gone);
  // No at the question: nothing goes.
  presenter_.answerMessageBox(IDNO, "[ " + gone.string() + " ] 폴더를 삭제하겠습니까.?");
  frame().OnCommand(CMainFrame::kDeleteFolder);
  EXPECT_TRUE(fs::exists(gone / "sub" / "a.dwg"));

  presenter_.answerMessageBox(IDYES, "폴더를 삭제하겠습니까.?");
  presenter_.answerMessageBox(IDNO, (gone / "keep.dwg").string() + "\n\n읽기전용 파일입니다.");
  presenter_.answerMessageBox(IDOK, "[ 1 ]개의 읽기전용 파일은 삭제하지 않았습니다.");
  frame().OnCommand(CMainFrame::kDeleteFolder);
  EXPECT_TRUE(fs::exists(gone / "keep.dwg"));
  EXPECT_FALSE(fs::exists(gone / "sub"));
  EXPECT_FALSE(fs::exists(gone / "b.dwi"));
  EXPECT_EQ(selectedText(), "gone");

  // Yes to the read-only file: the folder and its item go, its parent is chosen.
  presenter_.answerMessageBox(IDYES, "폴더를 삭제하겠습니까.?");
  presenter_.answerMessageBox(IDYES, "읽기전용 파일입니다.");
  frame().OnCommand(CMainFrame::kDeleteFolder);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(selectedText(), "w");
  EXPECT_EQ(app_->Store().Folder(), w.string() + "/");
  // A drive is never deleted.
  tree().selectItem(tree().children(folders().root()).front());
  frame().OnCommand(CMainFrame::kDeleteFolder);
  done();
}

}  // namespace
}  // namespace qv::pm::testing
