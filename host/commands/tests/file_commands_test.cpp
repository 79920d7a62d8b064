// NEW, OPEN, QSAVE, SAVE, SAVEAS, END, SCRIPT and PLOT with files in a temporary folder: the
// names asked, the questions about changes and existing files, a session that ends only once
// its drawing is saved, scripts within scripts, and plot files.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/editor/tests/person_input.h"
#include "host/os/atomic_file.h"
#include "host/ui/scripted_presenter.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;
using editor::InputToken;

// Answers typed by a person (file dialogs are for a person).
using host::editor::PersonInput;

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

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileCommandsTest, SaveasTakesTheVersionToWriteAndQsaveKeepsIt) {
  run({"line", "0,0", "1,0", "", "saveas", "R2018", at("plan.dwg")});
  EXPECT_TRUE(printed("\nFile format: R2018 DXF"));
  EXPECT_NE(slurp(dir_ / "plan.dxf").find("$ACADVER\n  1\nAC1032\n"), std::string::npos);
  run({"line", "0,0", "2,0", "", "_qsave"});
  EXPECT_NE(slurp(dir_ / "plan.dxf").find("$ACADVER\n  1\nAC1032\n"), std::string::npos);
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 2u);
  run({"saveas", "2000", at("old.dwg")});
  EXPECT_NE(slurp(dir_ / "old.dxf").find("$ACADVER\n  1\nAC1015\n"), std::string::npos);
}

TEST_F(FileCommandsTest, SaveasR2000SaysWhenBinaryBodiesCannotGoWithTheDrawing) {
  const fs::path bodies =
      fs::path(QV_SOURCE_DIR) / "host/dxf/tests/fixtures/acdsdata/two_regions_r2018.dxf";
  fs::copy_file(bodies, dir_ / "regions.dxf");
  const std::string warning = "\nR2000 DXF cannot hold the binary bodies";
  run({"open", at("regions.dxf"), "saveas", "R2018", at("kept.dxf")});
  EXPECT_FALSE(printed(warning));
  EXPECT_NE(slurp(dir_ / "kept.dxf").find("ACDSDATA"), std::string::npos);
  run({"saveas", "R2000", at("old.dxf")});
  EXPECT_TRUE(printed(warning));
  EXPECT_EQ(slurp(dir_ / "old.dxf").find("ACDSDATA"), std::string::npos);
}

