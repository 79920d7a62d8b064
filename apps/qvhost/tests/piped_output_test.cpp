// A person at the keyboard whose host output goes to a pipe or a file (qvhost | tee log) gets
// no line editor: the host must say so on the terminal, and how to keep a log with it on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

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
    ::execl(QV_HOST_PROGRAM, "qvhost", "--module-dir", dir.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(host.waitFor("the line editor is off", 20s)) << host.screen();
  EXPECT_TRUE(host.waitFor("script -c qvhost", 5s)) << host.screen();
  host.type("\x04");
  EXPECT_EQ(host.wait("qvhost"), 0) << host.screen();
  std::ifstream in(log);
  const std::string transcript(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(transcript.find("Command:"), std::string::npos) << transcript;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qvhost
