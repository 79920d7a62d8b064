// Folders: a taken name refuses creation and rename, and a tree deletion stops at a read-only
// file with what went before it gone and the rest kept.
#include "host/os/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace host::os {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_folders_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != end(it);
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  void file(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  fs::path dir_;
};

TEST_F(FoldersTest, CreateAndRenameRefuseATakenName) {
  EXPECT_TRUE(createFolder(dir_ / "a"));
  EXPECT_FALSE(createFolder(dir_ / "a"));
  EXPECT_FALSE(createFolder(dir_ / "gone" / "b"));
  EXPECT_TRUE(createFolder(dir_ / "b"));
  EXPECT_FALSE(renameFolder(dir_ / "a", dir_ / "b"));  // an empty folder is not replaced
  EXPECT_TRUE(fs::is_directory(dir_ / "a"));
  file(dir_ / "a" / "TLE.DAT");
  EXPECT_TRUE(renameFolder(dir_ / "a", dir_ / "c"));
  EXPECT_TRUE(fs::exists(dir_ / "c" / "TLE.DAT"));
  EXPECT_FALSE(renameFolder(dir_ / "missing", dir_ / "d"));
  file(dir_ / "plain");
  EXPECT_FALSE(renameFolder(dir_ / "plain", dir_ / "e"));
}

TEST_F(FoldersTest, DeleteTreeStopsAtTheFirstReadOnlyFile) {
  file(dir_ / "t" / "a" / "x.dat");
  file(dir_ / "t" / "b" / "locked.dat");
  file(dir_ / "t" / "c" / "y.dat");
  file(dir_ / "t" / "z.dat");
  fs::permissions(dir_ / "t" / "b" / "locked.dat", fs::perms::owner_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(deleteFolderTree(dir_ / "t"));
  EXPECT_FALSE(fs::exists(dir_ / "t" / "a"));  // before it: gone
  EXPECT_TRUE(fs::exists(dir_ / "t" / "b" / "locked.dat"));
  EXPECT_TRUE(fs::exists(dir_ / "t" / "c" / "y.dat"));  // after it: kept
  EXPECT_TRUE(fs::exists(dir_ / "t" / "z.dat"));

  fs::permissions(dir_ / "t" / "b" / "locked.dat", fs::perms::owner_write, fs::perm_options::add);
  fs::create_directory_symlink(dir_ / "t" / "c", dir_ / "t" / "link");
  EXPECT_TRUE(deleteFolderTree(dir_ / "t"));
  EXPECT_FALSE(fs::exists(dir_ / "t"));
  EXPECT_FALSE(deleteFolderTree(dir_ / "t"));
}

TEST_F(FoldersTest, ALinkIsRemovedNotFollowed) {
  file(dir_ / "keep" / "k.dat");
  fs::create_directories(dir_ / "t");
  fs::create_directory_symlink(dir_ / "keep", dir_ / "t" / "to_keep");
  EXPECT_TRUE(deleteFolderTree(dir_ / "t"));
  EXPECT_TRUE(fs::exists(dir_ / "keep" / "k.dat"));
}

}  // namespace
}  // namespace host::os
