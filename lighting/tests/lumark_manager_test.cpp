// LUMARKMANAGER end to end: the manager dialog scripted, then each placement mode with its
// prompts, rotations and kept settings; the dialog's scales and angle on every insert; the
// symbol's block taken from the drawing when it is there; the guard and the missing library.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "lighting/lumark.h"
#include "lighting/qlm_interface.h"
#include "lighting/symbol_info_file.h"
#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

using qvtest::Occurrences;

class LumarkManager : public LumarkTest {};

TEST_F(LumarkManager, EnterAtTheModePromptPlacesAtSinglePoints) {
  const std::string out =
      run(manager(kDL) + "LUMARKMANAGER\n\n1000,2000\n\n3000,2000\n3000,2500\n\n");
  EXPECT_EQ(out.rfind("\n>> Light Symbol Manager...", 0), 0u) << out;
  EXPECT_NE(out.find("\n<한점(1)>/두점(2)/영역(W)/배열(A): "), std::string::npos) << out;
  EXPECT_EQ(Occurrences(out, "\n삽입점: "), 3u) << out;
  const auto in = inserts();
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0].block, "DL");
  EXPECT_EQ(in[0].layer, "0");
  EXPECT_EQ(in[0].color, 256);
  EXPECT_DOUBLE_EQ(in[0].at.x, 1000);
  EXPECT_DOUBLE_EQ(in[0].at.y, 2000);
  EXPECT_DOUBLE_EQ(in[0].rotationDegrees, 0);
  EXPECT_DOUBLE_EQ(in[0].xScale, 1);
  EXPECT_NEAR(in[1].rotationDegrees, 90, 1e-9);
  // The block came from the symbol drawing.
  EXPECT_FALSE(host.db().findRecord(host::db::Database::kBlockTable, "DL").isNull());
  // What the dialog chose is kept for the next run, keys in their order.
  const std::string kept = ini();
  EXPECT_LT(kept.find("WORKPATH="), kept.find("LASTPATH="));
  EXPECT_LT(kept.find("LASTPATH="), kept.find("LAYER=0"));
  EXPECT_NE(kept.find("SELECTFILE=Libr/Light/DL.dxf"), std::string::npos) << kept;
  EXPECT_NE(kept.find("INSERT X SCALE="), std::string::npos) << kept;
}

TEST_F(LumarkManager, ABadScaleInTheSettingsFileFallsBackToOneAndIsNamed) {
  for (const char* bad : {"nan", "-1", "1e308", "0", "abc"}) {
    SCOPED_TRACE(bad);
    run("erase\nALL\n\n");
    install.writeFile("Info/LUMARK.INI", std::string("[LIGHT SYMBOL DIALOG]\r\nINSERT X SCALE=") +
                                             bad + "\r\nINSERT Y SCALE=2\r\n");
    const std::string out = run(manager(kDL) + "LUMARKMANAGER\n\n1000,2000\n\n");
    EXPECT_NE(out.find(std::string("LUMARK.INI [LIGHT SYMBOL DIALOG] INSERT X SCALE=") + bad +
                       ": 쓸 수 없는 값이어서 기본값 1을(를) 씁니다."),
              std::string::npos)
        << out;
    EXPECT_EQ(Occurrences(out, "\n<한점(1)>/두점(2)/영역(W)/배열(A): "), 1u) << out;
    const auto in = inserts();
    ASSERT_EQ(in.size(), 1u) << out;
    EXPECT_DOUBLE_EQ(in[0].xScale, 1);
    EXPECT_DOUBLE_EQ(in[0].yScale, 2);
    EXPECT_NE(ini().find("INSERT X SCALE=1.000000"), std::string::npos) << ini();
  }
}

