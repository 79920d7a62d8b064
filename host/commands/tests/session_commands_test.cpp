// The command line a drafter expects: aliases from acad.pgp (read again by REINIT), texts with
// blanks in scripts, HELP and QUIT.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <string>

#include <filesystem>
#include <fstream>

#include "host/commands/host_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/text.h"
#include "host/db/typed_value.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;

class SessionCommandsTest : public ::testing::Test {
 protected:
  SessionCommandsTest() {
    registerHostCommands(session);
    doc = &session.newDocument();
  }

  bool run(const std::string& script, std::string* error = nullptr) {
    editor::ScriptInput in(script, "t.scr");
    session.pushInput(in);
    bool ok = session.run(error);
    session.popInput();
    return ok;
  }

  std::vector<std::string> made() {
    std::vector<std::string> out;
    db::Database& db = doc->database();
    for (db::ObjectId id : db.modelSpaceEntities()) {
      const db::DbObject* o = db.peek(id);
      if (auto* t = dynamic_cast<const db::Text*>(o))
        out.push_back("TEXT \"" + t->textString() + "\" " + testing::num(t->height()));
      else
        out.push_back(testing::describe(o));
    }
    return out;
  }

  editor::Session session;
  editor::Document* doc = nullptr;
};

TEST_F(SessionCommandsTest, TheHostsAliasFileGivesTheUsualShortNames) {
  std::string error;
  ASSERT_TRUE(run("L 0,0 10,0 \nC 5,5 2\n_.pl 0,0 1,1 \nCO l  0,0 0,5\n", &error))
      << error << session.transcript().text();
  EXPECT_EQ(made(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", "CIRCLE (5,5,0) 2",
                                              "LWPOLYLINE (0,0) (1,1)", "LWPOLYLINE (0,5) (1,6)"}));
  // Every alias of the file names a command the host has, or one that comes with a module or
  // is still to come (hatches and dimensions).
  for (const editor::CommandAlias& a : session.commands().aliases()) {
    bool later = a.command.find("HATCH") != std::string::npos ||
                 a.command.find("BOUNDARY") != std::string::npos ||
                 a.command.rfind("DIM", 0) == 0 || a.command.rfind("QV", 0) == 0;
    EXPECT_TRUE(later || session.commands().lookup(a.command)) << a.alias << " " << a.command;
  }
}

TEST_F(SessionCommandsTest, ReinitReadsTheAliasFileAgain) {
  fs::path dir = fs::temp_directory_path() / ("qv_reinit_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "ACAD.PGP") << "KK, *LINE\n";
  const char* saved = std::getenv("QV_SUPPORT_DIR");
  std::string keep = saved ? saved : "";
  setenv("QV_SUPPORT_DIR", dir.c_str(), 1);
  std::string error;
  EXPECT_FALSE(run("KK\n", &error));  // not read yet
  EXPECT_NE(error.find("KK"), std::string::npos) << error;
  // The file read again holds KK and no longer L.
  EXPECT_FALSE(run("reinit\nkk 0,0 1,0 \nl\n", &error));
  EXPECT_NE(error.find("t.scr:3"), std::string::npos) << error;
  EXPECT_EQ(made(), (std::vector<std::string>{"LINE (0,0,0) (1,0,0)"}));
  EXPECT_NE(session.transcript().text().find("Unknown command \"L\""), std::string::npos);
  if (saved)
    setenv("QV_SUPPORT_DIR", keep.c_str(), 1);
  else
    unsetenv("QV_SUPPORT_DIR");
  fs::remove_all(dir);
}

// The product puts its folder holding ACAD.PGP on the support path: that file is the one read.
TEST_F(SessionCommandsTest, TheSupportPathsAliasFileComesFirst) {
  fs::path dir = fs::temp_directory_path() / ("qv_pgp_path_test_" + std::to_string(getpid()));
  fs::create_directories(dir / "R14");
  std::ofstream(dir / "R14" / "ACAD.pgp") << ";[ACAD]\nQQ,            *LINE\n";
  session.sysvars().set(
      nullptr, "ACADPREFIX",
      db::TypedValue(editor::RTSTR, (dir / "none").string() + ";" + (dir / "R14").string()), true);
  std::string error;
  EXPECT_TRUE(run("reinit\nQQ 0,0 1,0 \n", &error)) << error;
  EXPECT_EQ(made(), (std::vector<std::string>{"LINE (0,0,0) (1,0,0)"}));
  EXPECT_FALSE(run("L\n", &error));
  fs::remove_all(dir);
}

TEST_F(SessionCommandsTest, TextPromptsTakeTheRestOfAScriptLine) {
  std::string error;
  ASSERT_TRUE(
      run("text 0,0 250 0 침실 1\n"
          "dtext 0,500 100 0 거실 및 주방\n\n"
          "line 0,0 1,0 \n",
          &error))
      << error;
  EXPECT_EQ(made(), (std::vector<std::string>{"TEXT \"침실 1\" 250", "TEXT \"거실 및 주방\" 100",
                                              "LINE (0,0,0) (1,0,0)"}));
}

TEST_F(SessionCommandsTest, HelpListsTheCommandsAndQuitAsksToSave) {
  // Enter at the name lists every command, with its line where the host has one.
  ASSERT_TRUE(run("?\n\n"));
  const std::string& text = session.transcript().text();
  EXPECT_NE(text.find("Commands of the host:"), std::string::npos) << text;
  for (const char* name : {"LINE", "QUIT", "REINIT", "ZOOM"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_NE(text.find("\n  REDO          Makes again what the last U or UNDO took back"),
            std::string::npos)
      << text;
  ASSERT_TRUE(run("help line\nhelp nosuch\n"));
  EXPECT_NE(text.find("\nLINE: Draws straight line segments"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNo command \"NOSUCH\"."), std::string::npos) << text;
  // A module's command is described by the line the module gave, whenever it gave it.
  session.commands().describe("QVWALLDRAW", "벽체를 그립니다");
  session.commands().addCommand(
      "QV_TEST", "QvWallDraw", "WallDraw", editor::kCmdModal, [] {}, "Qv90WallDraw");
  ASSERT_TRUE(run("help walldraw\n?\n\n"));
  EXPECT_NE(text.find("\nQVWALLDRAW (Qv90WallDraw): 벽체를 그립니다"), std::string::npos) << text;
  EXPECT_NE(text.find("Commands of Qv90WallDraw:\n  QVWALLDRAW    벽체를 그립니다"),
            std::string::npos)
      << text;
  ASSERT_TRUE(run("line 0,0 1,0 \nquit cancel\nquit no\nline 0,0 0,1 \n"));
  EXPECT_TRUE(session.quitRequested());
  EXPECT_NE(session.transcript().text().find("Save changes to Drawing1.dxf?"), std::string::npos);
  EXPECT_EQ(made().size(), 1u);  // nothing ran after QUIT
}

}  // namespace
}  // namespace host::commands
