// "WALL.DFS" must read back what it saved, parse and compose its fixed columns, replace the list
// on each load, and never be confused with "wall.dfs" of the wall types.
#include <filesystem>
#include <string>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/codepage_length.h"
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
  // A Korean name takes two columns a syllable, cut between syllables at ten columns.
  wallDfs().definitionName = "외벽마감재료";
  qv::legacy::StoreDfsDefinition();
  EXPECT_EQ(wallDfs().lines[1], "외벽마감재,100,   , 20,100,   ,   ,125,123, ");
  EXPECT_EQ(host::os::cp949Length(wallDfs().lines[1]), 44u);
  // A syllable across the forty-fourth column goes with the columns it shares.
  wallDfs().lines[1] = std::string(43, 'x') + "주방";
  wallDfs().definitionName = "NEW";
  qv::legacy::StoreDfsDefinition();
  EXPECT_EQ(wallDfs().lines[1], "NEW       ,100,   , 20,100,   ,   ,125,123, 방");
}

// A UTF-8 list was saved back in code page 949 with LF line ends, a stray byte as '?' and a
// character that code page lacks as '?': each coding reads into the same columns, and a save
// keeps the file's coding, mark, line ends and the bytes of the lines it did not change; a
// code page 949 file refuses such a character, naming it, and stays as it was.
TEST_F(WallDefinitionLines, EachCodingReadsIntoTheSameColumnsAndIsSavedInItsOwnForm) {
  const std::string lines[] = {"외벽마감재,175,   ,  0,175,   , 25,200,   , ",
                               "W150      ,75 ,   ,   ,75 ,   ,   ,   ,   , ", "ansi31"};
  const auto file = [&](const std::string& second, const char* end, bool cp949) {
    std::string text = lines[0] + end + second + end + lines[2];
    if (cp949) {
      EXPECT_TRUE(host::os::utf8ToCp949(std::string(text), text));
    }
    return text + "\xFF" + end;
  };
  const std::string stored = "내벽–1    ,75 ,   ,   ,75 ,   ,   ,   ,   , ";
  struct Case {
    const char* name;
    const char* definition;
    std::string before, after;  // "" after: refused, the file as it was
  } cases[] = {
      {"UTF-8", "내벽–1", file(lines[1], "\n", false), file(stored, "\n", false)},
      {"UTF-8 with a mark and CR LF", "내벽–1", "\xEF\xBB\xBF" + file(lines[1], "\r\n", false),
       "\xEF\xBB\xBF" + file(stored, "\r\n", false)},
      {"code page 949 with CR LF", "내벽-1", file(lines[1], "\r\n", true),
       file("내벽-1    ,75 ,   ,   ,75 ,   ,   ,   ,   , ", "\r\n", true)},
      {"code page 949, a character it lacks", "내벽–1", file(lines[1], "\r\n", true), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("WALL.DFS", c.before);
    ASSERT_EQ(qv::legacy::LoadWallDfs(), 1);
    ASSERT_EQ(wallDfs().lines.size(), 3u);
    EXPECT_NE(
        host.takeOutput().find((install.root() / "WALL.DFS").string() + ":3: 7번째 바이트 0xFF"),
        std::string::npos);
    wallDfs().selectedLine = 0;
    qv::legacy::ParseSelectedDfsLine();
    EXPECT_EQ(userRow(), (qv::legacy::WallTypeRow{200, 175, -1, 0, 25, -1, 175, -1}));
    wallDfs().selectedLine = 1;
    wallDfs().definitionName = c.definition;
    wallDfs().definitionFields = {"75", "", "", "75", "", "", "", ""};
    qv::legacy::StoreDfsDefinition();
    qv::legacy::SaveWallDfs();
    const std::string out = host.takeOutput();
    if (c.after.empty()) {
      EXPECT_EQ(install.readFile("WALL.DFS"), c.before);
      EXPECT_NE(out.find("WALL.DFS File Save Failed."), std::string::npos) << out;
      EXPECT_NE(out.find("WALL.DFS: 파일을 쓸 수 없습니다: 코드 페이지 949로 쓸 수 없는 글자가 "
                         "있습니다: –."),
                std::string::npos)
          << out;
    } else {
      EXPECT_EQ(install.readFile("WALL.DFS"), c.after) << out;
    }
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