TEST_F(FileCommandsTest, SaveasNamesTheDrawingAndQsaveKeepsToIt) {
  run({"line", "0,0", "1,0", "", "saveas", at("plan.dwg")});
  EXPECT_TRUE(printed("\nSave drawing as <Drawing1.dxf>: "));
  EXPECT_TRUE(fs::exists(dir_ / "plan.dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "plan.dwg"));
  EXPECT_TRUE(printed("\nDrawing saved as " + (dir_ / "plan.dxf").string() +
                      " (a .dwg name is written as DXF)."));
  EXPECT_EQ(doc().name(), "plan.dwg");
  EXPECT_EQ(dbmod(), 0);
  run({"line", "0,0", "2,0", "", "_qsave"});
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 2u);
  // The file QSAVE wrote over is kept beside it.
  EXPECT_EQ(linesIn(dir_ / "plan.bak"), 1u);
  EXPECT_EQ(dbmod(), 0);
  // A name without an extension is a drawing; Enter keeps the current name.
  run({"saveas", at("copy"), "saveas", ""});
  EXPECT_EQ(linesIn(dir_ / "copy.dxf"), 2u);
  EXPECT_EQ(doc().name(), "copy.dwg");
}

// A QSAVE that could not finish (a file size limit, a read-only drawing) had truncated or
// replaced the old backup before it failed, and a backup that was a link wrote over the file it
// pointed to. The backup now takes the old one's place only once the drawing is saved, and
// replaces a link rather than writing through it.
TEST_F(FileCommandsTest, QsaveKeepsTheOldBackupUntilTheDrawingIsSaved) {
  run({"line", "0,0", "1,0", "", "saveas", at("plan.dwg")});
  const std::string drawing = slurp(dir_ / "plan.dxf"), backup = "the old backup\n",
                    other = "another drawing\n";
  struct Case {
    const char* name;
    rlim_t sizeLimit;  // bytes; 0 for none
    bool readOnly;
    bool backupIsLink;
    std::vector<std::string> said;  // empty: the drawing is saved
  };
  const std::string unableToWrite = "\nUnable to write " + at("plan.dxf") + ": ";
  const std::string unableToKeep = "\nUnable to keep " + at("plan.bak") + ": ";
  const Case cases[] = {
      {"the new drawing past the size limit",
       drawing.size() + 64,
       false,
       false,
       {unableToWrite + "the file size limit is reached."}},
      {"the backup past the size limit too",
       drawing.size() / 2,
       false,
       false,
       {unableToKeep + "the file size limit is reached.",
        unableToWrite + "the file size limit is reached."}},
      {"a read-only drawing", 0, true, false, {unableToWrite + "the file is read-only."}},
      {"a backup that is a link to another drawing", 0, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(os::writeFileAtomically(dir_ / "plan.dxf", drawing), ErrorStatus::eOk);
    ASSERT_EQ(os::writeFileAtomically(dir_ / "other.dxf", other), ErrorStatus::eOk);
    fs::remove(dir_ / "plan.bak");
    if (c.backupIsLink)
      fs::create_symlink("other.dxf", dir_ / "plan.bak");
    else
      ASSERT_EQ(os::writeFileAtomically(dir_ / "plan.bak", backup), ErrorStatus::eOk);
    if (c.readOnly) fs::permissions(dir_ / "plan.dxf", fs::perms::owner_read);
    run({"line", "0,0", "2,0", "3,0", "4,0", "5,0", ""});
    session_.transcript().clear();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (c.sizeLimit) {
      os::failWritesPastSizeLimit();
      rlimit limited = saved;
      limited.rlim_cur = c.sizeLimit;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    // A save that fails stops the script at its line.
    input_.push("qsave");
    std::string error;
    EXPECT_EQ(session_.run(&error), c.said.empty()) << error;
    if (!c.said.empty()) {
      EXPECT_EQ(error, c.said.back().substr(1));
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    fs::permissions(dir_ / "plan.dxf", fs::perms::owner_read | fs::perms::owner_write);

    const std::string& said = session_.transcript().text();
    std::size_t from = 0;
    for (const std::string& line : c.said) {
      from = said.find(line, from);
      EXPECT_NE(from, std::string::npos) << line << " not in:" << said;
    }
    EXPECT_EQ(slurp(dir_ / "other.dxf"), other);
    if (c.said.empty()) {
      EXPECT_FALSE(fs::is_symlink(dir_ / "plan.bak"));
      EXPECT_EQ(slurp(dir_ / "plan.bak"), drawing);
      EXPECT_EQ(linesIn(dir_ / "plan.dxf"), lines());
      EXPECT_EQ(dbmod(), 0);
    } else {
      EXPECT_EQ(slurp(dir_ / "plan.dxf"), drawing);
      EXPECT_EQ(slurp(dir_ / "plan.bak"), backup);
      EXPECT_EQ(dbmod(), 1);
    }
    // No temporary of either file is left.
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
      files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"other.dxf", "plan.bak", "plan.dxf"}));
  }
}

// The old drawing went into its ".bak" only after the new one had replaced it: a program killed
// between the two renames left the old version nowhere. The renames are watched in the order
// the folder saw them.
TEST_F(FileCommandsTest, QsaveKeepsTheOldDrawingAsBackupBeforeReplacingIt) {
  run({"line", "0,0", "1,0", "", "saveas", at("plan.dwg"), "line", "0,0", "2,0", ""});
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_MOVED_TO), 0);
  run({"qsave"});
  std::vector<std::string> renamedTo;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if (event->len) renamedTo.emplace_back(event->name);
      p += sizeof(inotify_event) + event->len;
    }
  ::close(watch);
  EXPECT_EQ(renamedTo, (std::vector<std::string>{"plan.bak", "plan.dxf"}));
  EXPECT_EQ(linesIn(dir_ / "plan.bak"), 1u);
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 2u);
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

