// Files rewritten whole by several programs: two sessions adding rows to one list at once lost
// each other's rows; a save now reads the file again under the lock and keeps what others saved.
#include "host/os/shared_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/os/atomic_file.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

class SharedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_shared_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string contents(const fs::path& path) {
    std::string out;
    readWholeFile(path, out);
    return out;
  }

  fs::path dir_;
};

TEST(MergeLineChanges, ChangesAreMadeToWhatAnotherProgramSaved) {
  struct Case {
    const char* base;
    const char* mine;
    const char* theirs;
    const char* merged;
  } cases[] = {
      // Rows added by both.
      {"H\na\n", "H\na\nm\n", "H\na\nt\n", "H\na\nm\nt\n"},
      // A row taken out here, another added there.
      {"H\na\nb\n", "H\nb\n", "H\na\nb\nt\n", "H\nb\nt\n"},
      // A row changed here stays in its place.
      {"H\na\nb\n", "H\nA\nb\n", "H\na\nb\nt\n", "H\nA\nb\nt\n"},
      // The same row added by both is kept once, a row both took out is gone.
      {"H\na\n", "H\na\nx\n", "H\na\nx\n", "H\na\nx\n"},
      {"H\na\nb\n", "H\nb\n", "H\nb\n", "H\nb\n"},
      // A row this program changed that the other took out comes back changed.
      {"H\na\nb\n", "H\nA\nb\n", "H\nb\n", "H\nA\nb\n"},
      // The row an addition follows is gone: the addition goes at the end.
      {"H\na\n", "H\na\nm\n", "H\nt\n", "H\nt\nm\n"},
      // Repeated rows count; a last line without its line feed is a line.
      {"H\na\na\n", "H\na\na\na\n", "H\na\na\nt", "H\na\na\na\nt\n"},
      {"", "H\nm\n", "H\nt\n", "H\nm\nt\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mergeLineChanges(c.base, c.mine, c.theirs), c.merged)
        << c.base << "|" << c.mine << "|" << c.theirs;
}

// A save as the writers of shared lists make it: under the lock, this program's changes from
// `base` made to what the file holds now; `mine` becomes what was saved.
ErrorStatus saveMerged(const fs::path& file, std::string_view base, std::string& mine) {
  return editFileLocked(file, [&](std::string& bytes) {
    if (bytes != base) mine = mergeLineChanges(base, mine, bytes);
    bytes = mine;
    return ErrorStatus::eOk;
  });
}

TEST_F(SharedFileTest, TwoProgramsAddingRowsAtOnceKeepEveryRow) {
  const fs::path file = dir_ / "unit_tmp.dat";
  ASSERT_EQ(writeFileAtomically(file, "거실\t20\n"), ErrorStatus::eOk);
  // Each program keeps the list it read, adds a row, saves it and shows what was saved.
  auto addRows = [&](const std::string& prefix) {
    std::string read = contents(file);
    for (int i = 0; i < 40; ++i) {
      std::string mine = read + prefix + std::to_string(i) + "\t10\n";
      if (saveMerged(file, read, mine) != ErrorStatus::eOk) return 1;
      read = mine;
    }
    return 0;
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(addRows("방A"));
  EXPECT_EQ(addRows("방B"), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::set<std::string> rows;
  std::string all = contents(file);
  for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
    end = all.find('\n', start);
    rows.insert(all.substr(start, end - start));
  }
  EXPECT_EQ(rows.size(), 81u) << all;
  EXPECT_TRUE(rows.count("거실\t20") && rows.count("방A39\t10") && rows.count("방B0\t10"));
}

TEST_F(SharedFileTest, NothingIsSavedWhenTheFileCannotBeReadOrTheEditFails) {
  const fs::path file = dir_ / "wall.dat";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  std::string mine = "WALL\n";
  EXPECT_EQ(saveMerged(file, "", mine), ErrorStatus::eFileAccessErr);
  EXPECT_FALSE(fs::is_regular_file(file));

  const fs::path kept = dir_ / "kept.dat";
  ASSERT_EQ(writeFileAtomically(kept, "old\n"), ErrorStatus::eOk);
  EXPECT_EQ(editFileLocked(kept,
                           [](std::string& bytes) {
                             bytes = "half";
                             return ErrorStatus::eInvalidInput;
                           }),
            ErrorStatus::eInvalidInput);
  EXPECT_EQ(contents(kept), "old\n");
  EXPECT_EQ(saveMerged(dir_ / "missing" / "x.dat", "", mine), ErrorStatus::eFileNotFound);
}

}  // namespace
}  // namespace host::os
