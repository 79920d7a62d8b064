// "wall.dfs" must keep every wall type it is given: lines as the tool writes them, read back
// with their defaults, records after a blank line or longer than the old buffer kept, a delete
// saved without recomputing totals, and a failed save leaving the old file whole.
#include <algorithm>
#include <filesystem>
#include <string>

#include "host/os/codepage.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/module_state.h"

namespace legacytest {
namespace {

using qv::legacy::WallTypeRecord;

constexpr const char* kShipped =
    "EX200,100,0,200,1,0,20, ,0,1,1,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,\n"
    "W150,75,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,\n"
    "CAV250,125,1,250,1,0,10, ,0,1,1,90,ansi31,10,1,1,50, ,0,1,1,90,ansi31,10,1,1,10, ,0,1,0,\n";

class WallTypeFile : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    qv::resetModuleStates();
  }
  std::string file() const { return install.readFile("wall.dfs"); }
  int load() {
    qv::legacy::wallTypeList() = {};
    return qv::legacy::LoadWallTypes("wall.dfs");
  }
  const qv::legacy::WallTypeList& list() { return qv::legacy::wallTypeList(); }
};

WallTypeRecord newRecord(const std::string& name) {
  WallTypeRecord r;
  r.name = name;
  r.pathOffset = r.ctm = r.totalThickness = "0";
  r.lineOn.fill("0");
  r.lineOn[0].clear();
  r.lineLayer[1] = "0";
  return r;
}

TEST_F(WallTypeFile, NewAndExampleRecordsAreWrittenAsTheToolWritesThem) {
  EXPECT_EQ(qv::legacy::FormatWallTypeLine(newRecord("W1")),
            "W1,0,0,0,0,0, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n");
  WallTypeRecord ex = newRecord("EX200");
  ex.pathOffset = "100";
  ex.totalThickness = "200";
  const char* on[] = {"", "1", "1", "1", "1", "0", "0"};
  const char* layer[] = {"", "0", "1", "1", "0", "", ""};
  for (int k = 1; k <= 6; ++k) {
    ex.lineOn[k] = on[k];
    ex.lineLayer[k] = layer[k];
  }
  ex.gapThickness = {"", "20", "160", "20", "0", "0"};
  ex.hatchPattern[2] = "ansi31";
  ex.hatchScale[2] = "10";
  EXPECT_EQ(qv::legacy::FormatWallTypeLine(ex),
            "EX200,100,0,200,1,0,20, , ,1,1,160,ansi31,10,1,1,20, , ,1,0,0, , ,0, ,0, , ,0, ,\n");
  // Read back, a blank scale is "0" and a blank layer of line 6 stays empty.
  const WallTypeRecord back = qv::legacy::parseWallTypeLine(qv::legacy::FormatWallTypeLine(ex));
  EXPECT_EQ(back.hatchScale[1], "0");
  EXPECT_EQ(back.hatchScale[2], "10");
  EXPECT_EQ(back.lineLayer[6], "");
  EXPECT_EQ(back.lineOn[6], "0");
  EXPECT_EQ(back.hatchPattern[1], "");
}

TEST_F(WallTypeFile, TheShippedTypesComeBackUnchanged) {
  ASSERT_EQ(file(), kShipped);
  ASSERT_EQ(load(), 1);
  ASSERT_EQ(list().lastIndex, 2);
  EXPECT_EQ(list().records[2]->name, "CAV250");
  EXPECT_EQ(list().records[2]->index, 2);
  EXPECT_EQ(qv::legacy::wallTypeListState().lastPage, 0);
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditModify;
  qv::legacy::wfdSettings().currentWallType = list().records[0];
  EXPECT_TRUE(qv::legacy::SaveWallTypes());
  EXPECT_EQ(file(), kShipped);
}

TEST_F(WallTypeFile, EveryLineIsOneRecordWhateverItsLengthOrTheBlankLinesBetween) {
  const std::string longName(270, 'L');
  install.writeFile("wall.dfs",
                    "A,0,0,0,0,0, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n"
                    "\r\n\n" +
                        longName +
                        ",0,0,0,0,0, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,"
                        "\nB,50,1,100,1,0,100");
  ASSERT_EQ(load(), 1);
  ASSERT_EQ(list().lastIndex, 2);
  EXPECT_EQ(list().records[1]->name, longName);
  EXPECT_EQ(list().records[1]->lineLayer[6], "");
  // A last line without a line end loses nothing; the fields it lacks take their defaults.
  EXPECT_EQ(list().records[2]->gapThickness[1], "100");
  EXPECT_EQ(list().records[2]->hatchScale[1], "0");
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditModify;
  qv::legacy::wfdSettings().currentWallType = list().records[2];
  ASSERT_TRUE(qv::legacy::SaveWallTypes());
  const std::string saved = file();
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
  EXPECT_NE(saved.find(longName), std::string::npos);
}

