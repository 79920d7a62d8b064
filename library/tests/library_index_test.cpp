// The library index: categories and sub-categories found in any case, the three groups split
// by their head lines, fixed byte columns (Korean titles whole), and the last-icon line.
#include <gtest/gtest.h>

#include "host/os/codepage.h"
#include "library/library_index.h"

namespace libtest {
namespace {

using qv::lib::LibraryGroups;
using qv::lib::parseLibraryIndex;

// Joins the file names with commas, so a whole group compares as one string, such as
// "2P-D101,2P-D102"; a group without items gives an empty string.
std::string files(const std::vector<qv::lib::LibraryItem>& items) {
  std::string out;
  for (const auto& item : items)
    out += (out.empty() ? "" : ",") + item.file;
  return out;
}

TEST(LibraryIndex, GroupsOfASubCategory) {
  // The text mixes what the parser must accept: a comment before the first category, lower-case
  // "[door]" and "{wood}" looked up in capitals, and the third group headed by either "<3>" or
  // "<3D>".
  const std::string index =
      "; comment\r\n[FORM]\r\n{FORM}\r\n<S>\r\n1     A3            A3FORM\r\n<D>\r\n<3>\r\n"
      "[door]\r\n{STEEL}\r\n<S>\r\n900   Steel         2P-D301\r\n<D>\r\n<3>\r\n"
      "{wood}\r\n<S>\r\n900   Wood 900      2P-D101\r\n800   Wood 800      2P-D102\r\n"
      "<D>\r\n900   Wood D        2P-D201.dwg\r\n<3D>\r\n1     Wood 3D       3D-D101\r\n"
      "{ELEV-ONE}\r\n<S>\r\n<D>\r\n1     Elev D        2e-d201\r\n<3D>\r\n[WIND]\r\n";
  const struct {
    const char *category, *sub, *simple, *detail, *threeD;
  } cases[] = {
      {"DOOR", "WOOD", "2P-D101,2P-D102", "2P-D201.dwg", "3D-D101"},
      {"DOOR", "STEEL", "2P-D301", "", ""},
      {"DOOR", "ELEV-ONE", "", "2e-d201", ""},  // first group line "<*>": no simple items
      {"FORM", "FORM", "A3FORM", "", ""},
      {"DOOR", "ELEV-TWO", "", "", ""},  // missing sub-category
      {"KITC", "SINK", "", "", ""},      // missing category
      {"WIND", "ALUMINIUM", "", "", ""},
  };
  for (const auto& c : cases) {
    // One parse fills all three groups, and a category or sub-category that is not found leaves
    // them empty instead of failing.
    LibraryGroups g = parseLibraryIndex(index, c.category, c.sub);
    EXPECT_EQ(files(g.simple), c.simple) << c.category << "/" << c.sub;
    EXPECT_EQ(files(g.detail), c.detail) << c.category << "/" << c.sub;
    EXPECT_EQ(files(g.threeD), c.threeD) << c.category << "/" << c.sub;
  }
}

// A sub-category whose groups end early does not swallow the next one as items.
TEST(LibraryIndex, AGroupEndsAtTheNextSubCategoryOrCategory) {
  // DESK has only its simple group, so "{SOFA}" must end it; SOFA in turn has no third group and
  // is ended by "[KITC]".
  const std::string index =
      "[FURN]\n{DESK}\n<S>\n2     Desk          DESK\n{SOFA}\n<S>\n2     Sofa          SOFA1\n"
      "<D>\n2     Sofa D        SOFA1D\n[KITC]\n";
  EXPECT_EQ(files(parseLibraryIndex(index, "FURN", "DESK").simple), "DESK");
  LibraryGroups sofa = parseLibraryIndex(index, "FURN", "SOFA");
  EXPECT_EQ(files(sofa.simple), "SOFA1");
  EXPECT_EQ(files(sofa.detail), "SOFA1D");
  EXPECT_TRUE(sofa.threeD.empty());
}

TEST(LibraryIndex, ItemColumnsAreByteColumns) {
  std::string korean;
  // Each Korean syllable takes two bytes in code page 949, so the title is 6 + 4 + 4 = 14 bytes
  // and the file starts at byte 20. In UTF-8 the same title would take 17 bytes and push the file
  // name to byte 23.
  ASSERT_TRUE(host::os::utf8ToCp949("900   목재문 900    2P-D101", korean));
  const struct {
    std::string line;
    const char *number, *title, *file;
  } cases[] = {
      {"900   Wood 900      2P-D101", "900   ", "Wood 900      ", "2P-D101"},
      {"900   Wood 900      ", "900   ", "Wood 900      ", ""},  // 20 bytes: no file name
      {"12", "12", "", ""},
      {korean, "900   ", "목재문 900    ", "2P-D101"},
  };
  for (const auto& c : cases) {
    // Number and title keep their padding blanks, and a line that ends early gives a short or
    // empty field: "12" yields just "12". The title comes back as UTF-8 even when the line was in
    // code page 949.
    qv::lib::LibraryItem item = qv::lib::libraryItemFromLine(c.line);
    EXPECT_EQ(item.number, c.number) << c.line;
    EXPECT_EQ(item.title, c.title) << c.line;
    EXPECT_EQ(item.file, c.file) << c.line;
  }
}

// The two numbers are written one after the other without separator or padding, so 10 and 1 give
// "lib101".
TEST(LibraryIndex, LastIconLineNamesTheLibraryCommand) {
  EXPECT_EQ(qv::lib::lastIconScriptLine(3, 5), "lib35");
  EXPECT_EQ(qv::lib::lastIconScriptLine(10, 1), "lib101");
  EXPECT_EQ(qv::lib::lastIconScriptLine(0, 0), "lib00");
}

}  // namespace
}  // namespace libtest
