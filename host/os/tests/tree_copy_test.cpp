// Tree and file copies: progress, pause and resume, stop without partial files, case merging.
#include "host/os/tree_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/os/atomic_file.h"
#include "testing/small_disk.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the system's temporary folder, named by process id and test
// name so that runs side by side do not meet. source_ and target_ are paths only: nothing stands
// at either until a test makes files there or a copy creates the target.
class TreeCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_copy_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Folders left by an earlier process with the same id would otherwise add names to what tree()
    // lists.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    source_ = dir_ / "Data";
    target_ = dir_ / "Install";
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a cleanup that fails does not fail the
    // test.
    fs::remove_all(dir_, ec);
  }

  // Makes the parent folders too, so a test builds a whole tree by naming its files. The stream is
  // a temporary that closes at the end of its statement, so the bytes are in the file when the
  // call returns.
  void makeFile(const fs::path& path, std::size_t size, char fill = 'x') {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, fill);
  }

  std::string contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(readWholeFile(path, bytes), ErrorStatus::eOk) << path;
    return bytes;
  }

  // Every path under folder, relative to it.
  std::vector<std::string> tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(entry.path(), folder).string());
    // The iterator gives names in no fixed order; sorting lets a test compare against a written
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_, source_, target_;
};

TEST_F(TreeCopyTest, CopiesTheWholeTreeReportingProgress) {
  makeFile(source_ / "a.dat", 1500, 'a');
  makeFile(source_ / "Lisp/b.lsp", 1500, 'b');
  makeFile(source_ / "Lisp/Deep/c.lsp", 1500, 'c');
  makeFile(source_ / ".hidden", 10);
  makeFile(source_ / "empty.txt", 0);
  fs::create_directories(source_ / "EmptyFolder");
  // 3 * 1500 + 10 + 0 = 4510; the empty folder adds nothing.
  EXPECT_EQ(treeSize(source_), 4510u);

  std::vector<CopyProgress> reports;
  CopyOptions options;
  // With blocks of 1000 bytes a file of 1500 is reported at 0, 1000 and 1500.
  options.blockBytes = 1000;
  CopyReport report = copyTree(source_, target_ / "new/levels", options, nullptr,
                               [&](const CopyProgress& p) { reports.push_back(p); });
  ASSERT_EQ(report.status, ErrorStatus::eOk);
  EXPECT_FALSE(report.stopped);
  EXPECT_EQ(report.filesCopied, 5u);
  // Comparing the two lists also shows that EmptyFolder was made, though it holds no file to copy.
  EXPECT_EQ(tree(source_), tree(target_ / "new/levels"));
  EXPECT_EQ(contents(target_ / "new/levels/Lisp/Deep/c.lsp"), std::string(1500, 'c'));

  ASSERT_FALSE(reports.empty());
  std::uint64_t last = 0;
  std::vector<std::string> finished;
  for (const auto& p : reports) {
    EXPECT_EQ(p.bytesTotal, 4510u);
    EXPECT_GE(p.bytesDone, last);
    EXPECT_LE(p.fileBytesDone, p.fileBytesTotal);
    last = p.bytesDone;
    // A file gets here once: at its last block, or for empty.txt at its start report, which is
    // already 0 of 0.
    if (p.fileBytesDone == p.fileBytesTotal) finished.push_back(p.currentFile.filename());
  }
  EXPECT_EQ(last, 4510u);
  // Name order without regard to case, folders in turn, hidden files too.
  EXPECT_EQ(finished,
            (std::vector<std::string>{".hidden", "a.dat", "empty.txt", "b.lsp", "c.lsp"}));
  // A start report per file, then one per block: 2 + 3 + 1 + 3 + 3.
  EXPECT_EQ(reports.size(), 12u);
}

