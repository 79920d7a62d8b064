// Path text helpers, case-insensitive look-up, wildcards, folder listing and temporary files.
#include "host/os/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/os/atomic_file.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own under the system's temporary folder. The process id and the
// test's name are both in the folder's name, so test programs running side by side do not see each
// other's files.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_paths_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What a broken-off run left under the same name goes first; a leftover file would upset the
    // tests that count or list entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Makes the parent folders first, since a stream does not create them. The unnamed stream closes
  // at the end of its statement, so the bytes are in the file when this returns. A file already
  // there is emptied and written again.
  void makeFile(const fs::path& relative, const std::string& bytes = "x") {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

TEST(PathText, BackslashesAndDriveLetters) {
  EXPECT_EQ(toHostPath("C:\\Quarvent\\Info\\LTLIB.dat"), "C:/Quarvent/Info/LTLIB.dat");
  EXPECT_EQ(toHostPath("/opt/q/Info/a.dat"), "/opt/q/Info/a.dat");
  // Just the letter and its colon go: the separator after them stays, and "d:a.dat", which has
  // none, becomes a plain relative name. A digit before the colon is no drive, so "1:x" is left
  // whole.
  EXPECT_EQ(withoutDriveLetter("C:\\Quarvent\\a.dat"), "\\Quarvent\\a.dat");
  EXPECT_EQ(withoutDriveLetter("d:a.dat"), "a.dat");
  EXPECT_EQ(withoutDriveLetter("/opt/a.dat"), "/opt/a.dat");
  EXPECT_EQ(withoutDriveLetter("1:x"), "1:x");
}

TEST(PathText, NamePieces) {
  struct Case {
    std::string path, name, title, extension, folder;
  };
  // The edge rows hold the rules: a root keeps its separator ("/" and "C:\"), while "C:a.dat"
  // gives "C:". A doubled separator counts as one. A name that is just a dot and letters has an
  // empty title, and a path ending in a separator has an empty name.
  const std::vector<Case> cases = {
      {"C:\\Q\\Info\\Default.lah", "Default.lah", "Default", ".lah", "C:\\Q\\Info"},
      {"/opt/q/Lisp/a.b.lsp", "a.b.lsp", "a.b", ".lsp", "/opt/q/Lisp"},
      {"평면도.dxf", "평면도.dxf", "평면도", ".dxf", ""},
      {"/a.dat", "a.dat", "a", ".dat", "/"},
      {"C:\\a.dat", "a.dat", "a", ".dat", "C:\\"},
      {"C:a.dat", "a.dat", "a", ".dat", "C:"},
      {"dir//README", "README", "README", "", "dir"},
      {"dir/.lah", ".lah", "", ".lah", "dir"},
      {"dir/sub/", "", "", "", "dir/sub"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(fileTitle(c.path), c.title) << c.path;
    EXPECT_EQ(fileExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
  }
  EXPECT_EQ(joinPath("/opt/q", "Info"), "/opt/q/Info");
  // A folder that already ends in its separator gets no second one, and an empty folder adds none,
  // as "/a" would turn a relative name into an absolute one.
  EXPECT_EQ(joinPath("C:\\Q\\", "Info"), "C:\\Q\\Info");
  EXPECT_EQ(joinPath("/", "a"), "/a");
  EXPECT_EQ(joinPath("", "a"), "a");
}

TEST(Wildcard, MatchesAsTheHostFileSearch) {
  struct Case {
    std::string pattern, name;
    bool matches;
  };
  // "*.*" takes a name without a dot, and "*." takes nothing but such names. A star may have to
  // give characters back: "**a*b" fits "xxaxxb" because the second star covers "xx", while "*a*b"
  // fails on "xxaxxbx" because an "x" is left after the last "b".
  const std::vector<Case> cases = {
      {"*.dwg", "plan.dwg", true},
      {"*.dwg", "PLAN.DWG", true},
      {"*.dwg", "plan.dwg.bak", false},
      {"*.dwg", "dwg", false},
      {"*-e*", "door-e1.dxf", true},
      {"*-e*", "DOOR-E", true},
      {"*-e*", "door-f1.dxf", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a?c", "a가c", true},  // '?' is one character, not one byte
      {"?", "", false},
      {"*", "", true},
      {"*", "anything.at.all", true},
      {"*.*", "NoDot", true},
      {"*.", "NoDot", true},
      {"*.", "a.dwg", false},
      {"*.lah", "Default.LAH", true},
      {"평면*.DXF", "평면도.dxf", true},
      {"**a*b", "xxaxxb", true},
      {"*a*b", "xxaxxbx", false},
      {"", "", true},
      {"", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST_F(PathsTest, FindsFilesWhateverTheCaseOfEachComponent) {
  makeFile("Quarvent/Info/LTLIB.dat");
  makeFile("Quarvent/LISP/start.lsp");
  makeFile("Quarvent/Info/평면도.dxf");
  const fs::path root = dir_ / "Quarvent";

  EXPECT_EQ(findCaseInsensitive(root / "Info/LTLIB.dat"), root / "Info/LTLIB.dat");
  EXPECT_EQ(findCaseInsensitive(root / "info/ltlib.DAT"), root / "Info/LTLIB.dat");
  EXPECT_EQ(findCaseInsensitive(root / "Lisp/START.LSP"), root / "LISP/start.lsp");
  // The backslash has to be taken as a separator; to the file system here it would be an ordinary
  // character of one long name.
  EXPECT_EQ(findCaseInsensitive((root / "INFO").string() + "\\평면도.DXF"),
            root / "Info/평면도.dxf");
  EXPECT_EQ(findCaseInsensitive(toHostPath(dir_.string()) + "\\quarvent\\lisp"), root / "LISP");
  // An empty path is the answer for not found, whether the last component or a folder on the way
  // is missing.
  EXPECT_TRUE(findCaseInsensitive(root / "Info/missing.dat").empty());
  EXPECT_TRUE(findCaseInsensitive(root / "Nowhere/LTLIB.dat").empty());
  EXPECT_TRUE(findCaseInsensitive("").empty());

  // A file named like a folder does not stand in for it.
  makeFile("Quarvent/lisp");
  // The file "lisp" fits the asked spelling exactly but can hold nothing, so the search goes on to
  // the folder "LISP". As the last component, in the next check, the same file is the exact match
  // and wins.
  EXPECT_EQ(findCaseInsensitive(root / "lisp/start.lsp"), root / "LISP/start.lsp");
  EXPECT_EQ(findCaseInsensitive(root / "lisp"), root / "lisp");
}

TEST_F(PathsTest, ExactCaseWinsThenFirstInByteOrder) {
  // Both names can stand in one folder because the file system tells case apart.
  makeFile("a.DAT", "upper");
  makeFile("a.dat", "lower");
  EXPECT_EQ(findCaseInsensitive(dir_ / "a.dat"), dir_ / "a.dat");
  EXPECT_EQ(findCaseInsensitive(dir_ / "a.DAT"), dir_ / "a.DAT");
  // Neither file has this spelling, so byte order decides: 'D' (0x44) comes before 'd' (0x64),
  // which puts "a.DAT" first.
  EXPECT_EQ(findCaseInsensitive(dir_ / "A.Dat"), dir_ / "a.DAT");
}

// A name copied from another system keeps its Hangul as jamo (NFD); typed here it is syllables
// (NFC). Either finds the other.
TEST_F(PathsTest, FindsANameWhateverTheFormOfItsHangul) {
  const std::string syllables = "평면도";
  // The same three syllables taken apart: three jamo for each of the first two and two for the
  // last, which has no final consonant. That makes eight code points against three, so a
  // comparison of bytes cannot match them.
  const std::string jamo = "\u1111\u1167\u11BC\u1106\u1167\u11AB\u1103\u1169";
  makeFile(jamo + "/" + jamo + ".dxf");
  makeFile("도면/" + syllables + ".DXF");
  // `found` is what the look-up without regard to case must give, `foundCaseExact` what the one
  // that varies the Hangul form alone must give. An empty path means nothing is found.
  struct Case {
    fs::path asked, found, foundCaseExact;
  } cases[] = {
      {dir_ / syllables / (syllables + ".dxf"), dir_ / jamo / (jamo + ".dxf"),
       dir_ / jamo / (jamo + ".dxf")},
      {dir_ / jamo / (syllables + ".dxf"), dir_ / jamo / (jamo + ".dxf"),
       dir_ / jamo / (jamo + ".dxf")},
      {dir_ / "\u1103\u1169\u1106\u1167\u11AB" / (jamo + ".DXF"),
       dir_ / "도면" / (syllables + ".DXF"), dir_ / "도면" / (syllables + ".DXF")},
      // Only the form of the Hangul, not the case of the letters, when that is asked.
      {dir_ / syllables / (syllables + ".DXF"), dir_ / jamo / (jamo + ".dxf"), {}},
      {dir_ / syllables / "평면.dxf", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findCaseInsensitive(c.asked), c.found) << c.asked;
    EXPECT_EQ(findInEitherHangulForm(c.asked), c.foundCaseExact) << c.asked;
  }
  // A name the folder holds in both forms is found as it is written.
  makeFile(syllables + "/" + syllables + ".dxf");
  // Folders of both forms now stand side by side, and the asked form has to win at the folder as
  // well as at the file.
  EXPECT_EQ(findCaseInsensitive(dir_ / syllables / (syllables + ".dxf")),
            dir_ / syllables / (syllables + ".dxf"));
  EXPECT_EQ(findInEitherHangulForm(dir_ / jamo / (jamo + ".dxf")), dir_ / jamo / (jamo + ".dxf"));
}

TEST_F(PathsTest, ResolveKeepsTheMissingRestAndWritesReplaceTheExistingFile) {
  makeFile("Info/Default.LAH", "old");
  // "INFO" is there as "Info" and takes its real spelling; from "new" on nothing exists, so the
  // rest stays as asked. This gives a path at which a new file can be made.
  EXPECT_EQ(resolveCaseInsensitive(dir_ / "INFO/new/x.lah"), dir_ / "Info/new/x.lah");
  EXPECT_EQ(resolveCaseInsensitive(dir_ / "info/default.lah"), dir_ / "Info/Default.LAH");

  // The name differs in separator and in case from the file on disk, yet the write has to land in
  // "Default.LAH".
  ASSERT_EQ(writeFileReplacing(dir_ / "info\\default.lah", "new"), ErrorStatus::eOk);
  std::string bytes;
  ASSERT_EQ(readWholeFile(dir_ / "Info/Default.LAH", bytes), ErrorStatus::eOk);
  EXPECT_EQ(bytes, "new");
  // One entry means that the write made no second file in another case and left no temporary file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Info"), fs::directory_iterator()), 1);
}

TEST_F(PathsTest, ListsMatchingEntriesSortedWithoutRegardToCase) {
  makeFile("b.lah", "12345");
  makeFile("A.LAH");
  makeFile("Default.lah");
  makeFile("notes.txt");
  makeFile(".hidden.lah");
  fs::create_directories(dir_ / "c.lah");
  fs::create_directories(dir_ / "Sub");

  std::vector<FolderEntry> entries;
  ASSERT_EQ(listFolder(dir_, "*.lah", entries), ErrorStatus::eOk);
  std::vector<std::string> names;
  for (const auto& e : entries)
    names.push_back(e.name);
  // In plain byte order "Default.lah" would come before "b.lah". The hidden file fits the pattern
  // too but is left out, because the pattern does not begin with a dot.
  EXPECT_EQ(names, (std::vector<std::string>{"A.LAH", "b.lah", "c.lah", "Default.lah"}));
  EXPECT_EQ(entries[1].size, 5u);
  EXPECT_FALSE(entries[1].isFolder);
  EXPECT_TRUE(entries[2].isFolder);

  ASSERT_EQ(listFolder(dir_, "*", entries, FolderListing::foldersOnly), ErrorStatus::eOk);
  // The same vector is used again: two entries show that a listing replaces what it held. The size
  // is asserted before the entries are indexed.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "c.lah");
  EXPECT_EQ(entries[1].name, "Sub");

  ASSERT_EQ(listFolder(dir_, "*.LAH", entries, FolderListing::filesOnly), ErrorStatus::eOk);
  // The folder "c.lah" fits the pattern but is no file, which leaves three of the four.
  EXPECT_EQ(entries.size(), 3u);
  ASSERT_EQ(listFolder(dir_, ".*", entries), ErrorStatus::eOk);
  // A pattern that begins with a dot brings the hidden file, without "." and "..".
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, ".hidden.lah");

  // The folder itself is found without regard to case.
  ASSERT_EQ(listFolder(dir_ / "SUB", "*", entries), ErrorStatus::eOk);
  // An empty folder is a success with an empty list, unlike a missing one. A plain file given as
  // the folder counts as missing.
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(listFolder(dir_ / "missing", "*", entries), ErrorStatus::eFileNotFound);
  EXPECT_EQ(listFolder(dir_ / "notes.txt", "*", entries), ErrorStatus::eFileNotFound);
}

TEST_F(PathsTest, TemporaryFilesAreUniqueAndReplaceInOneStep) {
  fs::path first, second;
  ASSERT_EQ(createTemporaryFile(dir_, "qv", first), ErrorStatus::eOk);
  ASSERT_EQ(createTemporaryFile(dir_, "qv", second), ErrorStatus::eOk);
  // The first file already exists on disk when the second is asked for, so its name is taken.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), dir_);
  EXPECT_TRUE(fileNameOf(first.string()).starts_with("qv"));
  EXPECT_TRUE(fs::is_regular_file(first));
  EXPECT_EQ(fs::file_size(first), 0u);

  fs::path none;
  EXPECT_EQ(createTemporaryFile(dir_ / "missing", "qv", none), ErrorStatus::eFileNotFound);
  // A failed call leaves no path that a caller could take for a file.
  EXPECT_TRUE(none.empty());

  makeFile("target.dat", "old");
  std::ofstream(first, std::ios::binary) << "new";
  // The target comes first and the file that takes its place second. The second is moved, not
  // copied, so it is gone afterwards.
  ASSERT_EQ(replaceFile(dir_ / "target.dat", first), ErrorStatus::eOk);
  std::string bytes;
  ASSERT_EQ(readWholeFile(dir_ / "target.dat", bytes), ErrorStatus::eOk);
  EXPECT_EQ(bytes, "new");
  EXPECT_FALSE(fs::exists(first));
  // A missing replacement is reported as an access error, not as a file not found.
  EXPECT_EQ(replaceFile(dir_ / "target.dat", dir_ / "missing"), ErrorStatus::eFileAccessErr);
}

}  // namespace
}  // namespace host::os
