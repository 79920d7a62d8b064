// DDSTART through the test stand-in of the start dialog library, and c:ddstart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "host/db/block_table_record.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "main/tests/main_fixture.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

class DrawingStartTest : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    fs::copy_file(QV_DDSTART_STANDIN, install.root() / "QvDDStart.so");
    work = install.root() / "work";
    fs::create_directories(work);
    auto& commands = host.session().commands();
    commands.addCommand("QV_START_TEST", "QvProject", "QVPROJECT", 0,
                        [this] { ran += "QVPROJECT;"; });
    commands.addCommand("QV_START_TEST", "QvBorderix", "BORDERIX", 0,
                        [this] { ran += "BORDERIX;"; });
    previous = fs::current_path();
  }
  void TearDown() override { fs::current_path(previous); }

  // The dialog's steps: values set by control id, then OK with `result`.
  static std::string dialog(const std::string& sets, int result = 1) {
    return "#dialog DDSTART\n" + sets + "#set 1010 " + std::to_string(result) + "\n#close ok\n";
  }

  fs::path work, previous;
  std::string ran;
};

TEST_F(DrawingStartTest, NewDrawingGetsScaleLimitsAndFile) {
  std::string out = run(dialog("#set 1003 " + work.string() + "\n#set 1008 3\n") + "DDSTART\n");
  EXPECT_NE(out.find("[QvDDStart] name=Drawing1 scale=50 folder=" + install.root().string()),
            std::string::npos)
      << out;
  EXPECT_DOUBLE_EQ(sysReal("LTSCALE"), 50);
  EXPECT_DOUBLE_EQ(sysReal("DIMSCALE"), 50);
  host::geom::Point3d limmax = host.session().sysvars().getPoint(&doc(), "LIMMAX");
  EXPECT_DOUBLE_EQ(limmax.x, 21000);
  EXPECT_DOUBLE_EQ(limmax.y, 14850);
  EXPECT_TRUE(fs::exists(work / "Drawing1.dxf"));
  // The drawing is named after the file written.
  EXPECT_EQ(host.session().sysvars().getString(&doc(), "DWGNAME", ""), "Drawing1.dxf");
  EXPECT_EQ(fs::current_path(), work);
  EXPECT_TRUE(ran.empty());
  // The host's LIMITS and ZOOM run quietly inside it.
  EXPECT_EQ(out.find("limits"), std::string::npos) << out;
  EXPECT_EQ(host.session().sysvars().getShort(&doc(), "CMDECHO", 0), 1);
}

TEST_F(DrawingStartTest, UserScaleKeepsTheScales) {
  run("ltscale\n20\n");
  run(dialog("#set 1003 " + work.string() + "\n#set 1004 사용자 정의\n#set 1008 4\n") +
      "DDSTART\n");
  EXPECT_DOUBLE_EQ(sysReal("LTSCALE"), 20);
  EXPECT_DOUBLE_EQ(host.session().sysvars().getPoint(&doc(), "LIMMAX").x, 297 * 20);
}

TEST_F(DrawingStartTest, ScaleOfferedFromTheDrawingInformationFile) {
  struct Case {
    const char* dwi;  // nullptr: no file
    const char* offered;
  } cases[] = {
      {nullptr, "scale=50 "},
      {"[도면정보]\r\nScale=100\r\n", "scale=100 "},
      {"[도면정보]\r\nScale=\r\n", "scale= "},
      {"[도면정보]\r\nScale=0\r\n", "scale= "},
  };
  ASSERT_EQ(host.session().saveDocument(doc(), work / "plan.dwg"), host::ErrorStatus::eOk);
  for (const Case& c : cases) {
    fs::remove(work / "plan.dwi");
    if (c.dwi) {
      std::string bytes;
      ASSERT_TRUE(host::os::utf8ToCp949(c.dwi, bytes));
      std::ofstream(work / "plan.dwi", std::ios::binary) << bytes;
    }
    std::string out = run("#dialog DDSTART\n#close cancel\nDDSTART\n");
    EXPECT_NE(out.find("name=plan " + std::string(c.offered)), std::string::npos)
        << (c.dwi ? c.dwi : "no file") << out;
  }
  // An LTSCALE above 1 wins over the file.
  run("ltscale\n30\n");
  EXPECT_NE(run("#dialog DDSTART\n#close cancel\nDDSTART\n").find("scale=30 "), std::string::npos);
}

