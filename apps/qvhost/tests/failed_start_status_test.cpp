// A session fed by a file or a pipe whose start-up script stopped on a failed OPEN, whose piped
// OPEN failed, or that started without a module of its start-up list, ran and saved and still
// ended with status 0; a person at a terminal is only told, as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/qvhost/tests/host_test_environment.h"
#include "apps/qvhost/tests/pty_program.h"
#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kOpenFailed = "Cannot find the specified drawing file";
constexpr const char* kModuleRefused = "모듈을 불러오지 못했습니다";

class FailedStartStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshHostTestFolder("qvhost_failed_start");
    fs::create_directories(dir_ / "modules");
    std::ofstream(dir_ / "draw.scr") << drawing();
    std::ofstream(dir_ / "open.scr") << failedOpen() + drawing();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A line drawn and the drawing saved as out.dxf, as a script or as typed lines.
  std::string drawing() const {
    return "line\n0,0\n10,0\n\nsaveas\n" + (dir_ / "out.dxf").string() + "\n";
  }
  // An OPEN of a drawing that is not there.
  std::string failedOpen() const { return "open\n" + (dir_ / "missing.dxf").string() + "\n"; }

  // A start-up list in the start folder naming a module whose file was cut short (a copy that
  // stopped), with the version module after it.
  void cutShortModule() {
    const fs::path built = fs::path(QV_MODULE_BUILD_DIR) / "QvVersion.so";
    fs::copy_file(built, dir_ / "modules" / "QvCut.so", fs::copy_options::overwrite_existing);
    fs::resize_file(dir_ / "modules" / "QvCut.so", fs::file_size(built) / 2);
    fs::copy_file(built, dir_ / "modules" / "QvVersion.so", fs::copy_options::overwrite_existing);
    std::ofstream(dir_ / "acad.rx") << "QvCut\nQvVersion\n";
  }
  void noStartupList() { fs::remove(dir_ / "acad.rx"); }

  std::string environment() const {
    return "env -u QV_MODULE_DIR QV_REGISTRY='" + (dir_ / "registry").string() +
           "' QV_WINDOWS_DIR='" + dir_.string() + "' XDG_RUNTIME_DIR='" + (dir_ / "run").string() +
           "' ";
  }
  // The host's status with `args`, its standard input `typed` from a file; `errors` what it said.
  int run(const std::string& args, const std::string& typed, std::string& errors) {
    std::ofstream(dir_ / "input.txt") << typed;
    fs::remove(dir_ / "out.dxf");
    const std::string command = "cd '" + dir_.string() + "' && exec " + environment() +
                                QV_HOST_PROGRAM " " + args + " --module-dir '" +
                                (dir_ / "modules").string() + "' <input.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    std::ifstream in(dir_ / "err.txt");
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return qvtest::exitCode(raw, errors, "qvhost");
  }

  fs::path dir_;
};

TEST_F(FailedStartStatus, ASessionFedByAScriptOrAPipeFailsAfterDoingItsWork) {
  const struct Case {
    const char* name;
    bool cutShort;
    std::string args, typed;
    int status;
    const char* told;  // what stderr names, or nothing
    bool saved;        // the script or the lines typed got as far as their SAVEAS
  } cases[] = {
      {"a start script that ran whole", false, "/b draw.scr", "", 0, nullptr, true},
      {"a start script stopped on a failed OPEN", false, "/b open.scr", "", 1, kOpenFailed, false},
      {"a failed OPEN, then commands piped in", false, "/b open.scr", drawing(), 1, kOpenFailed,
       true},
      {"commands piped in with a failed OPEN", false, "", failedOpen() + drawing(), 1, kOpenFailed,
       true},
      {"a start script with a start-up module refused", true, "/b draw.scr", "", 1, kModuleRefused,
       true},
      {"commands piped in with a start-up module refused", true, "", drawing(), 1, kModuleRefused,
       true},
      {"commands piped in with every start-up module loaded", false, "", drawing(), 0, nullptr,
       true},
      {"a run with a start-up module refused", true, "run draw.scr", "", 1, kModuleRefused, true},
      {"a run with every start-up module loaded", false, "run draw.scr", "", 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cutShort)
      cutShortModule();
    else
      noStartupList();
    std::string errors;
    EXPECT_EQ(run(c.args, c.typed, errors), c.status) << errors;
    if (c.told)
      EXPECT_NE(errors.find(c.told), std::string::npos) << errors;
    else
      EXPECT_EQ(errors.find(kModuleRefused), std::string::npos) << errors;
    // The session still ran what came after the failure and saved, as before.
    EXPECT_EQ(fs::exists(dir_ / "out.dxf"), c.saved) << errors;
  }
}

// The line that failed is named, of the start script or of the lines piped in.
TEST_F(FailedStartStatus, TheLineThatFailedIsNamed) {
  const struct Case {
    std::string args, typed;
    const char* where;
  } cases[] = {
      {"/b open.scr", "", "qvhost: open.scr:2: "},
      {"", failedOpen() + drawing(), "qvhost: terminal:2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::string errors;
    EXPECT_EQ(run(c.args, c.typed, errors), 1) << errors;
    EXPECT_NE(errors.find(std::string(c.where) + kOpenFailed), std::string::npos) << errors;
  }
}

TEST_F(FailedStartStatus, APersonAtTheTerminalIsToldAndTheSessionEndsWell) {
  cutShortModule();
  const std::string modules = (dir_ / "modules").string();
  PtyProgram t([&] {
    if (::chdir(dir_.c_str()) != 0) return 2;
    ::setenv("QV_REGISTRY", (dir_ / "registry").c_str(), 1);
    ::setenv("QV_WINDOWS_DIR", dir_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    ::unsetenv("QV_MODULE_DIR");
    ::execl(QV_HOST_PROGRAM, QV_HOST_PROGRAM, "--module-dir", modules.c_str(), "/b", "open.scr",
            static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor(kModuleRefused, 60s)) << t.screen();
  ASSERT_TRUE(t.waitFor(kOpenFailed, 60s)) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ", 60s)) << t.screen();
  // An OPEN the person types is refused too, and the person goes on.
  ASSERT_TRUE(t.type("open\r"));
  ASSERT_TRUE(t.waitFor("File (empty cancels): ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("missing.dxf\r"));
  ASSERT_TRUE(t.waitFor(kOpenFailed, 20s)) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("line 0,0 10,0  "));
  ASSERT_TRUE(t.waitFor("Command: ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("\x04"));
  ASSERT_TRUE(t.waitFor("Save changes to ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("n\r"));
  EXPECT_EQ(t.wait("qvhost"), 0) << t.screen();
}

}  // namespace
}  // namespace qvhost
