// DCL files and plain slides given by bare name are found along the session's support path
// (ACADPREFIX), after the folders the host set and before the current folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/dcl_paths.h"

namespace host::ui {
namespace {

class DclSupportPath : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("dcl_support_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "a");
    std::filesystem::create_directories(root_ / "b");
    std::ofstream(root_ / "b" / "Insul.DCL") << "insul : dialog { : image { key = \"pic\"; "
                                                "width = 10; height = 5; } ok_cancel; }\n";
    std::ofstream(root_ / "b" / "bcn1.sld") << "QVSLIDE 1\nsize 10 10\nv 0 0 10 10 2\n";
  }
  void TearDown() override {
    setDclFolders({});
    std::filesystem::remove_all(root_);
  }
  void setSupportPath(const std::string& value) {
    ASSERT_EQ(session_.sysvars().set(nullptr, "ACADPREFIX", db::TypedValue(5005, value), true),
              ErrorStatus::eOk);
  }

  editor::Session session_;
  std::filesystem::path root_;
};

TEST_F(DclSupportPath, FoldersAreSplitAtSemicolons) {
  setSupportPath(";" + (root_ / "a").string() + ";;" + (root_ / "b").string() + ";");
  auto folders = supportPathFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], root_ / "a");
  EXPECT_EQ(folders[1], root_ / "b");
  setSupportPath("");
  EXPECT_TRUE(supportPathFolders().empty());
}

TEST_F(DclSupportPath, BareDialogAndSlideNamesAreFoundOnIt) {
  EXPECT_EQ(loadDialog("insul.dcl"), -1);
  setSupportPath((root_ / "a").string() + ";" + (root_ / "b").string());
  int id = loadDialog("insul.dcl");
  ASSERT_GT(id, 0);
  DclHandle d = newDialog("insul", id);
  ASSERT_NE(d, nullptr);
  // A plain slide of a folder on the path, not beside a dialog of another folder.
  std::filesystem::rename(root_ / "b" / "bcn1.sld", root_ / "a" / "BCN1.sld");
  ASSERT_EQ(startImage(d, "pic"), RTNORM);
  slideImage(0, 0, 80, 80, "bcn1");
  slideImage(0, 0, 80, 80, "bcn9");
  endImage();
  const std::vector<DclImageOp>& ops = *d->imageOps("pic");
  ASSERT_EQ(ops.size(), 2u);
  ASSERT_NE(ops[0].slide, nullptr);
  EXPECT_EQ(ops[1].slide, nullptr);
  termDialog();
  int status = 0;
  startDialog(d, status);
  unloadDialog(id);
}

}  // namespace
}  // namespace host::ui