TEST_F(FileCommandsTest, SaveKeepsTheDrawingsNameAndAsksForOneOnlyWhenItHasNone) {
  run({"line", "0,0", "1,0", "", "save", at("plan.dwg")});
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 1u);
  EXPECT_EQ(doc().name(), "plan.dwg");
  run({"line", "0,0", "2,0", "", "_save"});
  EXPECT_EQ(linesIn(dir_ / "plan.dxf"), 2u);
  EXPECT_EQ(linesIn(dir_ / "plan.bak"), 1u);
  EXPECT_EQ(doc().name(), "plan.dwg");
  EXPECT_EQ(dbmod(), 0);
  const std::string& said = session_.transcript().text();
  EXPECT_EQ(said.find("\nSave drawing as <Drawing1.dxf>: "),
            said.rfind("\nSave drawing as "));  // asked once, for the untitled drawing
  // Nothing else is left in the folder: no temporary file of either save.
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_))
    files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"plan.bak", "plan.dxf"}));
}

TEST_F(FileCommandsTest, EndSavesTheDrawingThenNothingMoreRuns) {
  run({"saveas", at("a.dwg"), "line", "0,0", "1,0", "", "end", "line", "0,0", "2,0", ""});
  EXPECT_TRUE(session_.quitRequested());
  EXPECT_EQ(linesIn(dir_ / "a.dxf"), 1u);
  EXPECT_TRUE(fs::exists(dir_ / "a.bak"));
  EXPECT_EQ(lines(), 1u);
  EXPECT_EQ(input_.size(), 4u);  // the LINE after END was never read
}

TEST_F(FileCommandsTest, EndOfAnUntitledDrawingTakesTheNameAndOffersTheOtherDrawingsChanges) {
  run({"line", "0,0", "1,0", ""});
  session_.newDocument();
  run({"line", "0,0", "2,0", "", "end", at("two"), "n"});
  EXPECT_TRUE(session_.quitRequested());
  EXPECT_TRUE(printed("\nSave drawing as <Drawing2.dxf>: "));
  EXPECT_TRUE(printed("\nSave changes to Drawing1.dxf? [Yes/No/Cancel] <Y>: "));
  EXPECT_EQ(linesIn(dir_ / "two.dxf"), 1u);
  EXPECT_EQ(session_.documents().front()->name(), "Drawing1.dwg");
  EXPECT_EQ(session_.documents().back()->name(), "two.dwg");
}

