// The folder tree over a drive made for the test: levels filled as they open, the start path
// selected, the recycle folder's picture and the path told to the dialog.
#include "runtime/dir_tree.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/ui/dialog.h"
#include "host/ui/terminal_presenter.h"
#include "runtime/system_colors.h"
#include "testing/temp_install.h"

namespace {

constexpr int kTree = 1500;

struct TreeDialog : host::ui::Dialog {
  explicit TreeDialog(std::string drive) : Dialog(700), tree({std::move(drive)}) {
    addTree(kTree);
    onMessage(qv::kMsgFolderSelected, [this](std::uintptr_t w, std::intptr_t) {
      const auto* s = reinterpret_cast<const qv::FolderSelection*>(w);
      told.push_back(s->path + " " + std::to_string(s->code));
      return 0;
    });
  }
  std::vector<std::string> told;
  CDirTree tree;
};

class DirTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"a/b/c", "a/d", "RECYCLED/x", "e"})
      std::filesystem::create_directories(drive() / f);
  }
  std::filesystem::path drive() const { return install_.root() / "drive"; }
  std::string root() const { return drive().string() + "/"; }
  qvtest::TempInstall install_{false};
};

TEST_F(DirTreeTest, SelectsTheStartPathAndTellsTheDialog) {
  TreeDialog d(root());
  ASSERT_TRUE(d.tree.SubclassItem(kTree, d));
  d.tree.Initialize(root() + "a/b");  // without a trailing separator
  EXPECT_EQ(d.tree.GetSelectedPath(), root() + "a/b");
  ASSERT_FALSE(d.told.empty());
  EXPECT_EQ(d.told.back(), root() + "a/b 999");
  auto* tree = d.get<host::ui::TreeControl>(kTree);
  EXPECT_EQ(d.tree.Image(tree->children(host::ui::TreeControl::kRoot).front()), qv::kDriveImage);
  // Two levels filled: "b" shows its own child "c" before it is opened.
  EXPECT_EQ(tree->children(tree->selected()).size(), 1u);
}

TEST_F(DirTreeTest, MissingFoldersSelectTheFirstDriveExpanded) {
  TreeDialog d(root());
  ASSERT_TRUE(d.tree.SubclassItem(kTree, d));
  d.tree.Initialize(root() + "a/gone");
  auto* tree = d.get<host::ui::TreeControl>(kTree);
  const int first = tree->children(host::ui::TreeControl::kRoot).front();
  EXPECT_EQ(tree->selected(), first);
  EXPECT_TRUE(tree->expanded(first));
  d.tree.Initialize("/elsewhere/entirely");
  EXPECT_EQ(tree->selected(), tree->children(host::ui::TreeControl::kRoot).front());
}

TEST_F(DirTreeTest, RecycleFolderAndFreshContents) {
  TreeDialog d(root());
  ASSERT_TRUE(d.tree.SubclassItem(kTree, d));
  d.tree.Initialize("");
  auto* tree = d.get<host::ui::TreeControl>(kTree);
  const int driveItem = tree->children(host::ui::TreeControl::kRoot).front();
  int recycle = -1, a = -1;
  for (int child : tree->children(driveItem)) {
    if (tree->itemText(child) == "RECYCLED") recycle = child;
    if (tree->itemText(child) == "a") a = child;
  }
  ASSERT_GE(recycle, 0);
  EXPECT_EQ(d.tree.Image(recycle), qv::kRecycleImage);
  EXPECT_TRUE(tree->expand(recycle));
  ASSERT_EQ(tree->children(recycle).size(), 1u);
  // A folder made meanwhile shows after collapsing and opening again.
  ASSERT_GE(a, 0);
  EXPECT_TRUE(tree->expand(a));
  std::filesystem::create_directories(drive() / "a/new");
  d.tree.OnCollapse(a);
  EXPECT_TRUE(tree->expand(a));
  std::vector<std::string> names;
  for (int child : tree->children(a))
    names.push_back(tree->itemText(child));
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "new"}));
}

// A person at the terminal closes a folder and opens it again to see one made meanwhile; the
// listing names the drive, folder and recycle bin images.
TEST_F(DirTreeTest, AtTheTerminalClosingAndOpeningShowsANewFolder) {
  TreeDialog d(root());
  ASSERT_TRUE(d.tree.SubclassItem(kTree, d));
  d.tree.Initialize(root() + "a");
  d.addButton(130, "Make");
  d.on(130, host::ui::Notify::Clicked,
       [this] { std::filesystem::create_directories(drive() / "a/new"); });
  d.addButton(host::ui::IDCANCEL, "Cancel");
  // "a" is selected, closed; opened, then a folder is made in it, then closed and opened.
  std::istringstream in(
      "focus 1500\nkey Right\nclick 130\nfocus 1500\nkey Left\nkey Right\nlist\ncancel\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(in, out);
  host::ui::setPresenter(&person);
  d.doModal();
  host::ui::setPresenter(nullptr);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("1500 closed [폴더] a"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1500 opened [폴더] a"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[폴더] new"), std::string::npos) << shown;
  EXPECT_NE(shown.find("0: - [드라이브] "), std::string::npos) << shown;
  EXPECT_NE(shown.find("[휴지통] RECYCLED"), std::string::npos) << shown;
}

}  // namespace