// The source's "Lisp/start.lsp" must land in the existing "LISP/START.LSP", whose own spelling
// stays. That file is read-only, yet it can be replaced because the copy is written beside it and
// put in its place, not written into it.
TEST_F(TreeCopyTest, OverwritesReadOnlyTargetsAndMergesFoldersWhateverTheirCase) {
  makeFile(source_ / "Lisp/start.lsp", 5, 'n');
  makeFile(source_ / "readme.txt", 3, 'n');
  makeFile(target_ / "LISP/START.LSP", 9, 'o');
  makeFile(target_ / "keep.txt", 4, 'k');
  fs::permissions(target_ / "LISP/START.LSP", fs::perms::owner_read);
  ::chmod((source_ / "readme.txt").c_str(), 0444);  // as files copied from a CD

  CopyReport report = copyTree(source_, target_);
  ASSERT_EQ(report.status, ErrorStatus::eOk);
  EXPECT_EQ(tree(target_),
            (std::vector<std::string>{"LISP", "LISP/START.LSP", "keep.txt", "readme.txt"}));
  EXPECT_EQ(contents(target_ / "LISP/START.LSP"), "nnnnn");
  EXPECT_EQ(contents(target_ / "keep.txt"), "kkkk");
  struct stat info;
  ASSERT_EQ(::stat((target_ / "readme.txt").c_str(), &info), 0);
  // The copy takes the source's mode plus the owner's write bit: 0444 becomes 0644, so a later
  // copy or edit is not hindered.
  EXPECT_TRUE(info.st_mode & S_IWUSR);
}

// Stops from inside the progress callback, on the copying thread. The copier looks at the control
// after each block's report, so the stop at 5000 of 10000 bytes takes effect before the sixth
// block is read.
TEST_F(TreeCopyTest, StopHalfwayLeavesNoPartialFile) {
  makeFile(source_ / "1.dat", 100, '1');
  makeFile(source_ / "2.dat", 10000, '2');
  makeFile(source_ / "3.dat", 100, '3');
  makeFile(target_ / "2.dat", 7, 'o');  // an older copy survives a stopped one

  CopyControl control;
  CopyOptions options;
  options.blockBytes = 1000;
  CopyReport report = copyTree(source_, target_, options, &control, [&](const CopyProgress& p) {
    if (p.currentFile.filename() == "2.dat" && p.fileBytesDone >= 5000) control.stop();
  });
  EXPECT_TRUE(report.stopped);
  // A stop is no failure: only the stopped flag tells it from a finished copy.
  EXPECT_EQ(report.status, ErrorStatus::eOk);
  EXPECT_EQ(report.filesCopied, 1u);
  // Hidden names are listed too, so a temporary file left beside 2.dat would show here; 3.dat was
  // never begun.
  EXPECT_EQ(tree(target_), (std::vector<std::string>{"1.dat", "2.dat"}));
  EXPECT_EQ(contents(target_ / "2.dat"), "ooooooo");
}

TEST_F(TreeCopyTest, PausedCopyWaitsUntilResumed) {
  makeFile(source_ / "a.dat", 3000, 'a');
  makeFile(source_ / "b.dat", 3000, 'b');

  CopyControl control;
  CopyOptions options;
  options.blockBytes = 1000;
  std::atomic<bool> resumed{false};
  std::atomic<int> reportsWhilePaused{0};
  std::thread resumer;
  CopyReport report = copyTree(source_, target_, options, &control, [&](const CopyProgress& p) {
    // The copier waits between reports while paused, so no report may begin with the pause still
    // on.
    if (control.isPaused()) ++reportsWhilePaused;
    // 3000 bytes are reported twice, at the last block of a.dat and at the start of b.dat. The
    // joinable() test lets only the first one pause; the second goes to the branch below, which
    // checks that the resume came first.
    if (p.bytesDone == 3000 && !resumer.joinable()) {
      control.pause();
      resumer = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set before resume(), so the copier cannot wake and report while the flag still reads
        // false.
        resumed = true;
        control.resume();
      });
    } else {
      EXPECT_TRUE(p.bytesDone < 3000 || resumed) << p.bytesDone;
    }
  });
  // The copy can return while the thread is still leaving resume(), and destroying a thread that
  // was not joined ends the program.
  resumer.join();
  EXPECT_TRUE(resumed);
  EXPECT_EQ(reportsWhilePaused, 0);
  ASSERT_EQ(report.status, ErrorStatus::eOk);
  EXPECT_FALSE(report.stopped);
  EXPECT_EQ(contents(target_ / "b.dat"), std::string(3000, 'b'));
}