TEST_F(FileCommandsTest, EndWithoutASaveKeepsTheSession) {
  ASSERT_EQ(os::writeFileAtomically(dir_ / "old.dxf", "keep"), ErrorStatus::eOk);
  const InputToken escape = InputToken::ofKind(InputToken::Kind::kCancel);
  struct Case {
    const char* name;
    std::vector<InputToken> answers;  // after END
    bool person = false;              // FILEDIA 1: a person cancels the file dialog
    bool otherDrawingChanged = false;
    bool saveFails = false;
  };
  const Case cases[] = {
      {"Escape at the name", {escape}},
      {"the file dialog cancelled", {}, true},
      {"a folder that is not there", {InputToken::typed(at("no/such/x.dwg"))}, false, false, true},
      {"an existing file kept", {InputToken::typed(at("old.dwg")), InputToken::typed("n")}},
      {"another drawing's changes cancelled",
       {InputToken::typed(at("second.dwg")), InputToken::typed("cancel")},
       false,
       true},
  };
  ui::ScriptedPresenter presenter;
  ui::setPresenter(&presenter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherDrawingChanged) {
      run({"line", "0,0", "1,0", ""});
      session_.newDocument();
    }
    PersonInput person;
    editor::QueueInput& in = c.person ? person : input_;
    if (c.person) {
      presenter.cancelFile();
      session_.pushInput(person);
    }
    in.push("end");
    for (const InputToken& t : c.answers)
      in.push(t);
    in.push("redraw");
    std::string error;
    // A save that fails stops the script there; else the command after END runs.
    EXPECT_EQ(session_.run(&error), !c.saveFails) << error;
    if (c.person) session_.popInput();
    EXPECT_FALSE(session_.quitRequested());
    EXPECT_EQ(in.empty(), !c.saveFails);
    while (!in.empty())
      in.next("");
  }
  ui::setPresenter(nullptr);
  EXPECT_EQ(presenter.pending(), 0u);
  EXPECT_TRUE(printed("\nUnable to write " + at("no/such/x.dxf")));
  std::string text;
  os::readWholeFile(dir_ / "old.dxf", text);
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(fs::exists(dir_ / "x.dxf"));
}

TEST_F(FileCommandsTest, OpenAsksBeforeChangesAreDiscardedThenOpensADocumentOfItsOwn) {
  run({"saveas", at("a.dwg"), "line", "0,0", "1,0", "", "saveas", at("b.dwg"), "line", "0,0", "2,0",
       ""});
  ASSERT_EQ(dbmod(), 1);
  editor::Document* b = &doc();
  // Enter and No keep the drawing and open nothing.
  for (const char* answer : {"", "n"}) {
    run({"open", answer});
    EXPECT_EQ(&doc(), b);
    EXPECT_EQ(dbmod(), 1);
  }
  EXPECT_TRUE(printed("\nReally want to discard all changes to drawing? <N>: "));
  // Yes gives the changes up: "b" closes unsaved once "a" is open (as the modules send it).
  EXPECT_EQ(session_.command({InputToken::typed("open"), InputToken::typed("y"),
                              InputToken::typed(at("A.DWG"))}),
            RTNORM);
  EXPECT_EQ(doc().name(), "a.dwg");
  EXPECT_EQ(lines(), 0u);  // "a" was saved before its line
  EXPECT_EQ(linesIn(dir_ / "b.dxf"), 1u);
  EXPECT_EQ(session_.documents().size(), 1u);
  // Without changes nothing is asked and the drawing left stays open; one already open becomes
  // current again.
  run({"open", at("b.dwg"), "open", at("a.dwg")});
  EXPECT_EQ(doc().name(), "a.dwg");
  EXPECT_EQ(session_.documents().size(), 2u);
  // A drawing whose changes are given up can be read again from its file.
  run({"line", "0,0", "3,0", "", "open", "y", at("a.dwg")});
  EXPECT_EQ(doc().name(), "a.dwg");
  EXPECT_EQ(lines(), 0u);
  EXPECT_EQ(session_.documents().size(), 2u);
}

// A drawing open already and asked for by another spelling of its file must become current: a
// second copy of it would save over the first.
TEST_F(FileCommandsTest, OpenOfADrawingOpenAlreadyUnderAnotherNameMakesItCurrent) {
  fs::create_directories(dir_ / "sub");
  run({"saveas", at("a.dwg")});
  editor::Document* a = &doc();
  for (const std::string& name : {at("a"), at("a.dxf"), at("A.DXF"), at("sub/../a.dwg")}) {
    SCOPED_TRACE(name);
    session_.newDocument();
    const std::size_t open = session_.documents().size();
    run({"open", name});
    EXPECT_EQ(&doc(), a);
    EXPECT_EQ(session_.documents().size(), open);
  }
}