// The scale was read past a stray byte without a word: the line holding it is named once,
// and the scale of the other lines is still offered.
TEST_F(DrawingStartTest, AStrayByteInTheInformationFileIsNamedWithItsLineOnce) {
  ASSERT_EQ(host.session().saveDocument(doc(), work / "plan.dwg"), host::ErrorStatus::eOk);
  std::string title;
  ASSERT_TRUE(host::os::utf8ToCp949("Title=1층 평면도", title));
  std::ofstream(work / "plan.dwi", std::ios::binary) << "[\xB5\xB5\xB8\xE9\xC1\xA4\xBA\xB8]\r\n"
                                                     << title << "\xFF\r\nScale=100\r\n";
  const std::string out = run("#dialog DDSTART\n#close cancel\nDDSTART\n");
  EXPECT_NE(out.find("name=plan scale=100 "), std::string::npos) << out;
  const std::string named = (work / "plan.dwi").string() + ":2: ";
  const std::size_t at = out.find(named);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find("0xFF", at), std::string::npos) << out;
  EXPECT_EQ(out.find(named, at + 1), std::string::npos) << out;
}

TEST_F(DrawingStartTest, CancelChangesNothing) {
  run("#dialog DDSTART\n#close cancel\nDDSTART\n");
  EXPECT_DOUBLE_EQ(sysReal("LTSCALE"), 1);
  EXPECT_TRUE(fs::is_empty(work));
  EXPECT_TRUE(ran.empty());
}

TEST_F(DrawingStartTest, MissingLibraryIsReported) {
  fs::remove(install.root() / "QvDDStart.so");
  std::string out = run("DDSTART\n");
  EXPECT_NE(out.find("\n<*ERROR*> " + install.root().string() + "/QvDDStart.DLL 파일이 없습니다."),
            std::string::npos)
      << out;
}

TEST_F(DrawingStartTest, ExistingFileIsSavedOverOnlyWhenConfirmed) {
  std::ofstream(work / "old.dxf") << "keep";
  std::string sets = "#set 1001 old\n#set 1003 " + work.string() + "\n";
  std::string out = run(dialog(sets) + "#msgbox no 화일이 이미 존재합니다.\nDDSTART\n");
  EXPECT_NE(out.find("<*WARNING*> 작업 화일 생성 취소됨. SaveAs를 이용하기 바람."),
            std::string::npos)
      << out;
  EXPECT_EQ(readBytes(work / "old.dxf"), "keep");

  run(dialog(sets) + "#msgbox yes\nDDSTART\n");
  EXPECT_NE(readBytes(work / "old.dxf"), "keep");

  fs::remove(work / "old.dxf");
  std::ofstream(work / "old.dxf") << "keep";
  run(dialog(sets + "#click 1002\n") + "DDSTART\n");  // overwrite without asking
  EXPECT_NE(readBytes(work / "old.dxf"), "keep");
  EXPECT_FALSE(host.presenter().failed());
}

