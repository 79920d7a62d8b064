// A program whose standard output goes to a file must leave there what it wrote when it crashes,
// is killed or hangs, and its crash must still reach the handler that reports it.
#include "host/os/program_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace host::os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProgramOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    file_ = fs::temp_directory_path() /
            ("qv_output_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".txt");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(file_, ec);
  }

  // Starts `body` in a child process whose standard output goes to the file and whose errors
  // are dropped (a sanitizer reports the crashes the cases make).
  template <class Body>
  pid_t start(Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!std::freopen(file_.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr))
        ::_exit(100);
      body();
      ::_exit(0);
    }
    return pid;
  }
  std::string written() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits up to ten seconds for the file to hold `text`.
  bool waitForText(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      if (written().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  fs::path file_;
};

// Lines of a session's transcript, marked written as the host marks them.
void writeTranscript() {
  for (int i = 1; i <= 200; ++i) {
    std::printf("\nSpecify next point or [Undo]: %d,0", i);
    outputWritten();
  }
  std::printf("\nCommand: ");
  outputWritten();
}

const char kLastWords[] = "\nSpecify next point or [Undo]: 200,0\nCommand: ";

TEST_F(ProgramOutputTest, ACrashWritesOutWhatWasPendingAndIsReportedAsBefore) {
  struct Crash {
    const char* name;
    void (*crash)();
  };
  const Crash crashes[] = {
      {"a fault", [] { *static_cast<volatile int*>(nullptr) = 1; }},
      {"an abort", [] { std::abort(); }},
      {"a signal sent", [] { ::kill(::getpid(), SIGBUS); }},
  };
  for (const Crash& c : crashes) {
    SCOPED_TRACE(c.name);
    const pid_t pid = start([&] {
      // Long enough that only the crash can write it out.
      writeOutputWithin(1h);
      writeTranscript();
      c.crash();
    });
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Ended by the signal, or by a sanitizer that caught it and reported it.
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 1)) << status;
    const std::string text = written();
    EXPECT_TRUE(text.ends_with(kLastWords)) << text;
    EXPECT_NE(text.find("[Undo]: 1,0\n"), std::string::npos);
  }
}

TEST_F(ProgramOutputTest, WhatIsMarkedWrittenReachesTheFileWhileTheProgramHangs) {
  const pid_t pid = start([] {
    writeOutputWithin(20ms);
    writeTranscript();
    for (;;)
      ::pause();
  });
  EXPECT_TRUE(waitForText(kLastWords)) << written();
  ::kill(pid, SIGKILL);
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
  EXPECT_TRUE(written().ends_with(kLastWords)) << written();
}

TEST_F(ProgramOutputTest, ALineReachesTheFileWhenItEnds) {
  const pid_t pid = start([] {
    writeOutputByLine();
    std::printf("QvProject> list\n2개의 도면\nQvProject> ");
    for (;;)
      ::pause();
  });
  EXPECT_TRUE(waitForText("2개의 도면\n")) << written();
  ::kill(pid, SIGKILL);
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
}

}  // namespace
}  // namespace host::os
