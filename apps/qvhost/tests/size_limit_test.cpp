// The host at a terminal under a file size limit (ulimit -f): a QSAVE past the limit ended the
// session by SIGXFSZ (status 153) with its unsaved work and left temporaries; now the save says
// why it failed, the drawing and its backup stay whole and the session goes on.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "apps/qvhost/tests/pty_program.h"
#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The qvhost program on a pseudo-terminal, in `dir` with a registry and Windows folder of its
// own there, its files limited to `fileSizeLimit` bytes.
class HostUnderSizeLimit : public PtyProgram {
 public:
  HostUnderSizeLimit(const fs::path& dir, rlim_t fileSizeLimit, const std::string& drawing)
      : PtyProgram([&] {
          if (::chdir(dir.c_str()) != 0) return 126;
          ::setenv("QV_REGISTRY", (dir / "registry").c_str(), 1);
          ::setenv("QV_WINDOWS_DIR", (dir / "windows").c_str(), 1);
          ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
          // The terminal's line editor (libedit) keeps some of its memory to the end.
          const char* sanitizer = std::getenv("ASAN_OPTIONS");
          ::setenv("ASAN_OPTIONS",
                   ((sanitizer ? std::string(sanitizer) + ":" : std::string()) + "detect_leaks=0")
                       .c_str(),
                   1);
          rlimit limit{};
          ::getrlimit(RLIMIT_FSIZE, &limit);
          limit.rlim_cur = fileSizeLimit;
          ::setrlimit(RLIMIT_FSIZE, &limit);
          ::execl(QV_HOST_PROGRAM, "qvhost", drawing.c_str(), static_cast<char*>(nullptr));
          return 127;
        }) {}

  // A line typed once the host waits for it.
  void type(const std::string& line) { ASSERT_TRUE(PtyProgram::type(line + "\r")); }
  bool waitFor(const std::string& text) { return PtyProgram::waitFor(text, 30s); }
  // The exit code once the host has ended.
  int wait() { return PtyProgram::wait("qvhost"); }
};

TEST(SizeLimit, AQsavePastTheLimitKeepsTheDrawingItsBackupAndTheSession) {
  const fs::path dir =
      fs::temp_directory_path() / ("qvhost_size_limit_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const std::string drawing =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n100.0\n 21\n"
      "50.0\n  0\nENDSEC\n  0\nEOF\n";
  const std::string backup = "the old backup\n";
  std::ofstream(dir / "plan.dxf", std::ios::binary) << drawing;
  std::ofstream(dir / "plan.bak", std::ios::binary) << backup;
  {
    // The old drawing fits under the limit; the drawing saved, with its tables, does not.
    HostUnderSizeLimit host(dir, 4096, "plan.dxf");
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitFor("Command: ")) << host.screen();
    host.type("circle");
    ASSERT_TRUE(host.waitFor("center point")) << host.screen();
    host.type("0,0");
    ASSERT_TRUE(host.waitFor("radius")) << host.screen();
    host.type("25");
    ASSERT_TRUE(host.waitFor("Command: ")) << host.screen();
    host.type("qsave");
    EXPECT_TRUE(host.waitFor("Unable to write " + (dir / "plan.dxf").string() +
                             ": the file size limit is reached."))
        << host.screen();
    ASSERT_TRUE(host.waitFor("Command: ")) << host.screen();
    // The session goes on with its drawing: QUIT asks about the changes still to save.
    host.type("quit");
    ASSERT_TRUE(host.waitFor("Save changes to")) << host.screen();
    host.type("n");
    EXPECT_EQ(host.wait(), 0) << host.screen();
  }
  EXPECT_EQ(fileText(dir / "plan.dxf"), drawing);
  EXPECT_EQ(fileText(dir / "plan.bak"), backup);
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qvhost
