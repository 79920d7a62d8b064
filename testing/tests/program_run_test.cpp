// A program's crash must fail the test that started it, whether it was killed outright, a shell
// reported the signal as an exit code, or a sanitizer caught it and exited with 1; a refusal's
// exit code and an interrupted program's 128 + SIGINT are no failure.
#include "testing/program_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace qvtest {
namespace {

// The wait status of a child that ends as `end` makes it.
template <class End>
int childEndingBy(End end) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    end();
    ::_exit(0);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(ProgramRun, ExitCodesPassAndCrashesFailWhateverCodeIsExpected) {
  struct Case {
    const char* name;
    int status;
    std::string output;
    int code;
    const char* failure;  // empty: no failure
  };
  const Case cases[] = {
      {"ended as asked", childEndingBy([] { ::_exit(0); }), "", 0, ""},
      {"a refusal", childEndingBy([] { ::_exit(1); }), "qvhost: no drawing\n", 1, ""},
      {"an interrupted script", exitedWith(128 + SIGINT), "", 130, ""},
      {"a session asked to stop", exitedWith(128 + SIGTERM), "", 143, ""},
      {"a crash", childEndingBy([] {
         std::signal(SIGSEGV, SIG_DFL);
         std::raise(SIGSEGV);
       }),
       "", 128 + SIGSEGV, "ended by signal 11"},
      {"killed", childEndingBy([] { ::kill(::getpid(), SIGKILL); }), "", 128 + SIGKILL,
       "ended by signal 9"},
      {"a crash a shell reports", exitedWith(139), "", 139, "a shell's report"},
      {"a file too large, as a shell reports it", exitedWith(128 + SIGXFSZ), "", 153,
       "a shell's report"},
      {"a crash a sanitizer caught", exitedWith(1),
       "Command: QUIT\n==77==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010\n", 1,
       "==77==ERROR: AddressSanitizer: SEGV on unknown address"},
      {"undefined behaviour", exitedWith(0), "a.cpp:3:5: runtime error: signed integer overflow\n",
       0, "runtime error: signed integer overflow"},
      {"never started", -1, "", -1, "could not be started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    if (*c.failure)
      EXPECT_NONFATAL_FAILURE(code = exitCode(c.status, c.output, "qvhost"), c.failure);
    else
      code = exitCode(c.status, c.output, "qvhost");
    EXPECT_EQ(code, c.code);
  }
}

TEST(ProgramRun, TheStatusATerminalShowsIsCheckedAsTheProgramsOwn) {
  EXPECT_EQ(shownExitCode("Command: QUIT\nSTATUS=0\n$ "), 0);
  EXPECT_EQ(shownExitCode("QvProject> quit\nSTATUS=1\n"), 1);
  int code = 0;
  EXPECT_NONFATAL_FAILURE(code = shownExitCode("Command: QUIT\nSTATUS=139\n", "qvhost"),
                          "a shell's report");
  EXPECT_EQ(code, 139);
  EXPECT_NONFATAL_FAILURE(code = shownExitCode("Command: ", "qvhost"), "shows no STATUS=");
  EXPECT_EQ(code, -1);
}

}  // namespace
}  // namespace qvtest