// A finished drawing of the name given had been replaced by the empty new one with nothing kept,
// and then kept as a ".bak" that the new drawing's first save wrote over. Replacing keeps both
// the drawing and its information file under a name no save reuses (a second DDSTART over the
// name takes the next one), whether the overwrite flag or the question let it, and says so in
// one line.
TEST_F(DrawingStartTest, ADrawingReplacedIsKeptWithItsInformationFileUnderANameNoSaveReuses) {
  const std::string dwi = "[도면정보]\r\nTitle=1층 평면도\r\n";
  std::ofstream(work / "hall.replaced.dxf") << "kept before";
  const struct Case {
    const char* way;
    const char* name;
    std::string answers;
    const char* kept;
  } cases[] = {
      {"overwrite flag", "plan",
       dialog("#set 1001 plan\n#set 1003 " + work.string() + "\n#click 1002\n"), "plan.replaced"},
      {"asked, a kept file there already", "hall",
       dialog("#set 1001 hall\n#set 1003 " + work.string() + "\n") +
           "#msgbox yes 화일이 이미 존재합니다.\n",
       "hall.replaced-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const std::string name = c.name;
    std::ofstream(work / (name + ".dxf")) << "the finished plan";
    std::ofstream(work / (name + ".dwi"), std::ios::binary) << dwi;
    // The new drawing changed and saved: its save keeps its own ".bak", not the plan's name.
    const std::string out = run(c.answers + "DDSTART\nline\n0,0\n100,0\n\nqsave\n");
    const fs::path kept = work / (std::string(c.kept) + ".dxf");
    const fs::path keptInfo = work / (std::string(c.kept) + ".dwi");
    EXPECT_EQ(readBytes(kept), "the finished plan");
    EXPECT_EQ(readBytes(keptInfo), dwi);
    EXPECT_FALSE(fs::exists(work / (name + ".dwi")));
    EXPECT_NE(readBytes(work / (name + ".dxf")).find("LINE"), std::string::npos);
    EXPECT_NE(out.find("\n새 도면을 " + (work / (name + ".dxf")).string() + "에 저장했습니다. " +
                       "있던 도면은 " + kept.string() + ", 도면정보는 " + keptInfo.string() +
                       "(으)로 보관했습니다."),
              std::string::npos)
        << out;
  }
  EXPECT_EQ(readBytes(work / "hall.replaced.dxf"), "kept before");
  // A name that is not there yet replaces nothing and keeps nothing, and says what was written.
  const std::string out =
      run(dialog("#set 1001 fresh\n#set 1003 " + work.string() + "\n") + "DDSTART\n");
  EXPECT_TRUE(fs::exists(work / "fresh.dxf"));
  EXPECT_FALSE(fs::exists(work / "fresh.replaced.dxf"));
  EXPECT_EQ(out.find("보관했습니다"), std::string::npos) << out;
  EXPECT_NE(out.find("\n새 도면을 " + (work / "fresh.dxf").string() + "에 저장했습니다."),
            std::string::npos)
      << out;
  EXPECT_FALSE(host.presenter().failed());
}

// The information file that could not be kept under its kept name was a warning without a
// reason, and the run went on as if all was kept: it is the write failure it is, named with the
// reason, and the run ends with it; the drawing is kept and the information file stays whole.
TEST_F(DrawingStartTest, AnInformationFileThatCannotBeKeptIsAFailedWriteWithItsReason) {
  const std::string dwi = "[도면정보]\r\nTitle=1층 평면도\r\n";
  std::ofstream(work / "plan.dxf") << "the finished plan";
  std::ofstream(work / "plan.dwi", std::ios::binary) << dwi;
  // A folder stands where the kept information file goes.
  fs::create_directories(work / "plan.replaced.dwi" / "notes");
  const std::string out =
      run(dialog("#set 1001 plan\n#set 1003 " + work.string() + "\n#click 1002\n") + "DDSTART\n");
  EXPECT_EQ(readBytes(work / "plan.replaced.dxf"), "the finished plan");
  EXPECT_EQ(readBytes(work / "plan.dwi"), dwi);
  const std::string said =
      (work / "plan.replaced.dwi").string() + ": 파일을 쓸 수 없습니다: 쓰기 오류가 났습니다.";
  EXPECT_NE(out.find("<*ERROR*> " + said), std::string::npos) << out;
  EXPECT_EQ(host.session().startFailures(), std::vector<std::string>{said});
}

// DDSTART onto the open drawing's own name had moved its information file away, leaving the
// drawing without one: the drawing still is the one it describes, so it stays, and a copy goes
// with the file kept.
TEST_F(DrawingStartTest, DDStartOntoTheOpenDrawingsOwnNameLeavesItsInformationFile) {
  const std::string dwi = "[도면정보]\r\nTitle=1층 평면도\r\n";
  ASSERT_EQ(host.session().saveDocument(doc(), work / "plan.dxf"), host::ErrorStatus::eOk);
  const std::string first = readBytes(work / "plan.dxf");
  std::ofstream(work / "plan.dwi", std::ios::binary) << dwi;
  const std::string out =
      run(dialog("#set 1001 plan\n#set 1003 " + work.string() + "\n#click 1002\n") + "DDSTART\n");
  EXPECT_EQ(readBytes(work / "plan.dwi"), dwi);
  EXPECT_EQ(readBytes(work / "plan.replaced.dwi"), dwi);
  EXPECT_EQ(readBytes(work / "plan.replaced.dxf"), first);
  EXPECT_NE(
      out.find("도면정보는 " + (work / "plan.replaced.dwi").string() + "(으)로 보관했습니다."),
      std::string::npos)
      << out;
}

// DDSTART onto the file of another open drawing left two documents with one path, so that the
// later save of either undid the other's: it is refused, the file and the other drawing as they
// were.
TEST_F(DrawingStartTest, DDStartOntoTheFileOfAnotherOpenDrawingIsRefused) {
  ASSERT_EQ(host.session().saveDocument(doc(), work / "plan.dxf"), host::ErrorStatus::eOk);
  const std::string first = readBytes(work / "plan.dxf");
  host.session().newDocument();
  const std::string out =
      run(dialog("#set 1001 plan\n#set 1003 " + work.string() + "\n#click 1002\n") + "DDSTART\n");
  EXPECT_NE(out.find("열려 있는 다른 도면의 파일이어서 새 도면을 저장하지 않았습니다"),
            std::string::npos)
      << out;
  EXPECT_EQ(readBytes(work / "plan.dxf"), first);
  EXPECT_FALSE(fs::exists(work / "plan.replaced.dxf"));
}

// The drawing there under another case of the name is the one replaced and kept, not left
// beside a second file of the same name.
TEST_F(DrawingStartTest, ANameTypedInAnotherCaseReplacesTheDrawingThere) {
  std::ofstream(work / "PLAN.dxf") << "the finished plan";
  const std::string out =
      run(dialog("#set 1001 plan\n#set 1003 " + work.string() + "\n#click 1002\n") + "DDSTART\n");
  EXPECT_EQ(readBytes(work / "PLAN.replaced.dxf"), "the finished plan");
  EXPECT_NE(readBytes(work / "PLAN.dxf"), "the finished plan");
  EXPECT_FALSE(fs::exists(work / "plan.dxf")) << out;
  EXPECT_NE(out.find("\n새 도면을 " + (work / "PLAN.dxf").string() + "에 저장했습니다."),
            std::string::npos)
      << out;
}

TEST_F(DrawingStartTest, ProjectManagerAndDrawingFormsHandOver) {
  run(dialog("#set 1003 " + work.string() + "\n", 2) + "DDSTART\n");
  EXPECT_EQ(ran, "QVPROJECT;");
  EXPECT_TRUE(fs::is_empty(work));
  ran.clear();
  run(dialog("#set 1003 " + work.string() + "\n", 3) + "DDSTART\n");
  EXPECT_EQ(ran, "BORDERIX;");
  EXPECT_TRUE(fs::exists(work / "Drawing1.dxf"));
}

TEST_F(DrawingStartTest, FormDrawingIsInsertedOncePerScale) {
  writeBlockDrawing(install.root() / "Forms" / "A3FORM.dxf", 420);
  std::string sets = "#set 1003 " + work.string() + "\n#click 1005\n#set 1006 " +
                     (install.root() / "Forms" / "A3FORM.dwg").string() + "\n#click 1002\n";
  run(dialog(sets) + "DDSTART\n");
  run(dialog(sets) + "DDSTART\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].block, "A3FORM");
  EXPECT_EQ(made[0].layer, "0");
  EXPECT_DOUBLE_EQ(made[0].scale, 50);

  run(dialog(sets + "#set 1004 100\n") + "DDSTART\n");
  EXPECT_EQ(inserts().size(), 2u);
}

TEST_F(DrawingStartTest, FormDrawingPlacingABlockOfItsOwnNameIsRefused) {
  // Its model space places block "SelfForm" (the title in another case): as block SELFFORM it
  // would insert itself.
  host::db::Database file;
  auto record = std::make_unique<host::db::BlockTableRecord>();
  record->setName("SelfForm");
  const host::db::ObjectId inner =
      host::db::addRecordTo(file, file.blockTableId(), std::move(record));
  host::db::ObjectId id;
  ASSERT_EQ(file.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                                               host::geom::Point3d(420, 0, 0)),
                              id, inner),
            host::ErrorStatus::eOk);
  ASSERT_EQ(
      file.appendEntity(
          std::make_unique<host::db::BlockReference>(inner, host::geom::Point3d(0, 0, 0)), id),
      host::ErrorStatus::eOk);
  fs::create_directories(install.root() / "Forms");
  ASSERT_EQ(host::dxf::writeDxfFile(file, install.root() / "Forms" / "SELFFORM.dxf"),
            host::ErrorStatus::eOk);
  std::string sets = "#set 1003 " + work.string() + "\n#click 1005\n#set 1006 " +
                     (install.root() / "Forms" / "SELFFORM.dwg").string() + "\n#click 1002\n";
  run(dialog(sets) + "#msgbox ok insert failed!\nDDSTART\n");
  EXPECT_FALSE(host.presenter().failed());
  EXPECT_TRUE(inserts().empty());
  EXPECT_TRUE(host.db().findRecord(host::db::Database::kBlockTable, "SELFFORM").isNull());
  EXPECT_TRUE(ran.empty());
}

