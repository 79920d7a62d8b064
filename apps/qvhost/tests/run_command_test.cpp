// The run subcommand: a script on a new or opened drawing, saved only when it ran to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "apps/qvhost/commands.h"
#include "host/base/interrupt.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/script_reader.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

class RunCommandTest : public ::testing::Test {
 protected:
  RunCommandTest() {
    dir = fs::temp_directory_path() /
          (std::string("qvhost_run_") + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.quiet = true;
  }
  ~RunCommandTest() override { fs::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }

  // Model-space lines of a saved drawing as "x1,y1-x2,y2".
  std::vector<std::string> savedLines(const fs::path& file) {
    host::dxf::ReadResult read = host::dxf::readDxfFile(file);
    EXPECT_TRUE(read.db) << file;
    std::vector<std::string> out;
    if (!read.db) return out;
    for (host::db::ObjectId id : read.db->modelSpaceEntities())
      if (auto* l = dynamic_cast<const host::db::Line*>(read.db->peek(id)))
        out.push_back(std::to_string(int(l->startPoint().x)) + "," +
                      std::to_string(int(l->startPoint().y)) + "-" +
                      std::to_string(int(l->endPoint().x)) + "," +
                      std::to_string(int(l->endPoint().y)));
    return out;
  }

  fs::path dir;
  SessionOptions options;
};

TEST_F(RunCommandTest, RunsAScriptWithLispAndSavesDxfAndPictures) {
  std::string script = write("plan.scr",
                             "; a line, then one from LISP values\n"
                             "line 0,0 100,0 \n"
                             "(setq p (list 0 50))\n"
                             "(command \"line\" p \"100,50\" \"\")\n");
  options.save = (dir / "out.dxf").string();
  options.svg = (dir / "out.svg").string();
  options.png = (dir / "out.png").string();
  EXPECT_EQ(runScript(script, options), 0);
  EXPECT_EQ(savedLines(options.save), (std::vector<std::string>{"0,0-100,0", "0,50-100,50"}));
  EXPECT_TRUE(fs::file_size(options.svg) > 0);
  std::ifstream png(options.png, std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(RunCommandTest, OpensADrawingAndAddsToIt) {
  options.save = (dir / "first.dxf").string();
  ASSERT_EQ(runScript(write("a.scr", "line 0,0 10,0 \n"), options), 0);
  options.open = options.save;
  options.save = (dir / "second.dxf").string();
  ASSERT_EQ(runScript(write("b.scr", "line 0,0 0,10 \n"), options), 0);
  EXPECT_EQ(savedLines(options.save), (std::vector<std::string>{"0,0-10,0", "0,0-0,10"}));
}

TEST_F(RunCommandTest, FailsWithoutSavingWhenTheScriptStopsOrCannotStart) {
  options.save = (dir / "out.dxf").string();
  struct Case {
    const char* name;
    std::string script;
  } cases[] = {
      {"unknown command", write("unknown.scr", "line 0,0 10,0 \nnosuch\n")},
      {"bad point", write("bad.scr", "line 0,0 x\n")},
      {"no such script", (dir / "missing.scr").string()},
      {"dialog step never used", write("dialog.scr", "line 0,0 10,0 \n#dialog Gone\n#close ok\n")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runScript(c.script, options), 1) << c.name;
    EXPECT_FALSE(fs::exists(options.save)) << c.name;
    // The run's directive hook went with it: nothing of it stops a later run.
    EXPECT_EQ(host::editor::directiveHandler(), nullptr) << c.name;
  }
  SessionOptions missingDrawing = options;
  missingDrawing.open = (dir / "missing.dxf").string();
  EXPECT_EQ(runScript(write("ok.scr", "line 0,0 10,0 \n"), missingDrawing), 1);
  SessionOptions missingModule = options;
  missingModule.moduleDir = dir.string();
  missingModule.load = {"QvNothing"};
  EXPECT_EQ(runScript(write("ok.scr", "line 0,0 10,0 \n"), missingModule), 1);
  EXPECT_FALSE(fs::exists(options.save));
}

// A script in code page 949 drew U+FFFD for its Korean and named no Korean drawing; when its
// OPEN failed it went on with the drawing already open, drew into it, saved it and ended with
// status 0.
TEST_F(RunCommandTest, ACodePage949ScriptKeepsItsKoreanAndStopsWhereOpenFails) {
  const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80";  // "한글"
  const std::string hangulCp949 = "\xC7\xD1\xB1\xDB";
  write(hangul + ".dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
  const std::string current =
      write("current.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
  const struct Case {
    const char* name;
    std::string script;
    int status;
    const char* said;  // on standard error
    std::vector<std::string> inKorean;
  } cases[] = {
      {"a Korean drawing opened",
       "open \"" + (dir / hangulCp949).string() + ".dxf\"\nline 0,0 10,0 \nqsave\n",
       0,
       "",
       {"0,0-10,0"}},
      {"a missing drawing",
       "open \"" + (dir / (hangulCp949 + "2")).string() + ".dxf\"\nline 0,0 20,0 \nqsave\n",
       1,
       "k.scr:1: Cannot find the specified drawing file",
       {"0,0-10,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions run = options;
    run.open = current;
    ::testing::internal::CaptureStderr();
    const int status = runScript(write("k.scr", c.script), run);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << errors;
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    EXPECT_EQ(savedLines(dir / (hangul + ".dxf")), c.inKorean);
    EXPECT_EQ(savedLines(current), std::vector<std::string>{});
  }
  // Korean text comes through whole.
  options.save = (dir / "text.dxf").string();
  ASSERT_EQ(runScript(write("t.scr", "text 0,0 10 0 " + hangulCp949 + "\n"), options), 0);
  host::dxf::ReadResult read = host::dxf::readDxfFile(options.save);
  ASSERT_TRUE(read.db);
  std::vector<std::string> texts;
  for (host::db::ObjectId id : read.db->modelSpaceEntities())
    if (auto* t = dynamic_cast<const host::db::Text*>(read.db->peek(id)))
      texts.push_back(t->textString());
  EXPECT_EQ(texts, std::vector<std::string>{hangul});
}

// A product module that finds no install record fails the run even when the script ran to its
// end, saying which record is missing and how to write it; the drawing is still saved.
TEST_F(RunCommandTest, AModuleWithoutItsInstallRecordFailsTheRun) {
  fs::create_directories(dir / "registry");
  const char* saved = std::getenv("QV_REGISTRY");
  std::string savedRegistry = saved ? saved : "";
  setenv("QV_REGISTRY", (dir / "registry").c_str(), 1);
  options.save = (dir / "out.dxf").string();
  options.moduleDir = QV_MODULE_BUILD_DIR;
  options.load = {"QvVersion"};
  ::testing::internal::CaptureStderr();
  int status = runScript(write("ver.scr", "line 0,0 10,0 \nQVVER\n"), options);
  std::string errors = ::testing::internal::GetCapturedStderr();
  if (saved)
    setenv("QV_REGISTRY", savedRegistry.c_str(), 1);
  else
    unsetenv("QV_REGISTRY");
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("qvhost install-record"), std::string::npos) << errors;
  EXPECT_NE(errors.find("SOFTWARE\\VELNOX\\Quarvent"), std::string::npos) << errors;
  EXPECT_EQ(savedLines(options.save), std::vector<std::string>{"0,0-10,0"});
}

// SIGTERM (or Ctrl-C) stops a script that would run for ever: it fails with the shell's status
// for the signal, nothing is saved, and a later run is unaffected.
TEST_F(RunCommandTest, ASignalStopsTheScriptAndSavesNothing) {
  host::InterruptHandlers handlers;  // the signal must not end the test before the run starts
  options.save = (dir / "out.dxf").string();
  std::string script = write("endless.scr", "line 0,0 10,0 \n(while t)\nline 0,0 0,10 \n");
  std::thread term([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(::getpid(), SIGTERM);
  });
  EXPECT_EQ(runScript(script, options), 128 + SIGTERM);
  term.join();
  EXPECT_FALSE(fs::exists(options.save));
  host::clearInterrupt();
  EXPECT_EQ(runScript(write("ok.scr", "line 0,0 10,0 \n"), options), 0);
  EXPECT_EQ(savedLines(options.save), (std::vector<std::string>{"0,0-10,0"}));
}

// A SIGTERM that came while the drawing was being saved let the run end with status 0, as if
// it had not been stopped.
TEST_F(RunCommandTest, ASignalDuringTheSaveLetsItEndWholeAndTheRunFails) {
  host::InterruptHandlers handlers;
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 100000; ++i)
    dxf += "0\nLINE\n8\n0\n10\n0\n20\n" + std::to_string(i) + "\n11\n10\n21\n" + std::to_string(i) +
           "\n";
  dxf += "0\nENDSEC\n0\nEOF\n";
  options.open = write("big.dxf", dxf);
  options.save = (dir / "saved" / "out.dxf").string();
  fs::create_directories(dir / "saved");
  const std::string script = write("last.scr", "line 0,0 10,0 \n");
  std::atomic<bool> done = false;
  std::thread term([&] {
    // The save has begun once its temporary file stands in the empty folder.
    while (!done && fs::is_empty(dir / "saved"))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!done) ::kill(::getpid(), SIGTERM);
  });
  const int status = runScript(script, options);
  done = true;
  term.join();
  EXPECT_EQ(status, 128 + SIGTERM);
  host::clearInterrupt();
  // What was saved is whole.
  EXPECT_EQ(savedLines(options.save).size(), 100001u);
}

}  // namespace
}  // namespace qvhost