TEST_F(WallTypeFile, ANumberThatDoesNotReadRefusesTheFileNamingLineAndField) {
  const std::string good = "A,0,0,0,0,0, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n";
  struct Case {
    const char* line;
    const char* said;
  } cases[] = {
      {"B,50,1,100,1,0,nan, , ,0,\n",
       "7번째 값 \"nan\"은(는) 0에서 100000 사이의 정수여야 합니다."},
      {"B,50,1,100,1,0,-1, , ,0,\n", "7번째 값 \"-1\""},
      {"B,50,1,100,1,0,99999999999, , ,0,\n", "7번째 값 \"99999999999\""},
      {"B,5x,1,100,\n", "2번째 값 \"5x\"은(는) -100000에서 100000 사이의 정수여야 합니다."},
      {"B,50,7,100,\n", "3번째 값 \"7\"은(는) 0에서 3 사이의 정수여야 합니다."},
      {"B,50,1,100,1,0,100,ansi31,inf,\n", "9번째 값 \"inf\"은(는) 0에서 100000 사이의 수여야"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    install.writeFile("wall.dfs", good + "\r\n" + c.line);
    host.presenter().answerMessageBox(
        1, (install.root() / "wall.dfs").string() + ": 3번째 줄의 " + c.said);
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(list().records.empty());
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(file(), good + "\r\n" + c.line);  // left as it was
  }
}

// The point method of the single module ended after its banner on a wall.dfs that does not
// read, naming neither file nor line; a row of 5 values drew a wall without thickness and a
// row of 10,000 commas drew nothing, both unsaid.
TEST_F(WallTypeFile, TheWallToolNamesTheFileAndLineOfAWallTypeItCannotDraw) {
  const std::string first =
      "EX200,100,0,200,1,0,20, ,0,1,1,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,\n";
  const std::string path = (install.root() / "wall.dfs").string();
  struct Case {
    std::string line;
    std::string box;   // the alert refusing the file, "" when it reads
    std::string said;  // on the command line, "" for nothing
  } cases[] = {
      {"B,50,1,100,1,0,nan, , ,0,", path + ": 2번째 줄의 7번째 값 \"nan\"은(는)", ""},
      {"B,50,1,100,1,0,-1, , ,0,", path + ": 2번째 줄의 7번째 값 \"-1\"", ""},
      {"B,50,1,100,1,0,99999999999, , ,0,", path + ": 2번째 줄의 7번째 값 \"99999999999\"", ""},
      {"B,50,1,100,1,0,#@!, , ,0,", path + ": 2번째 줄의 7번째 값 \"#@!\"", ""},
      {std::string(10000, ','), path + ": 2번째 줄의 값이 10000개로 31개보다 많습니다.", ""},
      {"B,50,1,100,1", "",
       path + ": 2번째 줄의 벽체 유형 \"B\"은(는) 선 사이 두께가 모두 0이어서 두께 없는 벽이 "
              "그려집니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    install.writeFile("wall.dfs", first + c.line + "\n");
    qv::resetModuleStates();
    const std::string out =
        run((c.box.empty() ? "#dialog fwall_data\n#click cancel\n" : "#msgbox ok " + c.box + "\n") +
            "(c:wpd)\n");
    EXPECT_NE(out.find("WPD - Wall Point Draw..."), std::string::npos) << out;
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
    if (!c.said.empty()) {
      EXPECT_EQ(qvtest::Occurrences(out, c.said), 1u) << out;
    }
    EXPECT_EQ(file(), first + c.line + "\n");
  }
}

// A save for one new type wrote a UTF-8 file (with its mark) back in code page 949 with LF line
// ends, turned a stray byte in a hatch name into '?', and wrote a typed character code page 949
// lacks as '?': the file keeps its form and every line it did not change, a character it cannot
// hold is refused at the editor with the character named, and a UTF-8 file keeps it.
TEST_F(WallTypeFile, AnAddedTypeChangesNothingElseAndACharacterTheFileLacksIsRefused) {
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949("외벽", cp949));
  const std::string ex = "EX200,100,0,200,1,0,20, ,0,1,1,160,ansi31";
  const std::string rest = ",10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,";
  const std::string w150 = "W150,75,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,";
  const struct Case {
    const char* what;
    std::string file;
    const char* name;  // the new type's name
    bool refused;
    std::string added;  // the line the save adds
  } cases[] = {
      {"code page 949 with CR LF and a stray byte", ex + "\xFF" + rest + "\r\n" + w150 + "\r\n",
       "NEW", false, "NEW,0,0,0,1,1, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\r\n"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF외벽" + ex.substr(5) + rest + "\n" + w150 + "\n", "NEW",
       false, "NEW,0,0,0,1,1, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n"},
      {"UTF-8 keeps an en dash", "\xEF\xBB\xBF외벽" + ex.substr(5) + rest + "\n", "외–1", false,
       "외–1,0,0,0,1,1, , , ,0, , , , ,0, , , , ,0, , , , ,0, , , , ,0, ,\n"},
      {"code page 949 refuses it", cp949 + ex.substr(5) + rest + "\r\n", "외–1", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install.writeFile("wall.dfs", c.file);
    qv::resetModuleStates();
    const std::string edit = std::string("#dialog fwall_data\n#click home\n#click append\n") +
                             "#dialog wall_edit\n#set wn " + c.name + "\n#click chk1\n" +
                             "#click lay1_2\n#click accept\n" +
                             (c.refused ? "#msgbox ok –\n#click cancel\n" : "") + "#click cancel\n";
    const std::string out = run(edit + "(c:wfd)\n");
    EXPECT_EQ(host.presenter().pending(), 0u) << out;
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(file(), c.file + c.added);
  }
}

// An older install names the file in capitals: it is read, and a save replaces it rather than
// leaving a second file beside it that the next load might not be the one read.
TEST_F(WallTypeFile, AFileNamedInCapitalsIsReadAndSavedInPlace) {
  const std::filesystem::path upper = install.root() / "WALL.DFS";
  std::filesystem::rename(install.root() / "wall.dfs", upper);
  ASSERT_EQ(load(), 1);
  ASSERT_EQ(list().lastIndex, 2);
  qv::legacy::WallTypeList& l = qv::legacy::wallTypeList();
  l.records.pop_back();
  l.lastIndex = 1;
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditDelete;
  qv::legacy::wfdSettings().currentWallType = l.records.front();
  ASSERT_TRUE(qv::legacy::SaveWallTypes());
  EXPECT_FALSE(std::filesystem::exists(install.root() / "wall.dfs"));
  EXPECT_EQ(install.readFile("WALL.DFS"),
            std::string(kShipped).substr(0, std::string(kShipped).find("CAV250")));
}

TEST_F(WallTypeFile, AnEmptyFileIsAnEmptyListAndAMissingOneAnAlert) {
  install.writeFile("wall.dfs", "");
  ASSERT_EQ(load(), 1);
  EXPECT_TRUE(list().records.empty());
  EXPECT_EQ(list().lastIndex, -1);
  std::filesystem::remove(install.root() / "wall.dfs");
  host.presenter().answerMessageBox(1,
                                    (install.root() / "wall.dfs").string() + " File open failed.");
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(WallTypeFile, ASaveAfterADeleteWritesOneLineFewerAndRecomputesNoTotal) {
  ASSERT_EQ(load(), 1);
  qv::legacy::WallTypeList& l = qv::legacy::wallTypeList();
  l.records.front()->gapThickness[1] = "999";  // a total that a recomputation would change
  l.records.erase(l.records.begin() + 1);
  l.lastIndex = 1;
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditDelete;
  qv::legacy::wfdSettings().currentWallType = l.records.front();
  ASSERT_TRUE(qv::legacy::SaveWallTypes());
  EXPECT_EQ(file(),
            "EX200,100,0,200,1,0,999, ,0,1,1,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,\n"
            "CAV250,125,1,250,1,0,10, ,0,1,1,90,ansi31,10,1,1,50, ,0,1,1,90,ansi31,10,1,1,10, "
            ",0,1,0,\n");
}

TEST_F(WallTypeFile, ASaveThatCannotWriteLeavesTheOldFileWhole) {
  ASSERT_EQ(load(), 1);
  const std::filesystem::path path = install.root() / "wall.dfs";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  qv::legacy::wallTypeList().records.pop_back();
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditDelete;
  host.takeOutput();
  EXPECT_FALSE(qv::legacy::SaveWallTypes());
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(file(), kShipped);
  EXPECT_EQ(host.takeOutput(), "\n " + path.string() + " not open.\n<*ERROR*> " + path.string() +
                                   ": 파일을 쓸 수 없습니다: 읽기 전용 파일입니다.");
}

TEST_F(WallTypeFile, AnAppendLinksTheCurrentTypeAtTheEndAndMovesTheListThere) {
  ASSERT_EQ(load(), 1);
  auto added = std::make_shared<WallTypeRecord>(newRecord("N"));
  added->gapThickness[1] = "30";
  qv::legacy::wfdSettings().currentWallType = added;
  qv::legacy::wallTypeListState().editMode = qv::legacy::kEditAppend;
  ASSERT_TRUE(qv::legacy::SaveWallTypes());
  EXPECT_EQ(added->index, 3);
  EXPECT_EQ(added->totalThickness, "30");
  EXPECT_EQ(qv::legacy::wallTypeListState().selectedIndex, 3);
  EXPECT_EQ(qv::legacy::WallTypeAt(list(), -1), added);
  EXPECT_EQ(qv::legacy::WallTypeAt(list(), 0)->name, "EX200");
  EXPECT_EQ(qv::legacy::WallTypeAt(list(), 4), nullptr);
  EXPECT_NE(file().find("\nN,0,0,30,"), std::string::npos);
}

}  // namespace
}  // namespace legacytest
