// Atomic saves and whole-file reads: the old file survives a failed save, no temporary remains.
#include "host/os/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace host::os {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_atomic_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename());
    return names;
  }
  static std::string contents(const fs::path& path) {
    std::string out;
    EXPECT_EQ(readWholeFile(path, out), ErrorStatus::eOk);
    return out;
  }
  static void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesWithoutLeavingTemporaries) {
  fs::path target = dir_ / "도면.dxf";
  ASSERT_EQ(writeFileAtomically(target, "first"), ErrorStatus::eOk);
  EXPECT_EQ(contents(target), "first");

  std::string binary("a\0b\r\n\xFF", 6);
  ASSERT_EQ(writeFileAtomically(target, binary), ErrorStatus::eOk);
  EXPECT_EQ(contents(target), binary);
  ASSERT_EQ(writeFileAtomically(target, ""), ErrorStatus::eOk);
  EXPECT_EQ(contents(target), "");
  EXPECT_EQ(entries(), std::set<std::string>{"도면.dxf"});
}

TEST_F(AtomicFileTest, TargetThatIsAFolderFailsAndStaysAFolder) {
  fs::path target = dir_ / "plan.dxf";
  fs::create_directory(target);
  put(target / "inside.txt", "keep");
  EXPECT_EQ(writeFileAtomically(target, "new"), ErrorStatus::eFileAccessErr);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(contents(target / "inside.txt"), "keep");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
}

TEST_F(AtomicFileTest, MissingFolderIsFileNotFound) {
  EXPECT_EQ(writeFileAtomically(dir_ / "no" / "plan.dxf", "x"), ErrorStatus::eFileNotFound);
  EXPECT_TRUE(entries().empty());
}

TEST_F(AtomicFileTest, WriteFailingHalfwayKeepsTheOldFile) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "old contents");
  // A file size limit makes write() fail with EFBIG part way, whoever runs the test.
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ErrorStatus status = writeFileAtomically(target, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(status, ErrorStatus::eFileAccessErr);
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
}

TEST_F(AtomicFileTest, UnwritableFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::path target = dir_ / "plan.dxf";
  put(target, "old");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(writeFileAtomically(target, "new"), ErrorStatus::eFileAccessErr);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(contents(target), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(writeFileAtomically(target, "new"), ErrorStatus::eOk);
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, SymbolicLinkStaysALinkToTheNewContents) {
  fs::path real = dir_ / "real.dxf";
  fs::path link = dir_ / "link.dxf";
  put(real, "old");
  fs::create_symlink(real, link);
  ASSERT_EQ(writeFileAtomically(link, "new"), ErrorStatus::eOk);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(real), "new");
  EXPECT_EQ(entries(), (std::set<std::string>{"link.dxf", "real.dxf"}));
}

TEST_F(AtomicFileTest, ReadFailures) {
  std::string out = "stale";
  EXPECT_EQ(readWholeFile(dir_ / "missing.dxf", out), ErrorStatus::eFileNotFound);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(readWholeFile(dir_, out), ErrorStatus::eFileAccessErr);
}

TEST_F(AtomicFileTest, ReadsLargeFilesWhole) {
  std::string big;
  for (int i = 0; i < 200000; ++i)
    big += std::to_string(i) + '\n';
  fs::path target = dir_ / "big.dxf";
  ASSERT_EQ(writeFileAtomically(target, big), ErrorStatus::eOk);
  EXPECT_EQ(contents(target), big);
}

}  // namespace
}  // namespace host::os