// The copier is waiting in a pause that nobody resumes; stop() from another thread has to wake it,
// or copyTree would never return.
TEST_F(TreeCopyTest, StopEndsAPause) {
  makeFile(source_ / "a.dat", 3000);
  CopyControl control;
  CopyOptions options;
  options.blockBytes = 1000;
  std::thread stopper;
  CopyReport report = copyTree(source_, target_, options, &control, [&](const CopyProgress& p) {
    // One file of 3000 bytes passes 1000 once, so the thread is started once. Assigning over a
    // thread still joinable would end the program.
    if (p.fileBytesDone == 1000) {
      control.pause();
      stopper = std::thread([&] { control.stop(); });
    }
  });
  stopper.join();
  EXPECT_TRUE(report.stopped);
  // The target folder itself was created before the first file; the temporary file is gone from
  // it.
  EXPECT_TRUE(fs::is_empty(target_));
}

TEST_F(TreeCopyTest, FailuresAndRefusals) {
  EXPECT_EQ(copyTree(dir_ / "missing", target_).status, ErrorStatus::eFileNotFound);
  makeFile(source_ / "a.dat", 10);
  // A target inside the source is refused before any folder is made, which the check on "Inside"
  // below confirms. The source copied onto itself counts as inside too.
  EXPECT_EQ(copyTree(source_, source_ / "Inside").status, ErrorStatus::eInvalidInput);
  EXPECT_EQ(copyTree(source_, source_).status, ErrorStatus::eInvalidInput);
  EXPECT_FALSE(fs::exists(source_ / "Inside"));

  // A target file standing where a folder must go: that folder fails, the rest is copied.
  makeFile(source_ / "Sub/b.dat", 10);
  // makeFile makes "Sub" a plain file here, where the source has a folder of that name. The report
  // then lists the folder alone, not the b.dat in it.
  makeFile(target_ / "Sub", 1);
  CopyReport report = copyTree(source_, target_);
  EXPECT_EQ(report.status, ErrorStatus::eFileAccessErr);
  EXPECT_EQ(report.failed, std::vector<fs::path>{source_ / "Sub"});
  EXPECT_EQ(contents(target_ / "a.dat"), std::string(10, 'x'));
}

// A copy that fails on its target's disk says, for each file, where it was to go and why, so
// that the program copying can name the file and the reason.
TEST_F(TreeCopyTest, EachFailureSaysWhereTheFileWasToGoAndWhy) {
  makeFile(source_ / "a.dat", 64 * 1024);
  makeFile(source_ / "Sub/b.dat", 10);
  // The older copy of one byte shows afterwards whether the failed write touched the target.
  makeFile(target_ / "a.dat", 1, 'o');
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    // The checks return a number instead of using the test macros: 0 is success, 1 to 5 tell which
    // check failed, and -1 means that no such disk could be mounted.
    const int rc = qv::testing::onFaultyDisk(target_, fault, [&] {
      const CopyReport report = copyTree(source_, target_);
      if (report.status != ErrorStatus::eFileAccessErr) return 1;
      if (report.failures.size() != report.failed.size()) return 2;
      bool named = false;
      for (const CopyFailure& f : report.failures) {
        // Every failure must carry the reason of the fault in force, while it is enough that one
        // of them names a.dat's target.
        if (f.why != (full ? WriteFailure::kDiskFull : WriteFailure::kReadOnly)) return 3;
        named = named || f.target == target_ / "a.dat";
      }
      if (!named) return 4;
      // The file that failed is as it was.
      std::string bytes;
      return readWholeFile(target_ / "a.dat", bytes) == ErrorStatus::eOk && bytes == "o" ? 0 : 5;
    });
    if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(rc, 0);
  }
}

