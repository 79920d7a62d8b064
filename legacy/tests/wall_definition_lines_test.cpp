// "WALL.DFS" must read back what it saved, parse and compose its fixed columns, replace the list
// on each load, and never be confused with "wall.dfs" of the wall types.
#include <filesystem>
#include <string>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wall_definition_lines.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/module_state.h"

namespace legacytest {
namespace {

using qv::legacy::wallDfs;

constexpr const char* kLines =
    "W200      ,175,   ,  0,175,   , 25,200,   , \n"
    "W150      ,75 ,   ,   ,75 ,   ,   ,   ,   , \n";

class WallDefinitionLines : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    qv::resetModuleStates();
    install.writeFile("WALL.DFS", kLines);
    host.takeOutput();
  }
  const qv::legacy::WallTypeRow& userRow() {
    return qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType];
  }
};

TEST_F(WallDefinitionLines, ASavedListReadsBackIntoTheSameLines) {
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  ASSERT_EQ(wallDfs().lines.size(), 2u);
  EXPECT_EQ(wallDfs().lines[1], "W150      ,75 ,   ,   ,75 ,   ,   ,   ,   , ");
  wallDfs().lines.push_back("LAST");
  qv::legacy::SaveWallDfs();
  EXPECT_EQ(install.readFile("WALL.DFS"), std::string(kLines) + "LAST\n");
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  EXPECT_EQ(wallDfs().lines.size(), 3u);
  EXPECT_EQ(wallDfs().lines[2], "LAST");
}

TEST_F(WallDefinitionLines, ASecondLoadReplacesTheList) {
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  install.writeFile("WALL.DFS", "ONLY      ,1  ,   ,   ,   ,   ,   ,   ,   , ");
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  ASSERT_EQ(wallDfs().lines.size(), 1u);
  EXPECT_EQ(wallDfs().lines[0].substr(0, 4), "ONLY");
  install.writeFile("WALL.DFS", "");
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  EXPECT_TRUE(wallDfs().lines.empty());
  qv::legacy::SaveWallDfs();
  EXPECT_EQ(install.readFile("WALL.DFS"), "");
}

TEST_F(WallDefinitionLines, FieldsParseByTheirColumnsAndBlanksMeanAbsent) {
  const qv::legacy::WallTypeRow row =
      qv::legacy::dfsLineOffsets("NAME      , 50,50 ,   ,  7,123,   ,  1,  2, ");
  // Columns in table order: outer finish, face 1, inner 3, 4, 5, 6, face 2, inner finish.
  EXPECT_EQ(row, (qv::legacy::WallTypeRow{1, 50, 50, -1, -1, 123, 7, 2}));
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  wallDfs().selectedLine = 0;
  qv::legacy::ParseSelectedDfsLine();
  EXPECT_EQ(userRow(), (qv::legacy::WallTypeRow{200, 175, -1, 0, 25, -1, 175, -1}));
  qv::legacy::wfdSettings().standardWall = qv::legacy::kUserWallType;
  EXPECT_TRUE(qv::legacy::SelectedDfsHasTwoInnerLines());
  wallDfs().selectedLine = 1;
  EXPECT_FALSE(qv::legacy::SelectedDfsHasTwoInnerLines());
  qv::legacy::ClearWallTypeRow();
  EXPECT_EQ(userRow(), (qv::legacy::WallTypeRow{-1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(WallDefinitionLines, ADefinitionIsComposedIntoFortyFourColumns) {
  ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
  wallDfs().selectedLine = 1;
  wallDfs().definitionName = "NEW";
  wallDfs().definitionFields = {"100", "", " 20", "100", "", "", "125", "1234"};
  qv::legacy::StoreDfsDefinition();
  EXPECT_EQ(wallDfs().lines[1], "NEW       ,100,   , 20,100,   ,   ,125,123, ");
  EXPECT_EQ(wallDfs().lines[1].size(), 44u);
  qv::legacy::ParseSelectedDfsLine();
  EXPECT_EQ(userRow(), (qv::legacy::WallTypeRow{125, 100, -1, 20, -1, -1, 100, 123}));
  // A Korean name goes in as the file's code page 949, cut between syllables at ten bytes.
  wallDfs().definitionName = "외벽마감재료";
  qv::legacy::StoreDfsDefinition();
  EXPECT_EQ(wallDfs().lines[1].substr(0, 11), "\xBF\xDC\xBA\xAE\xB8\xB6\xB0\xA8\xC0\xE7,");
  EXPECT_EQ(wallDfs().lines[1].size(), 44u);
}

// The list edited in code page 949 or in UTF-8 (with or without its mark) reads into the same
// code page 949 lines, so that each field stands in its column; a save keeps code page 949.
TEST_F(WallDefinitionLines, EachCodingReadsIntoTheSameColumns) {
  const std::string text =
      "외벽마감재,175,   ,  0,175,   , 25,200,   , \n"
      "W150      ,75 ,   ,   ,75 ,   ,   ,   ,   , \n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    SCOPED_TRACE(bytes);
    install.writeFile("WALL.DFS", bytes);
    ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
    ASSERT_EQ(wallDfs().lines.size(), 2u);
    wallDfs().selectedLine = 0;
    qv::legacy::ParseSelectedDfsLine();
    EXPECT_EQ(userRow(), (qv::legacy::WallTypeRow{200, 175, -1, 0, 25, -1, 175, -1}));
    qv::legacy::SaveWallDfs();
    EXPECT_EQ(install.readFile("WALL.DFS"), cp949);
  }
}

TEST_F(WallDefinitionLines, LettersAreFoundInAnyText) {
  EXPECT_EQ(qv::legacy::HasNoLetters("120"), 1);
  EXPECT_EQ(qv::legacy::HasNoLetters("12a"), 0);
  EXPECT_EQ(qv::legacy::HasNoLetters(""), 1);
  EXPECT_EQ(qv::legacy::HasNoLetters("-5 0"), 1);
}

TEST_F(WallDefinitionLines, WallDfsOfTheWallTypesIsNeverReadNorWrittenForIt) {
  std::filesystem::remove(install.root() / "WALL.DFS");
  const std::string types = install.readFile("wall.dfs");
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(qv::legacy::LoadWallDfs(), 0);
  EXPECT_EQ(host.takeOutput(), "\nWALL.DFS File Open Failed.");
  wallDfs().lines = {"W1        ,  1,   ,   ,  1,   ,   ,   ,   , "};
  qv::legacy::SaveWallDfs();
  EXPECT_EQ(install.readFile("WALL.DFS"), wallDfs().lines[0] + "\n");
  EXPECT_EQ(install.readFile("wall.dfs"), types);
}

TEST_F(WallDefinitionLines, WithoutAnInstallFolderBothRoutinesSayTheyFailed) {
  qvtest::TempInstall bare(false);
  wallDfs().lines = {"X"};
  EXPECT_EQ(qv::legacy::LoadWallDfs(), 0);
  qv::legacy::SaveWallDfs();
  EXPECT_EQ(host.takeOutput(), "\nWALL.DFS File Open Failed.\nWALL.DFS File Save Failed.");
  EXPECT_EQ(wallDfs().lines.size(), 1u);
}

}  // namespace
}  // namespace legacytest
