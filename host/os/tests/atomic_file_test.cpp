// Atomic saves and whole-file reads: the old file survives a failed save, no temporary remains.
#include "host/os/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "testing/small_disk.h"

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
  // Runs save under a file size limit of `bytes`, which makes write() fail with EFBIG part way
  // whoever runs the test.
  static ErrorStatus underSizeLimit(rlim_t bytes, const std::function<ErrorStatus()>& save) {
    rlimit saved;
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = bytes;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ErrorStatus status = save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return status;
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
  ErrorStatus status =
      underSizeLimit(1024, [&] { return writeFileAtomically(target, std::string(4096, 'x')); });
  EXPECT_EQ(status, ErrorStatus::eFileAccessErr);
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
}

// A file made piece by piece: the pieces in order; the producer's refusal, or a write failing
// half-way (which stops the producer), keeps the old file.
TEST_F(AtomicFileTest, PiecesMakeTheFileAndAFailureOnTheWayKeepsTheOldOne) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "old contents");
  auto pieces = [](int count, ErrorStatus result, int* given = nullptr) {
    return [=](const ByteSink& sink) {
      for (int i = 0; i < count; ++i) {
        if (!sink(std::string(1000, char('a' + i)))) return ErrorStatus::eOk;
        if (given) ++*given;
      }
      return result;
    };
  };
  EXPECT_EQ(writeFileAtomicallyFrom(target, pieces(3, ErrorStatus::eInvalidInput)),
            ErrorStatus::eInvalidInput);
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});

  int given = 0;
  ErrorStatus status = underSizeLimit(
      2500, [&] { return writeFileAtomicallyFrom(target, pieces(10, ErrorStatus::eOk, &given)); });
  EXPECT_EQ(status, ErrorStatus::eFileAccessErr);
  EXPECT_EQ(given, 2) << "the producer stops at the failed write";
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});

  ASSERT_EQ(writeFileAtomicallyFrom(target, pieces(3, ErrorStatus::eOk)), ErrorStatus::eOk);
  EXPECT_EQ(contents(target),
            std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c'));
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
}

// A large file is flushed on the way (past 16 MB): the same bytes, and a write failing after
// the flushing began still keeps the old file.
TEST_F(AtomicFileTest, ALargeFileFlushedOnTheWayHoldsEveryPiece) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "old contents");
  constexpr int kPieces = 40;
  constexpr std::size_t kPiece = std::size_t(1) << 20;
  auto pieces = [](const ByteSink& sink) {
    for (int i = 0; i < kPieces; ++i)
      if (!sink(std::string(kPiece, char('A' + i % 26)))) return ErrorStatus::eOk;
    return ErrorStatus::eOk;
  };
  ErrorStatus status =
      underSizeLimit(20 * kPiece + 5, [&] { return writeFileAtomicallyFrom(target, pieces); });
  EXPECT_EQ(status, ErrorStatus::eFileAccessErr);
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});

  ASSERT_EQ(writeFileAtomicallyFrom(target, pieces), ErrorStatus::eOk);
  const std::string written = contents(target);
  ASSERT_EQ(written.size(), kPieces * kPiece);
  for (int i = 0; i < kPieces; ++i)
    ASSERT_EQ(written.find_first_not_of(char('A' + i % 26), i * kPiece),
              i + 1 < kPieces ? (i + 1) * kPiece : std::string::npos)
        << "piece " << i;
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
  // Neither waits for a writer nor reads for ever.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.dat").c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(dir_ / "fifo.dat", out), ErrorStatus::eFileAccessErr);
  EXPECT_EQ(readWholeFile("/dev/zero", out), ErrorStatus::eFileAccessErr);
  EXPECT_TRUE(out.empty());
  fs::create_symlink(dir_ / "fifo.dat", dir_ / "link.dat");
  EXPECT_EQ(readWholeFile(dir_ / "link.dat", out), ErrorStatus::eFileAccessErr);
}

TEST_F(AtomicFileTest, ReadsLargeFilesWhole) {
  std::string big;
  for (int i = 0; i < 200000; ++i)
    big += std::to_string(i) + '\n';
  fs::path target = dir_ / "big.dxf";
  ASSERT_EQ(writeFileAtomically(target, big), ErrorStatus::eOk);
  EXPECT_EQ(contents(target), big);
}

// A file nobody may write is refused, even where the folder would allow the rename (and even
// to root); the file and the folder stay as they were.
TEST_F(AtomicFileTest, ReadOnlyTargetIsRefused) {
  fs::path target = dir_ / "plan.dxf";
  put(target, "old");
  ::chmod(target.c_str(), 0444);
  EXPECT_EQ(writeFileAtomically(target, "new"), ErrorStatus::eFileAccessErr);
  EXPECT_EQ(lastWriteFailure(), WriteFailure::kReadOnly);
  EXPECT_STREQ(writeFailureText(lastWriteFailure()), "the file is read-only");
  EXPECT_EQ(contents(target), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"plan.dxf"});
  ::chmod(target.c_str(), 0644);
  EXPECT_EQ(writeFileAtomically(target, "new"), ErrorStatus::eOk);
  EXPECT_EQ(lastWriteFailure(), WriteFailure::kNone);
}

// Temporaries of the same target left by processes that died go at the next save; those of
// live processes (a save in progress) and of other targets stay.
TEST_F(AtomicFileTest, StaleTemporariesOfDeadProcessesAreRemoved) {
  pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  std::string deadPid = std::to_string(dead), livePid = std::to_string(::getppid());
  std::set<std::string> kept = {".plan.dxf.tmp-" + livePid + "-0-1",
                                ".other.dxf.tmp-" + deadPid + "-0-1", ".plan.dxf.tmp-x-0-1",
                                "plan.dxf"};
  for (const std::string& name : kept)
    put(dir_ / name, "x");
  put(dir_ / (".plan.dxf.tmp-" + deadPid + "-3-77"), std::string(1000, 'x'));
  put(dir_ / (".plan.dxf.tmp-" + deadPid + "-4-78"), "x");
  ASSERT_EQ(writeFileAtomically(dir_ / "plan.dxf", "new"), ErrorStatus::eOk);
  EXPECT_EQ(entries(), kept);
}

// On a full disk the save fails saying so, the old file stays whole and no temporary is left;
// the space a dead save's temporary held is given back first.
TEST_F(AtomicFileTest, FullDiskIsSaidAndKeepsTheOldFile) {
  fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  int rc = qv::testing::onSmallDisk(disk, 64 * 1024, [&] {
    fs::path target = disk / "plan.dxf";
    put(target, "old contents");
    if (writeFileAtomically(target, std::string(200 * 1024, 'x')) != ErrorStatus::eFileAccessErr)
      return 1;
    if (lastWriteFailure() != WriteFailure::kDiskFull) return 2;
    if (std::string(writeFailureText(lastWriteFailure())) != "disk full") return 3;
    std::string now;
    if (readWholeFile(target, now) != ErrorStatus::eOk || now != "old contents") return 4;
    if (std::distance(fs::directory_iterator(disk), fs::directory_iterator()) != 1) return 5;
    // A dead save's temporary fills most of the disk; the next save still fits.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    put(disk / (".plan.dxf.tmp-" + std::to_string(dead) + "-0-1"), std::string(40 * 1024, 'x'));
    if (writeFileAtomically(target, std::string(30 * 1024, 'y')) != ErrorStatus::eOk) return 6;
    return 0;
  });
  if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace host::os