// Sets up four refusals: two links in the source, a folder link in the target where Lisp goes, and
// a file link where plain.txt goes. Lisp fails as a whole, so its two files are not listed.
TEST_F(TreeCopyTest, NoLinkIsFollowedOnEitherSide) {
  const fs::path outside = dir_ / "Outside";
  makeFile(outside / "secret.txt", 4, 's');
  makeFile(outside / "x.dcl", 3, 'o');
  makeFile(source_ / "plain.txt", 5, 'p');
  makeFile(source_ / "Lisp/x.dcl", 6, 'n');
  makeFile(source_ / "Lisp/y.dcl", 6, 'y');
  fs::create_symlink(outside, source_ / "Linked");
  fs::create_symlink(outside / "secret.txt", source_ / "secret.txt");
  fs::create_directories(target_);
  fs::create_symlink(outside, target_ / "LISP");                 // a folder link where Lisp goes
  fs::create_symlink(outside / "x.dcl", target_ / "plain.txt");  // a file link

  CopyReport report = copyTree(source_, target_);
  EXPECT_EQ(report.status, ErrorStatus::eFileAccessErr);
  std::vector<fs::path> failed = report.failed;
  std::sort(failed.begin(), failed.end());
  EXPECT_EQ(failed, (std::vector<fs::path>{source_ / "Linked", source_ / "Lisp",
                                           source_ / "plain.txt", source_ / "secret.txt"}));
  // A link is no write failure: its reason is the general one, its target where it would go.
  ASSERT_EQ(report.failures.size(), report.failed.size());
  for (std::size_t i = 0; i < report.failed.size(); ++i) {
    // copyTree resolves the target folder before copying, so the expected folder is the canonical
    // one, which differs from target_ when the temporary folder is reached through a link.
    EXPECT_EQ(report.failures[i].target.parent_path(), fs::canonical(target_));
    EXPECT_EQ(report.failures[i].why, WriteFailure::kOther);
  }
  // Nothing went through the links, and the links are still there.
  EXPECT_EQ(tree(outside), (std::vector<std::string>{"secret.txt", "x.dcl"}));
  // Still its own three bytes: neither Lisp/x.dcl, through the folder link, nor plain.txt, through
  // the file link, was written over it.
  EXPECT_EQ(contents(outside / "x.dcl"), "ooo");
  EXPECT_TRUE(fs::is_symlink(target_ / "LISP"));
  EXPECT_TRUE(fs::is_symlink(target_ / "plain.txt"));
}

// In "LISP" the byte order would put "X.dcl" before "x.dcl", so the file check tells the rule of
// the same spelling apart from the rule of the first name.
TEST_F(TreeCopyTest, AnExistingNameOfTheSameSpellingWinsOverOtherCases) {
  makeFile(source_ / "Lisp/x.dcl", 3, 'n');
  makeFile(target_ / "lisp/X.DCL", 1, 'a');
  makeFile(target_ / "LISP/x.dcl", 1, 'b');
  makeFile(target_ / "LISP/X.dcl", 1, 'c');
  CopyReport report = copyTree(source_, target_);
  ASSERT_EQ(report.status, ErrorStatus::eOk);
  // No "Lisp": of "LISP" and "lisp" the first in byte order; in it the same spelling "x.dcl".
  EXPECT_EQ(contents(target_ / "LISP/x.dcl"), "nnn");
  EXPECT_EQ(contents(target_ / "LISP/X.dcl"), "c");
  EXPECT_EQ(contents(target_ / "lisp/X.DCL"), "a");
  EXPECT_FALSE(fs::exists(target_ / "Lisp"));
}

TEST_F(TreeCopyTest, SingleFileKeepsAnExistingTargetWhenAsked) {
  makeFile(source_ / "MFC42D.DLL", 20, 'n');
  makeFile(target_ / "mfc42d.dll", 5, 'o');
  CopyOptions keep;
  keep.overwrite = false;
  CopyReport report = copyFile(source_ / "MFC42D.DLL", target_ / "MFC42D.DLL", keep);
  EXPECT_EQ(report.status, ErrorStatus::eOk);
  // The target is asked for as "MFC42D.DLL" but "mfc42d.dll" stands there, and counts as the
  // existing file.
  EXPECT_EQ(report.filesKept, 1u);
  EXPECT_EQ(contents(target_ / "mfc42d.dll"), "ooooo");

  report = copyFile(source_ / "mfc42d.dll", target_ / "MFC42D.DLL");
  EXPECT_EQ(report.filesCopied, 1u);
  // The source was found under another case as well, and the copy went into the existing name
  // instead of adding a second spelling.
  EXPECT_EQ(tree(target_), std::vector<std::string>{"mfc42d.dll"});
  EXPECT_EQ(contents(target_ / "mfc42d.dll"), std::string(20, 'n'));
  EXPECT_EQ(copyFile(source_ / "none.dll", target_ / "none.dll").status,
            ErrorStatus::eFileNotFound);
}

}  // namespace
}  // namespace host::os
