// The exclusive lock on a lock file or a folder: held while the object lives, refused to a
// second taker meanwhile, kept across interrupted waits, and failures reported.
#include "host/os/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace host::os {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_file_lock_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// Whether another open file description could take the lock on `path` right now.
bool freeToLock(const fs::path& path, bool folder) {
  FileDescriptor fd(::open(path.c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY));
  if (fd.get() < 0) return false;
  return ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

TEST_F(FileLockTest, HeldWhileTheObjectLivesOnAFileOrAFolder) {
  struct Case {
    const char* name;
    bool folder;
  } cases[] = {{"store.lock", false}, {"", true}};
  for (const Case& c : cases) {
    fs::path path = c.folder ? dir_ : dir_ / c.name;
    {
      FileLock lock = c.folder ? FileLock::onFolder(path) : FileLock::onFile(path);
      ASSERT_TRUE(lock.held()) << path;
      EXPECT_EQ(lock.status(), ErrorStatus::eOk);
      EXPECT_EQ(lock.error(), 0);
      EXPECT_FALSE(freeToLock(path, c.folder)) << path;
      // A moved lock goes on holding; the emptied one releases nothing.
      FileLock moved = std::move(lock);
      EXPECT_TRUE(moved.held());
      EXPECT_FALSE(freeToLock(path, c.folder)) << path;
    }
    EXPECT_TRUE(freeToLock(path, c.folder)) << path;
  }
  EXPECT_TRUE(fs::is_regular_file(dir_ / "store.lock"));  // created when missing
}

TEST_F(FileLockTest, FailuresAreReportedNotHeld) {
  std::ofstream(dir_ / "plain.txt") << "x";
  struct Case {
    fs::path path;
    bool folder;
    ErrorStatus status;
  } cases[] = {
      {dir_ / "missing" / "store.lock", false, ErrorStatus::eFileNotFound},
      {dir_ / "missing", true, ErrorStatus::eFileNotFound},
      {dir_ / "plain.txt", true, ErrorStatus::eFileNotFound},  // not a folder
      {dir_, false, ErrorStatus::eFileAccessErr},              // a folder is no lock file
  };
  for (const Case& c : cases) {
    FileLock lock = c.folder ? FileLock::onFolder(c.path) : FileLock::onFile(c.path);
    EXPECT_FALSE(lock.held()) << c.path;
    EXPECT_EQ(lock.status(), c.status) << c.path;
    EXPECT_NE(lock.error(), 0) << c.path;
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

void onSignal(int) {}

TEST_F(FileLockTest, AWaitInterruptedBySignalsWaitsOnUntilTheLockIsFree) {
  const fs::path path = dir_ / "store.lock";
  std::optional<FileLock> first = FileLock::onFile(path);
  ASSERT_TRUE(first->held());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    first.reset();  // the inherited descriptor would keep the parent's lock alive
    struct sigaction action = {};
    action.sa_handler = onSignal;  // no SA_RESTART: the waiting flock ends with EINTR
    ::sigaction(SIGUSR1, &action, nullptr);
    ::close(ready[0]);
    (void)!::write(ready[1], "r", 1);
    FileLock second = FileLock::onFile(path);
    ::_exit(second.held() ? 0 : 1);
  }
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    ::kill(child, SIGUSR1);
  }
  first.reset();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "an interrupted wait gave up the lock";
}

}  // namespace
}  // namespace host::os
