// NEW, OPEN, QSAVE, SAVEAS, SCRIPT and PLOT with files in a temporary folder: the names asked,
// the questions about changes and existing files, scripts within scripts, and plot files.
#include <gtest/gtest.h>

#include <fstream>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/ui/scripted_presenter.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;
using editor::InputToken;

// Answers typed by a person (file dialogs are for a person).
class PersonInput : public editor::QueueInput {
 public:
  bool interactive() const override { return true; }
};

class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest() {
    registerHostCommands(session_);
    registerFileCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    dir_ = fs::temp_directory_path() /
           ("qv_file_commands_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~FileCommandsTest() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) { return (dir_ / name).string(); }

  void run(std::vector<std::string> answers) {
    for (std::string& a : answers)
      input_.push(std::move(a));
    std::string error;
    EXPECT_TRUE(session_.run(&error)) << error;
  }

  editor::Document& doc() { return *session_.currentDocument(); }
  int dbmod() { return session_.sysvars().getShort(&doc(), "DBMOD", -1); }
  std::size_t linesIn(const fs::path& file) {
    dxf::ReadResult r = dxf::readDxfFile(file);
    if (!r.db) return 0;
    return r.db->modelSpaceEntities().size();
  }
  std::size_t lines() { return doc().database().modelSpaceEntities().size(); }
  bool printed(const std::string& text) {
    return session_.transcript().text().find(text) != std::string::npos;
  }

  editor::Session session_;
  editor::QueueInput input_;
  fs::path dir_;
};

TEST_F(FileCommandsTest, SaveasNamesTheDrawingAndQsaveKeepsToIt) {
  run({"line", "0,0", "1,0", "", "saveas", at("plan.dwg")});
  EXPECT_TRUE(printed("\nSave drawing as <Drawing1.dwg>: "));
  EXPECT_TRUE(fs::exists(dir_ / "plan.dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "plan.dwg"));
  EXPECT_EQ(doc().name(), "plan.dwg");
  EXPECT_EQ(dbmod(), 0);
  run({"line", "0,0", "2,0", "", "_qsave"});
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 2u);
  EXPECT_EQ(dbmod(), 0);
  // A name without an extension is a drawing; Enter keeps the current name.
  run({"saveas", at("copy"), "saveas", ""});
  EXPECT_EQ(linesIn(dir_ / "copy.dxf"), 2u);
  EXPECT_EQ(doc().name(), "copy.dwg");
}

TEST_F(FileCommandsTest, AnExistingFileIsReplacedOnlyWhenConfirmed) {
  ASSERT_EQ(os::writeFileAtomically(dir_ / "old.dxf", "keep"), ErrorStatus::eOk);
  struct Case {
    const char* answer;
    bool replaced;
  };
  for (Case c : {Case{"", false}, Case{"n", false}, Case{"y", true}}) {
    SCOPED_TRACE(c.answer);
    run({"saveas", at("old.dwg"), c.answer});
    std::string text;
    os::readWholeFile(dir_ / "old.dxf", text);
    EXPECT_EQ(text != "keep", c.replaced);
  }
  EXPECT_TRUE(
      printed("\nA drawing with this name already exists.\nDo you want to replace it? <N>: "));
}

TEST_F(FileCommandsTest, QsaveOfANewDrawingAsksForAName) {
  run({"qsave", at("first.dwg"), "line", "0,0", "1,0", "", "qsave"});
  EXPECT_EQ(linesIn(dir_ / "first.dxf"), 1u);
}

TEST_F(FileCommandsTest, OpenAsksAboutChangesThenOpensADocumentOfItsOwn) {
  run({"saveas", at("a.dwg"), "line", "0,0", "1,0", "", "saveas", at("b.dwg"), "line", "0,0", "2,0",
       ""});
  ASSERT_EQ(dbmod(), 1);
  editor::Document* b = &doc();
  struct Case {
    std::vector<std::string> answers;
    std::size_t linesInB;  // in b.dxf afterwards
    const char* current;
  };
  const Case cases[] = {
      {{"open", "c"}, 1, "b.dwg"},  // cancel: nothing happens
      {{"open", "n", at("A.DWG")}, 1, "a.dwg"},
  };
  for (const Case& c : cases) {
    run(c.answers);
    EXPECT_EQ(linesIn(dir_ / "b.dxf"), c.linesInB);
    EXPECT_EQ(doc().name(), c.current);
  }
  EXPECT_TRUE(printed("\nSave changes to b.dwg? [Yes/No/Cancel] <Y>: "));
  EXPECT_TRUE(printed("\nEnter name of drawing to open: "));
  EXPECT_EQ(lines(), 0u);  // "a" was saved before its line
  // Yes saves first; a drawing already open becomes current again.
  session_.activateDocument(*b);
  run({"open", "y", at("a.dwg")});
  EXPECT_EQ(linesIn(dir_ / "b.dxf"), 2u);
  EXPECT_EQ(doc().name(), "a.dwg");
  EXPECT_EQ(session_.documents().size(), 2u);  // "b" (saved from Drawing1) and "a", once
}

TEST_F(FileCommandsTest, OpenOfAMissingFileSaysSo) {
  run({"open", at("none.dwg")});
  EXPECT_TRUE(printed("Cannot find the specified drawing file"));
  EXPECT_EQ(session_.documents().size(), 1u);
}

TEST_F(FileCommandsTest, NewMakesAnUntitledDrawingCurrent) {
  run({"line", "0,0", "1,0", "", "new", "n", "", "line", "0,0", "1,0", "", "new", "y",
       at("saved.dwg"), "."});
  EXPECT_EQ(session_.documents().size(), 3u);
  EXPECT_EQ(lines(), 0u);
  EXPECT_EQ(linesIn(dir_ / "saved.dxf"), 1u);
  EXPECT_EQ(doc().name(), "Drawing3.dwg");
  // A template's contents under a name of its own, untitled.
  run({"new", at("saved.dwg")});
  EXPECT_EQ(lines(), 1u);
  EXPECT_TRUE(doc().path().empty());
}

TEST_F(FileCommandsTest, ScriptsFeedTheCommandLineAndNest) {
  std::ofstream(dir_ / "Inner.scr") << "line 0,0 2,0 \n";
  std::ofstream(dir_ / "outer.scr")
      << "line 0,0 1,0 \nscript " << at("inner") << "\nline 0,0 3,0 \n";
  run({"script", at("outer.scr"), "line", "0,0", "4,0", ""});
  std::vector<double> ends;
  for (db::ObjectId id : doc().database().modelSpaceEntities())
    ends.push_back(dynamic_cast<const db::Line*>(doc().database().peek(id))->endPoint().x);
  // The inner script runs where the outer one called it; the queue goes on after both.
  EXPECT_EQ(ends, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_TRUE(printed("\nEnter script file name <Drawing1.scr>: "));
  run({"script", at("missing.scr")});
  EXPECT_TRUE(printed("Cannot find script file"));
}

TEST_F(FileCommandsTest, ScriptStartedByAModuleRunsAfterItsCommand) {
  std::ofstream(dir_ / "ii.scr") << "line 0,0 5,0 \n";
  session_.commands().addCommand("QV_TEST", "QvLib", "LIB", editor::kCmdModal, [&] {
    EXPECT_EQ(session_.command({InputToken::typed("script"), InputToken::typed(at("ii.scr"))}),
              RTNORM);
  });
  run({"LIB"});
  EXPECT_EQ(lines(), 1u);
}

TEST_F(FileCommandsTest, PlotWritesSvgOrPdf) {
  run({"line", "0,0", "100,50", "", "plot", at("out.svg"), "plot", at("out.pdf"), "plot",
       at("plain")});
  std::string svg, pdf;
  os::readWholeFile(dir_ / "out.svg", svg);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  ASSERT_EQ(os::readWholeFile(dir_ / "out.pdf", pdf), ErrorStatus::eOk);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_TRUE(fs::exists(dir_ / "plain.svg"));
  EXPECT_TRUE(printed("\nEnter a file name <Drawing1.svg>: "));
  run({"plot", at("no/such/folder/x.svg")});
  EXPECT_TRUE(printed("Unable to plot"));
}

TEST_F(FileCommandsTest, APersonWithFiledia1ChoosesInTheDialog) {
  run({"saveas", at("picked.dwg")});
  session_.newDocument();
  ui::ScriptedPresenter presenter;
  presenter.answerFile(at("picked.dwg"));
  ui::setPresenter(&presenter);
  PersonInput person;
  person.push("open");
  session_.pushInput(person);
  session_.run();
  session_.popInput();
  ui::setPresenter(nullptr);
  EXPECT_EQ(doc().name(), "picked.dwg");
  EXPECT_EQ(presenter.pending(), 0u);
  EXPECT_FALSE(printed("\nEnter name of drawing to open: "));
}

}  // namespace
}  // namespace host::commands