TEST_F(DrawingStartTest, MissingFormDrawingEndsTheCommand) {
  std::string sets = "#set 1003 " + work.string() + "\n#click 1005\n#set 1006 " +
                     (install.root() / "nothere.dwg").string() + "\n";
  std::string out = run(dialog(sets) + "DDSTART\n");
  EXPECT_NE(out.find("<*ERROR*> 설정된 폼 도면이 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(ran.empty());
}

TEST_F(DrawingStartTest, MenuCheckOffersTheProductMenu) {
  std::string out =
      run(dialog("#set 1003 " + work.string() + "\n#click 1007\n") + "#msgbox yes\nDDSTART\n");
  EXPECT_NE(out.find("쿼벤트 메뉴 적재중"), std::string::npos) << out;
  std::string menu = sysString("MENUNAME");
  EXPECT_EQ(menu, (install.root() / "QV90R140-KOR").string());
  // The product menu is loaded now: no question.
  run(dialog("#set 1003 " + work.string() + "\n#click 1007\n#click 1002\n") + "DDSTART\n");
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(DrawingStartTest, PrepareDrawingSetsUpLayersAndStartsOnlyEmptyDrawings) {
  run("line\n0,0\n10,0\n\n");
  std::string out = run("(c:ddstart)\n");
  EXPECT_EQ(out.find("[QvDDStart]"), std::string::npos) << out;
  EXPECT_EQ(sysString("CLAYER"), "0");
  for (const char* layer : {"DIM", "WAL", "DOOR", "CEN"})
    EXPECT_FALSE(host.db().findRecord(host::db::Database::kLayerTable, layer).isNull()) << layer;
  EXPECT_FALSE(host.db().findRecord(host::db::Database::kTextStyleTable, "HGTXT").isNull());

  host.session().newDocument();
  out = run("#dialog DDSTART\n#close cancel\nddstart\n");  // typed as a command
  EXPECT_NE(out.find("[QvDDStart] name=Drawing2"), std::string::npos) << out;
  out = run("#dialog DDSTART\n#close cancel\n(c:ddstart)\n");
  EXPECT_NE(out.find("[QvDDStart]"), std::string::npos) << out;
}

}  // namespace
}  // namespace qvtest