// A colour past 32 bits came back as another colour, an angle of 1e300 turned the symbols, a
// layer name no drawing takes became "0" and a missing work folder listed nothing, all unsaid.
TEST_F(LumarkManager, ASettingNoInsertCanTakeIsNamedAndNotKept) {
  struct Case {
    std::string line;
    std::string said;
    const char* kept;  // in the file after the insert
  } cases[] = {
      {"COLOR=99999999999",
       "LUMARK.INI [LIGHT SYMBOL DIALOG] COLOR=99999999999: 쓸 수 없는 값이어서 기본값 256을(를) "
       "씁니다.",
       "COLOR=256\r\n"},
      {"COLOR=2.5", "COLOR=2.5: 쓸 수 없는 값이어서", "COLOR=256\r\n"},
      {"INSERT ANGLE=1e300",
       "LUMARK.INI [LIGHT SYMBOL DIALOG] INSERT ANGLE=1e300: 쓸 수 없는 값이어서 기본값 0을(를) "
       "씁니다.",
       "INSERT ANGLE=0.000000\r\n"},
      {"LAYER=" + std::string(3000, 'L'),
       "LUMARK.INI [LIGHT SYMBOL DIALOG] LAYER=" + std::string(60, 'L') +
           "...: 도면층 이름이 될 수 없어 0을(를) 씁니다.",
       "LAYER=0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    run("erase\nALL\n\n");
    install.writeFile("Info/LUMARK.INI",
                      "[LIGHT SYMBOL DIALOG]\r\nINSERT DIRECT=1\r\n" + c.line + "\r\n");
    const std::string out = run(manager(kDL) + "LUMARKMANAGER\n\n1000,2000\n\n");
    EXPECT_EQ(Occurrences(out, c.said), 1u) << out;
    const auto in = inserts();
    ASSERT_EQ(in.size(), 1u) << out;
    EXPECT_EQ(in[0].color, 256);
    EXPECT_DOUBLE_EQ(in[0].rotationDegrees, 0);
    EXPECT_EQ(in[0].layer, "0");
    EXPECT_NE(ini().find(c.kept), std::string::npos) << ini();
  }
  // A work folder that is not there is said, and kept for when it comes back.
  install.writeFile("Info/LUMARK.INI", "[LIGHT SYMBOL DIALOG]\r\nWORKPATH=/no/such/folder\r\n");
  const std::string out = run("#dialog 102\n#close cancel\nLUMARKMANAGER\n");
  EXPECT_EQ(Occurrences(
                out, "LUMARK.INI의 WORKPATH /no/such/folder이(가) 없어서 심볼이 하나도 없습니다."),
            1u)
      << out;
  EXPECT_NE(ini().find("WORKPATH=/no/such/folder"), std::string::npos) << ini();
}

TEST_F(LumarkManager, ALongLineOfTheSettingsFileIsLeftOutNamedAndKept) {
  const std::string longLine = "NOTE=" + std::string(2'000'000, 'x');
  install.writeFile("Info/LUMARK.INI",
                    "[LIGHT SYMBOL DIALOG]\r\n" + longLine + "\r\nINSERT Y SCALE=3\r\n");
  const std::string out = run(manager(kDL) + "LUMARKMANAGER\n\n1000,2000\n\n");
  EXPECT_EQ(Occurrences(out, "LUMARK.INI: 2번째 줄이 4096바이트보다 길어 읽지 않았습니다."), 1u)
      << out.substr(0, 2000);
  const auto in = inserts();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_DOUBLE_EQ(in[0].yScale, 3);
  EXPECT_NE(ini().find(longLine + "\r\n"), std::string::npos);
}

TEST_F(LumarkManager, TwoPointsBySpacingTurnEverySymbolOfThePassAlike) {
  // 250 apart, spacing 100, centred: 25, 125, 225; the first symbol's angle (toward a point
  // straight above it) turns the other two as well.
  const std::string out = run(manager(kDL) + "LUMARKMANAGER\n2\n0,0\n250,0\nD\n\n25,100\n\n");
  EXPECT_NE(out.find("\n<첫번째 점>/정렬(A)-중앙정렬: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n----->> 선택 거리:250.0000"), std::string::npos) << out;
  EXPECT_NE(out.find("\n간격<100>: "), std::string::npos) << out;
  EXPECT_EQ(Occurrences(out, "\n각도: "), 1u) << out;
  const auto in = inserts();
  ASSERT_EQ(in.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(in[i].at.x, 25 + 100.0 * i, 1e-9);
    EXPECT_NEAR(in[i].rotationDegrees, 90, 1e-9);
  }
}

TEST_F(LumarkManager, TwoPointSettingsAreKeptAndBadSpacingsAskedAgain) {
  std::string out = run(manager(kDL) + "LUMARKMANAGER\n2\nA\nN\n0,0\n300,0\nD\n0\n-5\n150\n\n\n");
  EXPECT_EQ(Occurrences(out, "\n<*WARNING*> Invalid input data."), 2u) << out;
  EXPECT_NE(out.find("중앙 정렬(C)/정렬 없음(N)/거리 지정(O): "), std::string::npos) << out;
  EXPECT_NE(out.find("\n<첫번째 점>/정렬(A)-정렬없음: "), std::string::npos) << out;
  auto in = inserts();
  ASSERT_EQ(in.size(), 3u);  // 0, 150, 300
  EXPECT_NEAR(in[2].at.x, 300, 1e-9);

  // Another drawing, the same module: the spacing and the alignment are the defaults there.
  freshDrawing();
  out = run(manager(kDL) + "LUMARKMANAGER\n2\n0,0\n100,0\nN\n-1\n\n\n\n");
  EXPECT_NE(out.find("정렬(A)-정렬없음: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n갯수<3>: "), std::string::npos) << out;
  EXPECT_EQ(Occurrences(out, "\n<*WARNING*> Invalid input data."), 1u) << out;
  in = inserts();
  ASSERT_EQ(in.size(), 3u);  // spacing 25 from the first point
  EXPECT_NEAR(in[1].at.x, 25, 1e-9);
}

TEST_F(LumarkManager, WindowAndArrayGrids) {
  std::string out = run(manager(kFL) + "LUMARKMANAGER\nW\n0,0\n1000,500\nD\n300\n300\n\n\n");
  EXPECT_NE(out.find("\n----->> 선택 영역 가로:1000.0000  세로:500.0000"), std::string::npos)
      << out;
  auto in = inserts();
  ASSERT_EQ(in.size(), 8u);
  EXPECT_EQ(in[0].block, "FL");
  EXPECT_NEAR(in[0].at.x, 50, 1e-9);
  EXPECT_NEAR(in[0].at.y, 100, 1e-9);
  EXPECT_NEAR(in[7].at.x, 950, 1e-9);
  EXPECT_NEAR(in[7].at.y, 400, 1e-9);

  freshDrawing();
  // The window step set the centre alignment: the array shows it as none and starts at the base.
  out = run(manager(kFL) + "LUMARKMANAGER\nA\n100,100\n3\n2\n200\n\n\n\n");
  EXPECT_NE(out.find("\n<기준점>/정렬(A)-정렬없음: "), std::string::npos) << out;
  in = inserts();
  ASSERT_EQ(in.size(), 6u);
  EXPECT_NEAR(in[0].at.x, 100, 1e-9);
  EXPECT_NEAR(in[2].at.x, 500, 1e-9);
  EXPECT_NEAR(in[3].at.y, 400, 1e-9);
}

TEST_F(LumarkManager, TheDialogsScalesAndAngleGoToEveryInsert) {
  const std::string out =
      run(manager(kDL, "#set 1012 2\n#set 1013 3\n#click 1015\n#set 1014 30\n") +
          "LUMARKMANAGER\n2\n0,0\n300,0\n\n\n\n");
  EXPECT_EQ(Occurrences(out, "\n각도: "), 0u) << out;
  const auto in = inserts();
  ASSERT_EQ(in.size(), 4u);
  for (const Insert& i : in) {
    EXPECT_DOUBLE_EQ(i.xScale, 2);
    EXPECT_DOUBLE_EQ(i.yScale, 3);
    EXPECT_NEAR(i.rotationDegrees, 30, 1e-9);
  }
}

TEST_F(LumarkManager, ASymbolThatCannotBeLoadedTurnsNothingOfTheDrawing) {
  fixtureLine("WALL", 0, 0, 1000, 0);
  install.writeFile("Libr/Light/DL.dxf", "not a drawing");
  const std::string out = run(manager(kDL) + "LUMARKMANAGER\n2\n0,0\n250,0\n\n\n\n");
  EXPECT_EQ(Occurrences(out, "\n각도: "), 0u) << out;
  EXPECT_TRUE(inserts().empty());
  const auto l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_DOUBLE_EQ(l[0].b.x, 1000);
  EXPECT_DOUBLE_EQ(l[0].b.y, 0);
}

TEST_F(LumarkManager, ABlockOfTheSymbolsNameInTheDrawingIsUsedAsItStands) {
  host::db::Database& db = host.db();
  auto record = std::make_unique<host::db::BlockTableRecord>();
  record->setName("DL");
  const host::db::ObjectId blockId =
      host::db::addRecordTo(db, db.blockTableId(), std::move(record));
  host::db::ObjectId lineId;
  ASSERT_EQ(db.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d{0, 0, 0},
                                                             host::geom::Point3d{7, 0, 0}),
                            lineId, blockId),
            host::ErrorStatus::eOk);
  run(manager(kDL) + "LUMARKMANAGER\n1\n0,0\n\n\n");
  ASSERT_EQ(inserts().size(), 1u);
  const auto* block = host::db::objectCast<host::db::BlockTableRecord>(db.peek(blockId));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entities().size(), 1u);
}

