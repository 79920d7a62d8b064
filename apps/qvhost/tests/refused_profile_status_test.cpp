// A run fed by a script or a pipe and started with a profile that could not be made current did
// its work under another profile and still ended with status 0; a person at a terminal is only
// told, as before.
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

class RefusedProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshHostTestFolder("qvhost_profile");
    std::ofstream(dir_ / "draw.scr") << drawing();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A line drawn and the drawing saved as out.dxf, as a script or as typed lines.
  std::string drawing() const {
    return "line 0,0 10,0 \nsaveas\n" + (dir_ / "out.dxf").string() + "\n";
  }

  // A user store that is no registry text: no profile can be made current in it.
  void damageUserStore() {
    std::ofstream(dir_ / "registry" / "HKCU.reg", std::ios::binary)
        << std::string("regf\0\0\x01\x02hive", 12);
  }
  // The host's status with `args`, its standard input `typed` from a file; `errors` what it said.
  int run(const std::string& args, const std::string& typed, std::string& errors) {
    std::ofstream(dir_ / "input.txt") << typed;
    fs::remove(dir_ / "out.dxf");
    const std::string command = "cd '" + dir_.string() +
                                "' && exec env -u QV_MODULE_DIR QV_REGISTRY='" +
                                (dir_ / "registry").string() + "' QV_WINDOWS_DIR='" +
                                dir_.string() + "' XDG_RUNTIME_DIR='" + (dir_ / "run").string() +
                                "' " QV_HOST_PROGRAM " " + args + " <input.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    std::ifstream in(dir_ / "err.txt");
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return qvtest::exitCode(raw, errors, "qvhost");
  }

  fs::path dir_;
};

TEST_F(RefusedProfile, AScriptedRunFailsAfterDoingItsWork) {
  const struct Case {
    const char* name;
    bool damaged;
    std::string args, typed;
    int status;
  } cases[] = {
      {"a start script", true, "/b draw.scr /p 김설계", "", 1},
      {"commands piped in", true, "/p 김설계", drawing(), 1},
      {"a profile that could be made", false, "/b draw.scr /p 김설계", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.damaged) damageUserStore();
    std::string errors;
    EXPECT_EQ(run(c.args, c.typed, errors), c.status) << errors;
    EXPECT_EQ(errors.find("프로필을 바꾸지 못했습니다") != std::string::npos, c.damaged) << errors;
    // The session still started and ran what it was given.
    EXPECT_TRUE(fs::exists(dir_ / "out.dxf")) << errors;
    fs::remove(dir_ / "registry" / "HKCU.reg");
  }
}

TEST_F(RefusedProfile, APersonAtTheTerminalIsToldAndTheSessionEndsWell) {
  damageUserStore();
  PtyProgram t([&] {
    if (::chdir(dir_.c_str()) != 0) return 2;
    ::setenv("QV_REGISTRY", (dir_ / "registry").c_str(), 1);
    ::setenv("QV_WINDOWS_DIR", dir_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    ::unsetenv("QV_MODULE_DIR");
    ::execl(QV_HOST_PROGRAM, QV_HOST_PROGRAM, "/p", "김설계", static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("프로필을 바꾸지 못했습니다", 60s)) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ", 60s)) << t.screen();
  ASSERT_TRUE(t.type("line 0,0 10,0  "));
  ASSERT_TRUE(t.waitFor("Command: ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("\x04"));
  ASSERT_TRUE(t.waitFor("Save changes to ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("n\r"));
  EXPECT_EQ(t.wait("qvhost"), 0) << t.screen();
}

}  // namespace
}  // namespace qvhost
