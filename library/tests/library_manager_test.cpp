// The library manager: previews scrolled by rows in either view, the selection carried between
// views, the insertion refused on an empty slot, file copy, move and delete from a preview's
// menu, the settings kept in QVCFG.INI, a drawing inserted over a block of its name, and the
// folder's conversion.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/dxf/dxf_writer.h"
#include "host/ui/script_directives.h"
#include "library/library_manager.h"
#include "library/tests/library_fixture.h"
#include "testing/small_disk.h"

namespace libtest {
namespace {

namespace fs = std::filesystem;
using qv::lib::CLibraryDlg;
using qv::lib::LibraryManagerSettings;

// Fixture for the dialog and its settings file. A test first writes drawings and settings, then
// queues directives with answers(), and last runs doModal(), which works through the queue; the
// order matters because the dialog takes its folder, view and selection from the settings when it
// opens.
class LibraryManager : public qvtest::DrawingTest {
 protected:
  fs::path folder() const { return install.root() / "drawings"; }
  // Each drawing is a real DXF file holding one line from 0,0 to 10,0, which later tests look for
  // inside a block. An empty `where` means folder(). Files already there stay, so a second call
  // adds to the folder.
  void drawings(const std::vector<std::string>& names, const fs::path& where = {}) {
    const fs::path dir = where.empty() ? folder() : where;
    fs::create_directories(dir);
    for (const std::string& name : names) {
      host::db::Database db;
      host::db::ObjectId id;
      db.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                                       host::geom::Point3d(10, 0, 0)),
                      id);
      // A failed ASSERT_ returns from this helper alone; the calling test carries on.
      ASSERT_EQ(host::dxf::writeDxfFile(db, dir / name), host::ErrorStatus::eOk);
    }
  }
  // The view comes first here but last in the settings struct. View 0 is the sixteen small
  // previews, 1 the four large ones; a selection of -1 means none.
  void settings(int view, int select16 = -1, int select4 = -1, int index = 0) {
    qv::lib::writeLibraryManagerSettings({folder().string(), index, select16, select4, view});
  }
  // Queues the directive lines for the dialogs the test then shows.
  void answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::string error;
      ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << line << error;
    }
  }
  // Belongs after the dialog or script has run, since the presenter collects the errors of the
  // directives while they are carried out.
  void noFailures() {
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  }
  bool logged(const std::string& text) {
    for (const std::string& line : host.presenter().log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Five files in rows of four make two rows, so the scroll range ends at 1. Row 1 starts at file 4,
// which leaves one preview and fifteen empty slots.
TEST_F(LibraryManager, SmallViewScrollsByRowsOfFour) {
  drawings({"b.dxf", "A.dxf", "c.dxf", "D.dxf", "e.dxf"});
  settings(0);
  answers({"#dialog 130", "#set 1009 1", "#close 2"});
  CLibraryDlg d;
  EXPECT_EQ(d.doModal(), host::ui::IDCANCEL);
  noFailures();
  // The order ignores case: by byte value D.dxf would come before b.dxf.
  EXPECT_EQ(d.files(), (std::vector<std::string>{"A.dxf", "b.dxf", "c.dxf", "D.dxf", "e.dxf"}));
  EXPECT_EQ(d.scrollMax(), 1);
  EXPECT_EQ(d.firstIndex(), 4);
  EXPECT_TRUE(d.slotShown(0));
  for (int k = 1; k < 16; ++k)
    EXPECT_FALSE(d.slotShown(k)) << k;
  EXPECT_EQ(d.itemText(CLibraryDlg::kSmallCaption[0]), "E");
  EXPECT_EQ(d.itemText(CLibraryDlg::kCount), "5개");
  // Line and page steps stop at the ends.
  d.OnVScroll(CLibraryDlg::kLineUp, 0);
  // The dialog object keeps its files and scroll state after doModal() returns, so the handler can
  // be called directly. A page down from row 0 would pass the end and stops at row 1, file 4
  // again.
  EXPECT_EQ(d.firstIndex(), 0);
  d.OnVScroll(CLibraryDlg::kPageDown, 0);
  EXPECT_EQ(d.firstIndex(), 4);
  EXPECT_EQ(d.scrollPos(), 1);
}

// Most shipped library drawings carried no preview, so their tiles stayed empty: every folder
// of the install's library shows a picture on every tile, page after page.
TEST_F(LibraryManager, EveryShippedLibraryDrawingShowsItsPreview) {
  // Counts folders that hold drawings, so the test cannot pass just because the loop found nothing
  // to look at.
  int folders = 0;
  for (const fs::directory_entry& dir : fs::directory_iterator(install.libr())) {
    if (!dir.is_directory()) continue;
    qv::lib::writeLibraryManagerSettings({dir.path().string(), 0, -1, -1, 0});
    answers({"#dialog 130", "#close 2"});
    CLibraryDlg d;
    EXPECT_EQ(d.doModal(), host::ui::IDCANCEL);
    noFailures();
    if (d.files().empty()) continue;
    ++folders;
    // A page is sixteen files: 20 drawings take pages 0 and 1, and on page 1 the slots after the
    // fourth are not shown and are skipped. The file named in the message is right only while one
    // page step moves on by sixteen.
    for (int page = 0; page * 16 < static_cast<int>(d.files().size()); ++page) {
      for (int k = 0; k < 16; ++k) {
        if (!d.slotShown(k)) continue;
        EXPECT_TRUE(d.slotHasPicture(k))
            << dir.path().filename() << "/" << d.files()[static_cast<std::size_t>(page * 16 + k)];
      }
      d.OnVScroll(CLibraryDlg::kPageDown, 0);
    }
  }
  EXPECT_GE(folders, 10);
}

// The large view has two previews to a row: three files make two rows, hence a scroll range of 1
// and an empty fourth slot.
TEST_F(LibraryManager, LargeViewAndTheSelectionBetweenViews) {
  drawings({"a.dxf", "b.dxf", "c.dxf"});
  settings(1);
  answers({"#dialog 130", "#close 2"});
  CLibraryDlg large;
  large.doModal();
  EXPECT_TRUE(large.largeView());
  EXPECT_EQ(large.scrollMax(), 1);
  EXPECT_TRUE(large.slotShown(2));
  EXPECT_FALSE(large.slotShown(3));

  // These join a, b and c, so the folder now holds eight files and a small selection of 6 points
  // at a real one.
  drawings({"d.dxf", "e.dxf", "f.dxf", "g.dxf", "h.dxf"});
  // The large view opens on files 0 to 3. Selection 2 is among them and carries over; 6 is not, so
  // the large view has none.
  const struct { int small, large; } cases[] = {{6, -1}, {2, 2}, {-1, -1}};
  for (const auto& c : cases) {
    settings(0, c.small);
    answers({"#dialog 130", "#click 1065", "#close 2"});
    CLibraryDlg d;
    d.doModal();
    noFailures();
    EXPECT_TRUE(d.largeView());
    EXPECT_EQ(d.largeSelection(), c.large) << c.small;
    // Written on close and read back.
    const LibraryManagerSettings s = qv::lib::readLibraryManagerSettings();
    EXPECT_EQ(s.view, 1);
    EXPECT_EQ(s.select4, c.large);
    // The small view's selection is stored unchanged even where the large view could not show it:
    // 6 stays 6 while select4 becomes -1.
    EXPECT_EQ(s.select16, c.small);
    EXPECT_EQ(fs::path(s.path), folder());
  }
}

TEST_F(LibraryManager, SettingsAreWrittenInTheFilesOrderAndReadBack) {
  // The values differ from one another, so two swapped keys would show, and the path ends in a
  // slash that has to survive the round trip.
  const LibraryManagerSettings kept{(install.root() / "도면").string() + "/", 8, 5, 2, 0};
  qv::lib::writeLibraryManagerSettings(kept);
  // Compared byte for byte: key order, spelling and CR LF line ends are all fixed. The install
  // root is inserted unconverted, which matches as long as its path is plain ASCII.
  const std::string written = install.readFile("Info/QVCFG.INI");
  // The folder in code page 949.
  EXPECT_EQ(written, "[Library Manager DLG]\r\nPATH=" + install.root().string() +
                         "/\xb5\xb5\xb8\xe9/\r\nINDEX=8\r\nSELECT 16 Mode=5\r\nSELECT 4 Mode=2\r\n"
                         "VIEW=0\r\n");

  const LibraryManagerSettings read = qv::lib::readLibraryManagerSettings();
  EXPECT_EQ(read.path, kept.path);
  EXPECT_EQ(read.index, 8);
  EXPECT_EQ(read.select16, 5);
  EXPECT_EQ(read.select4, 2);
  EXPECT_EQ(read.view, 0);
  // Writing what was read must give the same bytes, so the folder name loses nothing between code
  // page 949 and the program's strings.
  qv::lib::writeLibraryManagerSettings(read);
  EXPECT_EQ(install.readFile("Info/QVCFG.INI"), written);
}

TEST_F(LibraryManager, InsertNeedsAShownPreviewSelected) {
  drawings({"a.dxf", "b.dxf"});
  // The stored selection 5 lies past the two files, so the dialog opens with an empty slot
  // selected.
  settings(0, 5);
  // The first OK is refused with the message and the dialog stays open. Clicking 1020 selects the
  // second preview, b.dxf, and the second OK goes through.
  answers({"#dialog 130", "#click 1", "#msgbox ok 삽입할 개체를 정확히 선택해 주십시요.",
           "#click 1020", "#click 1"});
  CLibraryDlg d;
  EXPECT_EQ(d.doModal(), host::ui::IDOK);
  noFailures();
  EXPECT_EQ(fs::path(d.chosenPath()), folder() / "b.dxf");
  EXPECT_EQ(qv::lib::managerFileList(), (std::vector<std::string>{"a.dxf", "b.dxf"}));
  // Closing with OK replaces the stored 5 by the slot that was really chosen.
  EXPECT_EQ(qv::lib::readLibraryManagerSettings().select16, 1);
}

TEST_F(LibraryManager, CopyMoveAndDeleteFromThePreviewMenu) {
  drawings({"a.dxf", "b.dxf", "c.dxf"});
  drawings({"a.dxf"}, install.root() / "other");
  const std::string other = (install.root() / "other").string();
  settings(0);
  // Slots close up after a file goes, so 1019 is not one file throughout: it is a.dxf up to the
  // confirmed deletion and c.dxf for the last question, where No keeps it. The copy command is
  // picked once by number and once by its menu text.
  answers({"#dialog 130",
           // into its own folder
           "#point 1019 5 5 right", "#menu 32771", "#dialog 136", "#close 1",
           "#msgbox ok 현재 폴더와 일치합니다.",
           // onto a file of that name
           "#point 1019 5 5 right", "#menu 파일 복사", "#dialog 136", "#select 1038 " + other,
           "#close 1", "#msgbox ok",
           // moved away
           "#click 1020", "#point 1020 5 5 right", "#menu 32772", "#dialog 136",
           "#select 1038 " + other, "#close 1",
           // deleted after the question; then kept after No
           "#point 1019 5 5 right", "#menu 32773", "#msgbox yes 삭제하시겠습니까?",
           "#point 1019 5 5 right", "#menu 32773", "#msgbox no", "#close 2"});
  CLibraryDlg d;
  d.doModal();
  noFailures();
  // The box for the existing file was answered without naming its text, so the log is where the
  // wording is checked.
  EXPECT_TRUE(logged("File exists")) << ::testing::PrintToString(host.presenter().log());
  EXPECT_EQ(d.files(), (std::vector<std::string>{"c.dxf"}));
  EXPECT_EQ(d.smallSelection(), -1);
  EXPECT_TRUE(fs::exists(install.root() / "other" / "b.dxf"));
  EXPECT_FALSE(fs::exists(folder() / "b.dxf"));
  EXPECT_FALSE(fs::exists(folder() / "a.dxf"));
  EXPECT_TRUE(fs::exists(folder() / "c.dxf"));
  EXPECT_EQ(d.itemText(CLibraryDlg::kCount), "1개");
}

// Runs the manager as the LibMan command in a loaded session, where the chosen drawing goes on to
// become a block. If the module does not load, the failed ASSERT_ in SetUp keeps the test body
// from running.
class LibraryManagerCommand : public LibraryManager {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Shelvex"), ""); }
  // The block DESK holds the one line of the drawing file, with `references` references.
  void expectDeskHoldsTheFilesLine(std::size_t references) {
    // Opening the single entity as a Line is what tells the file's content from the circle the
    // tests first put in the block. The entity's id is copied before the record is closed, and
    // whatever was opened is closed again.
    host::db::Database& db = host.db();
    const host::db::ObjectId desk = db.findRecord(host::db::Database::kBlockTable, "DESK");
    ASSERT_FALSE(desk.isNull());
    host::db::BlockTableRecord* record = nullptr;
    ASSERT_EQ(db.open(record, desk, host::db::OpenMode::kForRead), host::ErrorStatus::eOk);
    EXPECT_EQ(record->blockReferences().size(), references);
    ASSERT_EQ(record->entities().size(), 1u);
    const host::db::ObjectId content = record->entities()[0];
    record->close();
    host::db::Line* line = nullptr;
    EXPECT_EQ(db.open(line, content, host::db::OpenMode::kForRead), host::ErrorStatus::eOk);
    if (line) line->close();
  }
};

// DESK starts as a circle with one reference, and an unrelated DESK0 already exists. The
// replacement must leave DESK0 alone and no DESK1 behind. The old reference at 100,100 and the new
// one at 300,300 make the two expected.
TEST_F(LibraryManagerCommand, ADrawingReplacesTheBlockOfItsNameWhenAsked) {
  drawings({"DESK.dxf"});
  settings(0);
  run("circle\n0,0\n50\n");
  host.lisp("(command \"_.block\" \"DESK\" \"0,0\" (entlast) \"\")");
  host.lisp("(command \"_.circle\" \"0,0\" \"5\")");
  host.lisp("(command \"_.block\" \"DESK0\" \"0,0\" (entlast) \"\")");
  run("-insert\nDESK\n100,100\n\n\n\n");
  std::string error;
  ASSERT_TRUE(
      host.runScript("LibMan\n#dialog 130\n#click 1019\n#click 1\n#msgbox yes 블럭이\n"
                     "300,300\n\n\n\n",
                     &error))
      << error << host.takeOutput();
  noFailures();
  host::db::Database& db = host.db();
  EXPECT_TRUE(db.findRecord(host::db::Database::kBlockTable, "DESK1").isNull());
  EXPECT_FALSE(db.findRecord(host::db::Database::kBlockTable, "DESK0").isNull());
  // The file's line, not the old circle.
  expectDeskHoldsTheFilesLine(2);
}

TEST_F(LibraryManagerCommand, AnUnreadableDrawingLeavesTheBlockOfItsNameAsItWas) {
  drawings({"DESK.dxf"});
  // Overwrites the good file with a line whose X coordinate is not a number, so reading fails
  // after the user has already agreed to the replacement.
  install.writeFile("drawings/DESK.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
  settings(0);
  run("circle\n0,0\n50\n");
  host.lisp("(command \"_.block\" \"DESK\" \"0,0\" (entlast) \"\")");
  run("-insert\nDESK\n100,100\n\n\n\n");
  const host::db::ObjectId before = host.db().findRecord(host::db::Database::kBlockTable, "DESK");
  std::string error;
  // No insertion point follows the Yes: the command ends at the failed read.
  ASSERT_TRUE(
      host.runScript("LibMan\n#dialog 130\n#click 1019\n#click 1\n#msgbox yes 블럭이\n", &error))
      << error;
  noFailures();
  EXPECT_NE(host.takeOutput().find("도면을 읽지 못했습니다."), std::string::npos);
  host::db::Database& db = host.db();
  // The same id, not merely the same name: the block was kept rather than rebuilt, and its
  // reference still points at it.
  EXPECT_EQ(db.findRecord(host::db::Database::kBlockTable, "DESK"), before);
  EXPECT_TRUE(db.findRecord(host::db::Database::kBlockTable, "DESK0").isNull());
  host::db::BlockTableRecord* record = nullptr;
  ASSERT_EQ(db.open(record, before, host::db::OpenMode::kForRead), host::ErrorStatus::eOk);
  EXPECT_EQ(record->name(), "DESK");
  EXPECT_EQ(record->blockReferences().size(), 1u);
  record->close();
}

// Here the circle block is defined but never inserted, so the one reference expected at the end is
// the new insertion. No DESK0 may remain from the exchange.
TEST_F(LibraryManagerCommand, ABlockWithoutReferencesIsReplacedAndTheDrawingInserted) {
  drawings({"DESK.dxf"});
  settings(0);
  run("circle\n0,0\n50\n");
  host.lisp("(command \"_.block\" \"DESK\" \"0,0\" (entlast) \"\")");
  std::string error;
  ASSERT_TRUE(
      host.runScript("LibMan\n#dialog 130\n#click 1019\n#click 1\n#msgbox yes 블럭이\n"
                     "300,300\n\n\n\n",
                     &error))
      << error << host.takeOutput();
  noFailures();
  host::db::Database& db = host.db();
  EXPECT_TRUE(db.findRecord(host::db::Database::kBlockTable, "DESK0").isNull());
  expectDeskHoldsTheFilesLine(1);
}

TEST_F(LibraryManagerCommand, ConversionSavesEachDrawingInTheHostsFormat) {
  fs::create_directories(folder());
  settings(0);
  // An empty folder converts nothing: the dialog stays until closed.
  answers({"#dialog 130", "#click 1010", "#close 2"});
  run("LibMan\n");
  noFailures();

  drawings({"a.dxf", "b.dxf", "c.dxf"});
  // The version tag is swapped for an older one of equal length, so finding AC1015 again
  // afterwards proves that the file was really saved anew.
  for (const char* name : {"a.dxf", "b.dxf", "c.dxf"}) {
    std::string text = qvtest::readBytes(folder() / name);
    const std::size_t at = text.find("AC1015");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "AC1009");
    install.writeFile(fs::path("drawings") / name, text);
  }
  // b.dxf loses its write permission and must still come out converted; the output has to mention
  // it.
  fs::permissions(folder() / "b.dxf", fs::perms::owner_write, fs::perm_options::remove);
  // The conversion puts this start-up file aside as !acad.lsp while it runs. Afterwards it must be
  // back under its own name with no !acad.lsp left.
  install.writeFile("acad.lsp", "(princ)");
  const std::size_t before = host.session().documents().size();
  std::string error;
  ASSERT_TRUE(host.runScript("LibMan\n#dialog 130\n#click 1010\n#msgbox yes\n", &error))
      << error << host.takeOutput();
  const std::string out = host.takeOutput();
  noFailures();
  for (const char* name : {"a.dxf", "b.dxf", "c.dxf"})
    EXPECT_NE(qvtest::readBytes(folder() / name).find("AC1015"), std::string::npos) << name;
  EXPECT_NE(out.find("[b.dxf]"), std::string::npos) << out;
  EXPECT_EQ(sysInt("FILEDIA"), 1);
  EXPECT_TRUE(fs::exists(install.root() / "acad.lsp"));
  EXPECT_FALSE(fs::exists(install.root() / "!acad.lsp"));
  EXPECT_EQ(host.session().postedTexts().size(), 2u);
  // Three drawings are converted but at most two more documents may be open than before, so the
  // run cannot leave one open for each drawing.
  EXPECT_LE(host.session().documents().size(), before + 2);
}

// The start-up file the conversion could not put aside was passed over without a word (and one
// not put back would have left the next session without it): the file and why are said, the
// run fails, and the file stays where it was.
TEST_F(LibraryManagerCommand, AStartUpFileTheConversionCannotPutAsideIsSaid) {
  settings(0);
  drawings({"a.dxf"});
  install.writeFile("acad.lsp", "(princ)");
  // A folder of that name stands where the file is put aside.
  install.writeFile(fs::path("!acad.lsp") / "own.lsp", "(princ)");
  std::string error;
  // runScript() still returns true here; the failure shows in the output and in the session's
  // startFailures().
  ASSERT_TRUE(host.runScript("LibMan\n#dialog 130\n#click 1010\n#msgbox yes\n", &error))
      << error << host.takeOutput();
  const std::string out = host.takeOutput();
  const std::string said =
      (install.root() / "acad.lsp").string() + ": 파일을 쓸 수 없습니다: 쓰기 오류가 났습니다.";
  EXPECT_NE(out.find("<*ERROR*> " + said), std::string::npos) << out;
  // Compared as a whole list, so the failure must be kept once and nothing else with it.
  EXPECT_EQ(host.session().startFailures(), std::vector<std::string>{said});
  EXPECT_EQ(qvtest::readBytes(install.root() / "acad.lsp"), "(princ)");
  EXPECT_TRUE(fs::exists(install.root() / "!acad.lsp" / "own.lsp"));
  // The folder standing at !acad.lsp must not be taken for the file put aside and moved to
  // acad.lsp when the run tidies up.
  EXPECT_FALSE(fs::exists(install.root() / "acad.lsp" / "own.lsp"));
}

// A drawing the conversion could not save back was "도면을 저장하지 못했습니다." alone and the run
// ended well: the file and why are said, the run fails and the drawing is as it was.
TEST_F(LibraryManagerCommand, AConversionThatCannotSaveSaysWhyAndFailsTheRun) {
  settings(0);
  drawings({"a.dxf"});
  const std::string before = qvtest::readBytes(folder() / "a.dxf");
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    const std::string said = (folder() / "a.dxf").string() + ": 파일을 쓸 수 없습니다: " +
                             (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
    // The child's code: 1 when it was not said, 2 when the run keeps no failure, 4 when the
    // drawing changed.
    const int code = qv::testing::onFaultyDisk(folder(), fault, [&] {
      std::string error;
      host.runScript("LibMan\n#dialog 130\n#click 1010\n#msgbox yes\n", &error);
      const std::string out = host.takeOutput();
      bool kept = false;
      for (const std::string& failure : host.session().startFailures())
        kept = kept || failure == said;
      return (out.find("<*ERROR*> " + said) != std::string::npos ? 0 : 1) + (kept ? 0 : 2) +
             (qvtest::readBytes(folder() / "a.dxf") == before ? 0 : 4);
    });
    // -1 means the disk could not be set up, which says nothing about the conversion. The skip
    // leaves the whole test, including a fault not yet tried.
    if (code == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(code, 0) << said;
  }
}

}  // namespace
}  // namespace libtest
