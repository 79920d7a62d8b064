// The browser: pages of 16 with the page buttons enabled as items remain, the size group chosen
// from DIMSCALE once and kept, a list entry turning to its page, single clicks that only select,
// "exit" that inserts nothing, and the last-icon script replaying the last library command.
#include <gtest/gtest.h>

#include "host/os/codepage.h"
#include "library/block_library.h"
#include "library/tests/library_fixture.h"

namespace libtest {
namespace {

class BlockLibraryBrowser : public LibraryTest {};

TEST_F(BlockLibraryBrowser, PagesOfSixteenEnableNextOnlyWhenItemsRemain) {
  writeIndex(doorItems(16));
  runs("Lib10\n#dialog libr\n#wait pagecount \" Page: [1] of[1]\"\n#click pica\n#click exit\n");
  EXPECT_NE(failure("Lib10\n#dialog libr\n#click vmnynext\n"), "");

  writeIndex(doorItems(17));
  runs(
      "Lib10\n#dialog libr\n#wait pagecount \" Page: [1] of[2]\"\n#click vmnynext\n"
      "#wait pagecount \" Page: [2] of [2]\"\n#click pica\n#wait dfilnavn \"File: <2P-D101>\"\n"
      "#click vmnyprev\n#wait pagecount \" Page: [1] of[2]\"\n#click exit\n");
  // On the last page only one image is enabled.
  EXPECT_NE(failure("Lib10\n#dialog libr\n#click vmnynext\n#click picb\n"), "");
  EXPECT_TRUE(inserts().empty());
}

TEST_F(BlockLibraryBrowser, SizeGroupComesFromDimscaleOnceThenFromTheButtons) {
  std::vector<std::string> index = {"[DOOR]", "{WOOD}",
                                    "<S>",    itemLine(900, "Simple", "2P-D101"),
                                    "<D>",    itemLine(900, "Detail", "2P-D201"),
                                    "<3D>"};
  writeIndex(index);
  run("dimscale\n51\n");
  runs("Lib10\n#dialog libr\n#wait libr_tit [Simple Size]\n#click exit\n");
  freshDrawing();
  // The choice made once holds for the module's life, whatever DIMSCALE says later.
  run("dimscale\n50\n");
  runs(
      "Lib10\n#dialog libr\n#wait libr_tit [Simple Size]\n#click detail\n"
      "#wait libr_tit [Detail Size]\n#click exit\n"
      "Lib10\n#dialog libr\n#wait libr_tit [Detail Size]\n#click simple\n#click exit\n"
      "Lib10\n#dialog libr\n#wait libr_tit [Simple Size]\n#click exit\n");
}

TEST_F(BlockLibraryBrowser, FirstCommandWithDimscaleFiftyShowsTheDetailGroup) {
  writeIndex({"[DOOR]", "{WOOD}", "<S>", itemLine(900, "Simple", "2P-D101"), "<D>",
              itemLine(900, "Detail", "2P-D201"), "<3D>", itemLine(1, "Solid", "3D-D1")});
  run("dimscale\n50\n");
  runs(
      "Lib10\n#dialog libr\n#wait libr_tit [Detail Size]\n#wait dfilnavn \"Page Complete!\"\n"
      "#click treeD\n#wait libr_tit [3D Size]\n#click exit\n");
}

TEST_F(BlockLibraryBrowser, OnlyADetailGroupOpensOnIt) {
  writeIndex({"[DOOR]", "{WOOD}", "<S>", "<D>", itemLine(900, "Detail", "2P-D201"), "<3D>"});
  runs("Lib10\n#dialog libr\n#wait libr_tit [Detail Size]\n#click exit\n");
  EXPECT_NE(failure("Lib10\n#dialog libr\n#click simple\n"), "");
}

TEST_F(BlockLibraryBrowser, AListEntryOnAnotherPageTurnsToIt) {
  std::vector<std::string> index = doorItems(40);
  index[2 + 34] = itemLine(900, "Door 33", "2P-D202");
  writeIndex(index);
  runs(
      "Lib10\n#dialog libr\n#select list_files 33\n#wait pagecount \" Page: [3] of [3]\"\n"
      "#wait dfilnavn \"Now Reading File: <2P-D202>\"\n#click pice\n#click exit\n");
  EXPECT_TRUE(inserts().empty());
}

// More items than the original fixed arrays held.
TEST_F(BlockLibraryBrowser, AnyNumberOfItemsIsShown) {
  writeIndex(doorItems(200));
  runs(
      "Lib10\n#dialog libr\n#wait pagecount \" Page: [1] of[13]\"\n#select list_files 199\n"
      "#wait pagecount \" Page: [13] of [13]\"\n#click exit\n");
}

// The index edited in code page 949 or in UTF-8 (with or without its mark) shows the same items:
// its first category is found, and the file column is counted in code page 949 bytes.
TEST_F(BlockLibraryBrowser, TheIndexReadsTheSameInEachCoding) {
  const std::string text =
      "[DOOR]\r\n{WOOD}\r\n<S>\r\n900   목재문짝여닫이2P-D202\r\n<D>\r\n<3D>\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    install.writeFile("Libr/libr.dat", bytes);
    SCOPED_TRACE(bytes);
    runs(
        "Lib10\n#dialog libr\n#select list_files 0\n"
        "#wait dfilnavn \"Now Reading File: <2P-D202>\"\n#click exit\n");
  }
}

TEST_F(BlockLibraryBrowser, TheShippedIndexKeepsItsLinesWithinTheFormat) {
  // At most 79 bytes a line: a reader of the format's fixed lines splits a longer one.
  const std::string bytes = qvtest::readBytes(install.libr() / "libr.dat");
  for (std::size_t at = 0, number = 1; at < bytes.size(); ++number) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::size_t length = end - at;
    if (length > 0 && bytes[end - 1] == '\r') --length;
    EXPECT_LE(length, 79u) << "line " << number;
    at = end + 1;
  }
}

