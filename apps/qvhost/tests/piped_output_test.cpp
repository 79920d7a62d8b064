// A person at the keyboard whose host output goes to a pipe or a file (qvhost | tee log) gets
// no line editor: the host must say so on the terminal, and how to keep a log with it on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/qvhost/piped_output_notice.h"
#include "apps/qvhost/tests/pty_program.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(PipedOutput, ThePersonIsToldTheLineEditorIsOff) {
  const fs::path dir = fs::temp_directory_path() / ("qvhost_piped_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string log = (dir / "log.txt").string();
  PtyProgram host([&] {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::dup2(out, 1) < 0) return 126;
    ::setenv("QV_REGISTRY", dir.c_str(), 1);
    ::unsetenv("QV_WINDOWS_DIR");
    ::execl(QV_HOST_PROGRAM, "qvhost", "--module-dir", dir.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(host.waitFor("the line editor is off", 20s)) << host.screen();
  // The line names the program run, where it keeps its settings and its options, so that it
  // runs the same session from the person's own shell ("script -c qvhost" found no qvhost).
  EXPECT_TRUE(host.waitFor("script -c 'QV_REGISTRY=" + dir.string() + " " +
                               fs::canonical(QV_HOST_PROGRAM).string() + " --module-dir " +
                               dir.string() + "' session.log",
                           5s))
      << host.screen();
  host.type("\x04");
  EXPECT_EQ(host.wait("qvhost"), 0) << host.screen();
  std::ifstream in(log);
  const std::string transcript(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(transcript.find("Command:"), std::string::npos) << transcript;
  fs::remove_all(dir);
}

// Paths with blanks, quotes or a dollar sign reach the program as they were given.
TEST(PipedOutput, TheScriptLineQuotesWhatTheShellWouldTakeApart) {
  ::setenv("QV_REGISTRY", "/tmp/my registry", 1);
  ::unsetenv("QV_WINDOWS_DIR");
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {"/opt/qv/qvhost",
       {"--view", "out/view.png"},
       "script -c 'QV_REGISTRY=\"/tmp/my registry\" /opt/qv/qvhost --view out/view.png' "
       "session.log\n"},
      {"/home/김/qv host/qvhost",
       {"1층 평면도.dxf", "it's$HOME"},
       "script -c 'QV_REGISTRY=\"/tmp/my registry\" \"/home/김/qv host/qvhost\" "
       "\"1층 평면도.dxf\" \"it'\\''s\\$HOME\"' session.log\n"},
  };
  for (const Case& c : cases) {
    const std::string notice = pipedOutputNotice(c.program, c.arguments);
    EXPECT_TRUE(notice.ends_with(c.line)) << notice;
  }
  ::unsetenv("QV_REGISTRY");
}

}  // namespace
}  // namespace qvhost