TEST_F(LumarkManager, CancelledDialogLeavesTheDrawingAndAMissingLibraryEndsSilently) {
  std::string out = run("#dialog 102\n#click 2\nLUMARKMANAGER\n");
  EXPECT_EQ(out.find("\n<한점(1)>"), std::string::npos) << out;
  EXPECT_TRUE(host.db().modelSpaceEntities().empty());
  EXPECT_EQ(ini(), "");

  std::filesystem::remove(install.root() / "Qlm.so");
  out = run("LUMARKMANAGER\n");
  EXPECT_EQ(out, "\n>> Light Symbol Manager...");
}

TEST_F(LumarkManager, RefusedWhileAnotherDrawingRunsIt) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("LUMARKMANAGER")), true);
  host.session().activateDocument(second);
  host.takeOutput();
  host.session().runCommand("lumarkmanager");
  EXPECT_EQ(host.takeOutput(), "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
}

TEST(QlmPath, OneSeparatorBeforeTheLibraryName) {
  EXPECT_EQ(qv::lumark::qlmPath("C:\\Quarvent\\"), "C:\\Quarvent\\Qlm.DLL");
  EXPECT_EQ(qv::lumark::qlmPath("C:\\Quarvent"), "C:\\Quarvent\\Qlm.DLL");
  EXPECT_EQ(qv::lumark::qlmPath("/opt/quarvent/"), "/opt/quarvent/Qlm.DLL");
  EXPECT_EQ(qv::lumark::qlmPath(""), "\\Qlm.DLL");
}

