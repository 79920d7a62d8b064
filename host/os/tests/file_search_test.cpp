// Finding a file by name: a bare name along the folders in order (the first holding it wins,
// letters in any case), a name with a folder part taken as it is, folders that are no files.
#include "host/os/file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace host::os {
namespace {

namespace fs = std::filesystem;

TEST(FileSearch, FolderListsSplitAtSemicolons) {
  const struct {
    const char* list;
    std::vector<fs::path> folders;
  } cases[] = {
      {"", {}},
      {"/a", {"/a"}},
      {"/a;;/b c;", {"/a", "/b c"}},
      {"C:\\Q\\R14;\\Q\\Lisp", {"C:/Q/R14", "/Q/Lisp"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(splitFolderList(c.list), c.folders) << c.list;
}

// The start program puts the product's folders before the host record's path, which holds
// them too: each folder stays once, at its first place, however it is written.
TEST(FileSearch, RepeatedFoldersKeepTheirFirstPlace) {
  const struct {
    const char* list;
    const char* kept;
  } cases[] = {
      {"", ""},
      {"/q;/q/2000;/q/Lisp;/q;/q/2000;/q/R14;/q/Lisp;/q/Support",
       "/q;/q/2000;/q/Lisp;/q/R14;/q/Support"},
      {"/q/Lisp;/Q/LISP/;/q/./Lisp;\\q\\lisp;/q/sub/../Lisp", "/q/Lisp"},
      {"/a;;/b c;/A;", "/a;/b c"},
      {"C:\\Q\\R14;c:/q/r14", "C:/Q/R14"},
      {"/q/Lisp;/q/Lisp2", "/q/Lisp;/q/Lisp2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withoutRepeatedFolders(c.list), c.kept) << c.list;
}

TEST(FileSearch, BareNamesAlongTheFoldersNamesWithAFolderAsGiven) {
  fs::path root = fs::temp_directory_path() / ("qv_file_search_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* folder : {"first", "second", "third/sub", "third/plan.dxf"})
    fs::create_directories(root / folder);
  std::ofstream(root / "second" / "ACAD.pat") << "second";
  std::ofstream(root / "third" / "acad.pat") << "third";
  std::ofstream(root / "third" / "sub" / "door.dxf") << "door";
  std::ofstream(root / "first" / "door.dxf") << "first door";
  const std::vector<fs::path> folders{root / "first", root / "missing", root / "second",
                                      root / "third"};

  EXPECT_EQ(findFileAlong("acad.pat", folders), root / "second" / "ACAD.pat");
  EXPECT_EQ(findFileAlong("Door.DXF", folders), root / "first" / "door.dxf");
  // A folder of the name is no file; the search goes on past it.
  EXPECT_EQ(findFileAlong("plan.dxf", folders), fs::path());
  EXPECT_EQ(findFileAlong("acad.lin", folders), fs::path());
  EXPECT_EQ(findFileAlong("", folders), fs::path());
  // A folder part: only there, whatever the folders.
  EXPECT_EQ(findFileAlong((root / "THIRD\\Sub\\door.dxf").string(), folders),
            root / "third" / "sub" / "door.dxf");
  EXPECT_EQ(findFileAlong((root / "second\\door.dxf").string(), folders), fs::path());
  const fs::path before = fs::current_path();
  fs::current_path(root / "third");
  EXPECT_EQ(findFileAlong("sub\\door.dxf", {root / "first"}), root / "third" / "sub" / "door.dxf");
  EXPECT_EQ(findFileAlong(".\\acad.pat", folders), root / "third" / "acad.pat");
  fs::current_path(before);
  fs::remove_all(root);
}

TEST(FileSearch, ProgramFolderHoldsTheRunningProgram) {
  fs::path folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::exists(folder / fs::read_symlink("/proc/self/exe").filename()));
}

}  // namespace
}  // namespace host::os