// A script saved in code page 949 named no Korean drawing, and a script whose OPEN failed went
// on with the drawing that was current: its lines went into that drawing and its QSAVE saved
// them there. A person who mistypes a name is told and goes on.
TEST_F(FileCommandsTest, AScriptOpensKoreanDrawingsAndStopsWhereOpenFails) {
  const std::string korean = "\xED\x95\x9C\xEA\xB8\x80 \xEB\x8F\x84\xEB\xA9\xB4";  // "한글 도면"
  const std::string koreanCp949 = "\xC7\xD1\xB1\xDB \xB5\xB5\xB8\xE9";
  const std::string oneLine =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n"
      "0.0\n  0\nENDSEC\n  0\nEOF\n";
  const struct Case {
    const char* name;
    std::string script;         // its bytes, %s standing for the folder
    const char* stoppedAt;      // "" when the script runs through
    std::size_t linesInKorean;  // in the Korean drawing's file afterwards
  } cases[] = {
      {"code page 949", "open \"%s/" + koreanCp949 + ".dxf\"\nline 0,0 5,0 \nqsave\n", "", 2},
      {"UTF-8", "open\n\"%s/" + korean + ".dxf\"\nline 0,0 5,0 \nqsave\n", "", 2},
      {"a missing drawing", "open \"%s/" + korean + " 2.dxf\"\nline 0,0 5,0 \nqsave\n",
       "korean.scr:1: Cannot find the specified drawing file", 1},
      {"a file that is no drawing", "open\n%s/plan.scr\nline 0,0 5,0 \nqsave\n",
       "korean.scr:2: Cannot open", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (!session_.documents().empty())
      session_.closeDocument(*session_.documents().back());
    session_.newDocument();
    ASSERT_EQ(os::writeFileAtomically(dir_ / (korean + ".dxf"), oneLine), ErrorStatus::eOk);
    ASSERT_EQ(os::writeFileAtomically(dir_ / "current.dxf", oneLine), ErrorStatus::eOk);
    ASSERT_EQ(os::writeFileAtomically(dir_ / "plan.scr", "not a drawing\n"), ErrorStatus::eOk);
    std::string script = c.script;
    script.replace(script.find("%s"), 2, dir_.string());
    ASSERT_EQ(os::writeFileAtomically(dir_ / "korean.scr", script), ErrorStatus::eOk);
    run({"open", at("current.dxf")});
    editor::Document* current = &doc();

    editor::ScriptInput typed("script\n" + at("korean.scr") + "\n", "typed.scr");
    session_.pushInput(typed);
    std::string error;
    const bool ran = session_.run(&error);
    while (session_.outerInput() != &input_)
      session_.popInput();
    if (*c.stoppedAt) {
      EXPECT_FALSE(ran);
      EXPECT_NE(error.find(c.stoppedAt), std::string::npos) << error;
      // Nothing after that line touched the drawing still current.
      EXPECT_EQ(&doc(), current);
      EXPECT_EQ(lines(), 1u);
      EXPECT_EQ(dbmod(), 0);
    } else {
      EXPECT_TRUE(ran) << error;
      EXPECT_EQ(doc().name(), korean + ".dxf");
    }
    EXPECT_EQ(linesIn(dir_ / "current.dxf"), 1u);
    EXPECT_EQ(linesIn(dir_ / (korean + ".dxf")), c.linesInKorean);
  }
  // A person is told and goes on, after a mistyped name and after a script of theirs that
  // stopped: the session had ended there, the person's drawing with it.
  PersonInput person;
  for (const char* answer :
       {"filedia", "0", "open", "none.dwg", "line", "0,0", "9,0", "", "script"})
    person.push(answer);
  person.push(at("korean.scr"));
  for (const char* answer : {"line", "0,0", "8,0", ""})
    person.push(answer);
  session_.pushInput(person);
  EXPECT_TRUE(session_.run());
  EXPECT_EQ(session_.outerInput(), &person);
  session_.popInput();
  EXPECT_TRUE(printed("Cannot find the specified drawing file"));
  // The drawing has changes: OPEN asks first, and the script's name is no answer to that.
  EXPECT_TRUE(printed("\nkorean.scr:2: Invalid option keyword."));
  EXPECT_EQ(lines(), 3u);
  EXPECT_EQ(linesIn(dir_ / "current.dxf"), 1u);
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

// A scripted file name with blanks comes in double quotes: each file prompt took only the part
// before the first blank, and the next word ran as an answer of its own.
TEST_F(FileCommandsTest, AQuotedFileNameKeepsItsBlanksAtEveryFilePrompt) {
  std::ofstream(dir_ / "my lines.lin") << "*MINE,mine\nA,.5,-.25\n";
  struct Case {
    std::string script;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"line 0,0 1,0 \nsaveas \"" + at("my plan.dwg") + "\"\n",
       [&] { return linesIn(dir_ / "my plan.dxf") == 1; }},
      {"wblock \"" + at("whole copy.dwg") + "\" *\n",
       [&] { return linesIn(dir_ / "whole copy.dxf") == 1; }},
      {"-linetype load MINE \"" + at("my lines.lin") + "\" \n",
       [&] { return !doc().database().findRecord(db::Database::kLinetypeTable, "MINE").isNull(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ofstream(dir_ / "names.scr") << c.script;
    run({"script", at("names.scr")});
    EXPECT_TRUE(c.done()) << session_.transcript().text();
  }
  EXPECT_FALSE(printed("Unknown command"));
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
  // Not detailed: layout, page setup, device, file, proceed.
  run({"line",   "0,0", "100,50", "", "-plot", "",          "",  "", "", at("out.svg"), "",  //
       "-plot",  "n",   "model",  "", "pdf",   at("out"),   "y",                             //
       "_-plot", "",    "",       "", "svg",   at("plain"), ""});
  std::string svg, pdf;
  os::readWholeFile(dir_ / "out.svg", svg);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  ASSERT_EQ(os::readWholeFile(dir_ / "out.pdf", pdf), ErrorStatus::eOk);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_TRUE(fs::exists(dir_ / "plain.svg"));
  for (const char* prompt :
       {"\nDetailed plot configuration? [Yes/No] <No>: ", "\nEnter a layout name or [?] <Model>: ",
        "\nEnter a page setup name <>: ", "\nEnter an output device name or [?] <SVG>: ",
        "\nEnter file name to plot to <Drawing1-Model.svg>: ",
        "\nEnter file name to plot to <Drawing1-Model.pdf>: ",
        "\nProceed with plot [Yes/No] <Y>: "})
    EXPECT_TRUE(printed(prompt)) << prompt;
  run({"-plot", "", "", "", "", at("no/such/folder/x.svg"), ""});
  EXPECT_TRUE(printed("Unable to plot"));
}

// The width of the picture in pixels and the SVG's text.
std::pair<int, std::string> picture(const fs::path& file) {
  std::string svg;
  os::readWholeFile(file, svg);
  std::size_t at = svg.find("width=\"");
  return {at == std::string::npos ? -1 : std::atoi(svg.c_str() + at + 7), svg};
}

TEST_F(FileCommandsTest, DetailedPlotConfigurationSetsThePage) {
  struct Case {
    const char* name;
    std::vector<std::string> page;  // paper ... lineweights
    int width;                      // pixels: the paper's width at 96 dpi
  };
  const Case cases[] = {
      {"A3 landscape, a window at 1=1",
       {"A3", "m", "l", "n", "w", "0,0", "100,50", "1=1", "0,0", "n", "n"},
       1587},
      {"A4 portrait, extents fitted, centred",
       {"ISO A4 (297.00 x 210.00 MM)", "", "p", "", "e", "f", "c", "y", "", "y"},
       794},
      {"defaults throughout", {"", "", "", "", "", "", "", "", "", ""}, 1123},
      {"limits in inches at 1:100", {"ansi a", "i", "", "y", "l", "1:100", "", "y", ".", ""}, 1056},
  };
  run({"line", "0,0", "100,50", ""});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = at("page" + std::to_string(n++) + ".svg");
    std::vector<std::string> answers{"-plot", "y", "", "svg"};
    answers.insert(answers.end(), c.page.begin(), c.page.end());
    answers.insert(answers.end(), {file, "n", "y"});
    run(answers);
    auto [width, svg] = picture(file);
    EXPECT_EQ(width, c.width);
    EXPECT_NE(svg.find("<path"), std::string::npos);
  }
  EXPECT_TRUE(printed("\nEnter paper size or [?] <ISO A4 (297.00 x 210.00 MM)>: "));
  for (const char* prompt :
       {"\nEnter paper units [Inches/Millimeters] <Millimeters>: ",
        "\nEnter drawing orientation [Portrait/Landscape] <Landscape>: ",
        "\nPlot upside down? [Yes/No] <No>: ",
        "\nEnter plot area [Display/Extents/Limits/Window] <Display>: ",
        "\nEnter plot scale (Plotted Millimeters=Drawing Units) or [Fit] <Fit>: ",
        "\nEnter plot scale (Plotted Inches=Drawing Units) or [Fit] <Fit>: ",
        "\nEnter plot offset (x,y) or [Center] <0.00,0.00>: ",
        "\nPlot with plot styles? [Yes/No] <Yes>: ",
        "\nEnter plot style table name or [?] (enter . for none) <>: ",
        "\nPlot with lineweights? [Yes/No] <Yes>: ", "\nSave changes to model tab [Yes/No]? <N> "})
    EXPECT_TRUE(printed(prompt)) << prompt;
}

TEST_F(FileCommandsTest, PlotRefusalsInAScriptWriteNothing) {
  const std::vector<std::vector<std::string>> calls = {
      {"-plot", "n", "", "", "HP LaserJet 4"},            // no such device
      {"-plot", "y", "Layout9"},                          // only the model is plotted
      {"-plot", "y", "", "", "B7"},                       // no such paper
      {"-plot", "y", "", "", "", "", "", "", "", "1/2"},  // not a scale
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.back());
    int rc = 0;
    session_.commands().addCommand("QV_TEST", "QvPlot", "PLOTCALL", editor::kCmdModal, [&] {
      std::vector<InputToken> tokens;
      for (const std::string& a : call)
        tokens.push_back(InputToken::typed(a));
      rc = session_.command(tokens);
    });
    input_.push("PLOTCALL");
    session_.run();
    EXPECT_EQ(rc, RTERROR);
  }
  // Answering No to Proceed leaves no file.
  run({"-plot", "", "", "", "", at("not.svg"), "n"});
  EXPECT_FALSE(fs::exists(dir_ / "not.svg"));
  EXPECT_TRUE(fs::is_empty(dir_));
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

namespace host::commands {
namespace {

// A script whose answer is refused right after OPEN takes back only the failing command: the
// opened drawing keeps what it was read with.
TEST_F(FileCommandsTest, RefusedAnswerAfterOpenKeepsTheOpenedDrawing) {
  run({"line", "0,0", "1,0", "", "saveas", at("a.dwg"), "new", ""});
  ASSERT_EQ(lines(), 0u);
  editor::ScriptInput script("open\n" + at("a.dwg") + "\ncircle\nabc\n", "plot.scr");
  session_.pushInput(script);
  std::string error;
  EXPECT_FALSE(session_.run(&error));
  session_.popInput();
  EXPECT_NE(error.find("plot.scr:4"), std::string::npos) << error;
  EXPECT_EQ(doc().name(), "a.dwg");
  EXPECT_EQ(lines(), 1u);
}

}  // namespace
}  // namespace host::commands
