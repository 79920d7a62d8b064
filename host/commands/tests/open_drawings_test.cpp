// Drawings kept open together and the view each one is saved with. Faults guarded against: a
// saved drawing reopening on a fixed square at the origin whatever its view was, a stored view
// that shows none of the drawing kept as it is, open drawings nobody can list or go back to, a
// drawing whose Hangul name was copied from another system (as jamo) not found by the name typed
// here, what a save killed half-way left beside a drawing kept until its next save, and two open
// drawings given one file by SAVEAS, the later save undoing the other's work.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/symbol_table.h"
#include "host/db/viewport_table_record.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;

class OpenDrawingsTest : public ::testing::Test {
 protected:
  OpenDrawingsTest() {
    registerHostCommands(session_);
    registerFileCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    dir_ = fs::temp_directory_path() /
           ("qv_open_drawings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~OpenDrawingsTest() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) { return (dir_ / name).string(); }

  void run(std::vector<std::string> answers) {
    for (std::string& a : answers)
      input_.push(std::move(a));
    std::string error;
    EXPECT_TRUE(session_.run(&error)) << error;
  }
  // What the commands since the last call printed.
  std::string printed() {
    std::string all = session_.transcript().text();
    std::string fresh = all.substr(seen_);
    seen_ = all.size();
    return fresh;
  }

  geom::Point3d viewCenter() {
    return session_.sysvars().getPoint(session_.currentDocument(), "VIEWCTR");
  }
  double viewSize() {
    return session_.sysvars().getReal(session_.currentDocument(), "VIEWSIZE", 0);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  editor::Session session_;
  editor::QueueInput input_;
  fs::path dir_;
  std::size_t seen_ = 0;
};

TEST_F(OpenDrawingsTest, ADrawingOpensAtTheViewItWasSavedWith) {
  run({"line", "50000,50000", "60000,56000", "", "zoom", "w", "51000,51000", "53000,52500",
       "saveas", at("plan.dxf")});
  // The file keeps the view in its active viewport, 4 wide for 3 high.
  dxf::ReadResult read = dxf::readDxfFile(dir_ / "plan.dxf");
  ASSERT_TRUE(read.db);
  auto* vp = db::objectCast<db::ViewportTableRecord>(
      read.db->peek(read.db->findRecord(db::Database::kViewportTable, "*ACTIVE")));
  ASSERT_TRUE(vp);
  EXPECT_DOUBLE_EQ(vp->centerPoint().x, 52000);
  EXPECT_DOUBLE_EQ(vp->centerPoint().y, 51750);
  EXPECT_DOUBLE_EQ(vp->height(), 1500);
  EXPECT_DOUBLE_EQ(vp->aspectRatio(), 4.0 / 3.0);
  // Saving the view is no change of the drawing.
  EXPECT_EQ(session_.sysvars().getShort(session_.currentDocument(), "DBMOD", -1), 0);

  fs::copy_file(dir_ / "plan.dxf", dir_ / "copy.dxf");
  run({"open", at("copy.dxf")});
  ASSERT_EQ(session_.currentDocument()->path(), dir_ / "copy.dxf");
  EXPECT_DOUBLE_EQ(viewCenter().x, 52000);
  EXPECT_DOUBLE_EQ(viewCenter().y, 51750);
  EXPECT_DOUBLE_EQ(viewSize(), 1500);
  EXPECT_EQ(session_.sysvars().getShort(session_.currentDocument(), "DBMOD", -1), 0);
}

TEST_F(OpenDrawingsTest, AViewShowingNoneOfTheDrawingOrNoViewOpensAtTheExtents) {
  // A view saved away from everything drawn.
  run({"line", "50000,50000", "60000,56000", "", "zoom", "c", "0,0", "100", "saveas",
       at("away.dxf"), "erase", "all", "", "saveas", at("empty.dxf")});
  // Files without tables: a line, and nothing at all.
  write(
      "bare.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n");
  write("nothing.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  struct Case {
    const char* file;
    geom::Point3d center;
    double size;
  } cases[] = {
      // The extents 10000 wide and 6000 high, fitted 4 wide for 3 high.
      {"away.dxf", {55000, 53000, 0}, 7500},
      // Nothing drawn: the view it was saved with.
      {"empty.dxf", {0, 0, 0}, 100},
      {"bare.dxf", {50, 25, 0}, 75},
      // Nothing drawn and no view: the host's own.
      {"nothing.dxf", {0, 0, 0}, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::copy_file(dir_ / c.file, dir_ / (std::string("open_") + c.file));
    run({"open", at(std::string("open_") + c.file)});
    ASSERT_EQ(session_.currentDocument()->path(), dir_ / (std::string("open_") + c.file));
    EXPECT_NEAR(viewCenter().x, c.center.x, 1e-9);
    EXPECT_NEAR(viewCenter().y, c.center.y, 1e-9);
    EXPECT_NEAR(viewSize(), c.size, 1e-9);
  }
}

TEST_F(OpenDrawingsTest, DrawingsListsTheOpenDrawingsAndMakesOneCurrent) {
  run({"saveas", at("first.dxf")});
  write("second.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  run({"open", at("second.dxf"), "line", "0,0", "10,0", ""});
  const std::vector<editor::Document*> docs = session_.documents();
  ASSERT_EQ(docs.size(), 2u);
  printed();

  // The list: numbers in the order opened, the current one marked, changes marked; a number.
  run({"drawings", "1"});
  std::string out = printed();
  EXPECT_NE(out.find("\n  1  " + at("first.dxf") + "\n* 2  " + at("second.dxf") +
                     "  (changed)\nDrawing to make current (number or name) <2>: "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nCurrent drawing: " + at("first.dxf")), std::string::npos) << out;
  EXPECT_EQ(session_.currentDocument(), docs[0]);

  // A name, in any case and without its extension; one that names none is asked again.
  run({"drawings", "nothing", "7", "SECOND"});
  out = printed();
  EXPECT_NE(out.find("\nNo open drawing is numbered or named nothing."), std::string::npos) << out;
  EXPECT_NE(out.find("\nNo open drawing is numbered or named 7."), std::string::npos) << out;
  EXPECT_EQ(session_.currentDocument(), docs[1]);

  // Enter keeps the current one.
  run({"drawings", ""});
  EXPECT_EQ(printed().find("Current drawing"), std::string::npos);
  EXPECT_EQ(session_.currentDocument(), docs[1]);
}

// The names of the files in a folder.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

const char* const kLineDrawing =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

// A drawing copied from another system keeps its Hangul name as jamo (NFD); typed here, the name
// is syllables (NFC). Either way the drawing opens as that file, is saved over it and is not
// opened a second time.
TEST_F(OpenDrawingsTest, ADrawingOpensByItsNameWhateverTheFormOfItsHangul) {
  const std::string syllables = "평면도";
  const std::string jamo = "\u1111\u1167\u11BC\u1106\u1167\u11AB\u1103\u1169";
  struct Case {
    const char* what;
    std::string stored, typed, opened;
    bool atStart;  // opened as the start-up line opens it, not by OPEN
  } cases[] = {
      {"OPEN, stored as jamo", jamo + ".dxf", syllables + ".dxf", jamo + ".dxf", false},
      {"OPEN, stored as syllables", syllables + ".dxf", jamo + ".dxf", syllables + ".dxf", false},
      {"OPEN, a .dwg name", jamo + ".dxf", syllables + ".dwg", jamo + ".dwg", false},
      {"at start", jamo + ".dxf", syllables + ".dxf", jamo + ".dxf", true},
      {"at start, a .dwg name", jamo + ".dxf", syllables + ".dwg", jamo + ".dwg", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / std::to_string(++n);
    fs::create_directories(folder);
    std::ofstream(folder / c.stored, std::ios::binary) << kLineDrawing;
    if (c.atStart) {
      editor::Document* doc = nullptr;
      std::string error;
      ASSERT_EQ(session_.openDocument(folder / c.typed, doc, &error), ErrorStatus::eOk) << error;
    } else {
      run({"open", (folder / c.typed).string()});
    }
    ASSERT_EQ(session_.currentDocument()->path(), folder / c.opened) << printed();
    editor::Document* opened = session_.currentDocument();
    const std::size_t open = session_.documents().size();

    run({"line", "0,0", "10,10", "", "qsave"});
    const std::string bak = fs::path(c.stored).replace_extension(".bak").string();
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{c.stored, bak})) << printed();
    dxf::ReadResult saved = dxf::readDxfFile(folder / c.stored);
    ASSERT_TRUE(saved.db);

    // Asked for again by the other form, the open drawing becomes current.
    session_.newDocument();
    run({"open", (folder / c.typed).string()});
    EXPECT_EQ(session_.currentDocument(), opened);
    EXPECT_EQ(session_.documents().size(), open + 1);
  }
}

// A save killed half-way leaves its temporary (as large as the drawing) beside the drawing or its
// backup. Opening the drawing removes those of processes no longer running; one of a running
// process may be a save in progress, and another drawing's are its own.
TEST_F(OpenDrawingsTest, OpeningADrawingRemovesWhatSavesKilledHalfWayLeftBesideIt) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead), running = std::to_string(::getppid());
  write("plan.dxf", kLineDrawing);
  for (const std::string& name :
       {".plan.dxf.tmp-" + gone + "-0-123", ".plan.bak.tmp-" + gone + "-1-456",
        ".plan.dxf.tmp-" + running + "-0-789", ".other.dxf.tmp-" + gone + "-0-1"})
    write(name, std::string(4096, 'x'));

  run({"open", at("plan")});
  ASSERT_EQ(session_.currentDocument()->path(), dir_ / "plan.dwg");
  EXPECT_EQ(filesIn(dir_), (std::set<std::string>{"plan.dxf", ".plan.dxf.tmp-" + running + "-0-789",
                                                  ".other.dxf.tmp-" + gone + "-0-1"}));
}

TEST_F(OpenDrawingsTest, SaveasOntoTheFileOfAnotherOpenDrawingIsRefused) {
  run({"line", "0,0", "10,0", "", "saveas", at("plan.dxf"), "new", ""});
  ASSERT_EQ(session_.documents().size(), 2u);
  printed();
  input_.push("saveas");
  input_.push(at("plan.dxf"));
  EXPECT_FALSE(session_.run());
  EXPECT_NE(printed().find(at("plan.dxf") + " is the file of another open drawing (DRAWINGS)"),
            std::string::npos);
  EXPECT_TRUE(session_.currentDocument()->path().empty());
  dxf::ReadResult read = dxf::readDxfFile(dir_ / "plan.dxf");
  ASSERT_TRUE(read.db);
  EXPECT_EQ(read.db->modelSpaceEntities().size(), 1u);
}

// An autosave opened with the drawing it belongs to current and its changes given up takes
// that drawing's place, as it does for one without changes; the drawing is open once.
TEST_F(OpenDrawingsTest, AnAutosaveOpenedOverItsDrawingsChangesGivenUpTakesItsPlace) {
  write("plan.sv$",
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nLINE\n8\n0\n"
        "10\n0\n20\n10\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n");
  run({"saveas", at("plan.dxf"), "line", "0,20", "10,20", ""});
  run({"open", "y", at("plan.sv$")});
  ASSERT_EQ(session_.documents().size(), 1u);
  EXPECT_EQ(session_.currentDocument()->path(), dir_ / "plan.dxf");
  EXPECT_EQ(session_.currentDocument()->database().modelSpaceEntities().size(), 2u);
  EXPECT_NE(
      printed().find(at("plan.sv$") + " opens as the drawing it belongs to, " + at("plan.dxf")),
      std::string::npos);
}

}  // namespace
}  // namespace host::commands