TEST(CopyBounded, CutsAtACharacterBoundary) {
  char buffer[8];
  qv::lumark::copyBounded(buffer, sizeof buffer, "abc");
  EXPECT_STREQ(buffer, "abc");
  qv::lumark::copyBounded(buffer, sizeof buffer, "가나다라");  // 12 bytes
  EXPECT_STREQ(buffer, "가나");
  qv::lumark::copyBounded(buffer, 4, "abcdef");
  EXPECT_STREQ(buffer, "abc");
}

// A typed character code page 949 lacks went into the symbol's information file as '?' ("외벽–⌀1"
// became "외벽??1"), whatever form the file had.
TEST_F(LumarkManager, EditedTextsKeepTheFilesFormAndACodePage949FileRefusesWhatItLacks) {
  const std::string wide = qv::lumark::encodeSymbolInfo({"매입등", "Downlight", "메모"}, true);
  struct Case {
    const char* name;
    std::string before;  // "" for the installed file
    bool kept;
  } cases[] = {
      {"code page 949", "", false},
      {"16-bit texts", wide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.before.empty()) install.writeFile("Libr/Light/DL.LSI", c.before);
    const std::string before = install.readFile("Libr/Light/DL.LSI");
    const std::string out =
        run(manager(kDL, "#click 1010\n#dialog 131\n#set 1004 외벽–⌀1\n#close 1\n" +
                             std::string(c.kept ? "" : "#msgbox ok\n")) +
            "LUMARKMANAGER\n\n1000,2000\n\n");
    qv::lumark::SymbolInfo info;
    qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info);
    if (c.kept) {
      EXPECT_EQ(info.korean, "외벽–⌀1");
      EXPECT_EQ(info.english, "Downlight");
      EXPECT_TRUE(install.readFile("Libr/Light/DL.LSI").starts_with("\xFF\xFE\xFF"));
    } else {
      EXPECT_EQ(install.readFile("Libr/Light/DL.LSI"), before);
      const auto& log = host.presenter().log();
      EXPECT_EQ(std::count_if(log.begin(), log.end(),
                              [](const std::string& line) {
                                return line.find(
                                           "DL.LSI: 파일을 쓸 수 없습니다: 코드 페이지 949로 "
                                           "쓸 수 없는 글자가 있습니다: – ⌀") != std::string::npos;
                              }),
                1)
          << ::testing::PrintToString(log);
    }
    EXPECT_EQ(inserts().size(), 1u) << out;
    run("erase\nALL\n\n");
  }
}

}  // namespace
}  // namespace lumarktest

namespace lumarktest {
namespace {

std::vector<std::string> fed;
void collect(const char* layer, int color, int byBlock) {
  fed.push_back(std::string(layer) + "," + std::to_string(color) + "," + std::to_string(byBlock));
}

TEST_F(LumarkManager, LayersAreFedInTableOrderWithTheirColours) {
  fed.clear();
  ASSERT_TRUE(qv::lumark::feedLayers(collect));
  EXPECT_EQ(fed, std::vector<std::string>{"0,7,0"});
  fixtureLine("LIGHT", 0, 0, 1, 0);
  fed.clear();
  ASSERT_TRUE(qv::lumark::feedLayers(collect));
  EXPECT_EQ(fed, (std::vector<std::string>{"0,7,0", "LIGHT,2,0"}));
}

}  // namespace
}  // namespace lumarktest