TEST(BlockLibrarySlides, SlideNamesFollowTheCategory) {
  // FURN1 for ordinary furniture, FURN2 for "3..." and "O2"/"O3" names.
  EXPECT_EQ(qv::lib::itemSlideName("FURN", "DESK"), "FURN1(DESK)");
  EXPECT_EQ(qv::lib::itemSlideName("FURN", "3DESK"), "FURN2(3DESK)");
  EXPECT_EQ(qv::lib::itemSlideName("FURN", "offio2"), "FURN2(offio2)");
  EXPECT_EQ(qv::lib::itemSlideName("CAR", "CAR1"), "ETC(CAR1)");
  EXPECT_EQ(qv::lib::itemSlideName("DOOR", "2P-D101"), "DOOR(2P-D101)");
}

TEST_F(BlockLibraryBrowser, ExitInsertsNothing) {
  runs("Lib30\n#dialog libr\n#click pica\n#click exit\n");
  EXPECT_TRUE(inserts().empty());
  EXPECT_EQ(host.lisp("(entlast)"), "nil");
}

// A script kept under another case is the one rewritten and run, not a second file beside it.
TEST_F(BlockLibraryBrowser, LastIconScriptKeepsTheCaseItHas) {
  std::filesystem::remove(install.info() / "ii.scr");
  install.writeFile("Info/II.SCR", "lib99\n");
  runs("LastIconAction\n#dialog libr\n#click exit\n");
  EXPECT_EQ(install.readFile("Info/II.SCR"), "lib00\n");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "ii.scr"));
}

TEST_F(BlockLibraryBrowser, LastIconReplaysTheLastLibraryCommand) {
  runs("LastIconAction\n#dialog libr\n#click exit\n");
  EXPECT_EQ(install.readFile("Info/ii.scr"), "lib00\n");
  runs("Lib35\n#dialog libr\n#click exit\n");
  std::string out = runs("QvLastIconAction\n#dialog libr\n#dblclick pica 0\n100,200\n30\n");
  EXPECT_NE(out.find(">>  Last icon action"), std::string::npos) << out;
  EXPECT_EQ(install.readFile("Info/ii.scr"), "lib35\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].block, "TABLE1");
  EXPECT_EQ(made[0].layer, "FURN");
}

TEST_F(BlockLibraryBrowser, TheSubCategoryListShowsAnotherGroup) {
  runs(
      "Lib30\n#dialog libr\n#select mode_sel 6\n#wait libr_tit [Simple Size]\n"
      "#dblclick list_files 1\n0,0\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].block, "sofa-e1");  // from the etc folder
}

}  // namespace
}  // namespace libtest
