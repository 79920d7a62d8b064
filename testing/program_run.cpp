/*
 * Judges how a program ended from its wait status and its output, and reports bad endings as
 * failures of the running test. exitCode does the judging; shownExitCode reads a code off a
 * terminal screen, packs it into a wait status with exitedWith and goes through the same checks.
 * Failures are non-fatal, so the caller still gets a code.
 */
#include "testing/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <string>

namespace qvtest {

namespace {

// A signal that ended a program, as a shell reports it in an exit code of 128 + the signal.
// Our programs end with 128 + SIGINT or SIGTERM themselves when asked to stop.
bool isFatalSignal(int signal) {
  return signal > 0 && signal < NSIG && signal != SIGINT && signal != SIGTERM;
}

std::string named(std::string_view what) {
  return what.empty() ? std::string("the program") : std::string(what);
}

}  // namespace

std::string_view sanitizerReport(std::string_view output) {
  // Markers are tried in this order, so when several are present the first listed wins, not the
  // earliest in the output.
  for (std::string_view marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                  "WARNING: ThreadSanitizer", "runtime error:"}) {
    const std::size_t at = output.find(marker);
    if (at == std::string_view::npos) continue;
    const std::size_t start = output.rfind('\n', at);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    // The result is a view into the output and lives no longer than it. On a last line without a
    // newline the length is oversized, and substr cuts it at the end.
    return output.substr(from, output.find('\n', at) - from);
  }
  return {};
}

// The exit code sits in the second byte of the status: 3 gives 768, and 256 wraps to 0.
int exitedWith(int code) {
  return (code & 0xff) << 8;
}

int exitCode(int waitStatus, std::string_view output, std::string_view what) {
  int code = -1;
  if (waitStatus == -1) {
    ADD_FAILURE() << named(what) << " could not be started";
  } else if (WIFSIGNALED(waitStatus)) {
    code = 128 + WTERMSIG(waitStatus);
    ADD_FAILURE() << named(what) << " ended by signal " << WTERMSIG(waitStatus) << " ("
                  << strsignal(WTERMSIG(waitStatus)) << ")\n"
                  << output;
  } else if (WIFEXITED(waitStatus)) {
    code = WEXITSTATUS(waitStatus);
    // 139 is 128 + 11 and fails as a segmentation fault; 130 and 143, from SIGINT and SIGTERM,
    // pass.
    if (code > 128 && isFatalSignal(code - 128))
      ADD_FAILURE() << named(what) << " ended with status " << code << ", a shell's report of "
                    << strsignal(code - 128) << "\n"
                    << output;
  } else {
    ADD_FAILURE() << named(what) << " did not end (wait status " << waitStatus << ")";
  }
  // This check follows every branch, so a report fails the test even when the program exited with
  // 0.
  if (const std::string_view report = sanitizerReport(output); !report.empty())
    ADD_FAILURE() << named(what) << " left a sanitizer's report: " << report << "\n" << output;
  return code;
}

int shownExitCode(std::string_view screen, std::string_view what) {
  constexpr std::string_view kLabel = "STATUS=";
  // The last label counts, because the screen may also show the typed command, which contains
  // "STATUS=" itself.
  const std::size_t at = screen.rfind(kLabel);
  if (at == std::string_view::npos) {
    ADD_FAILURE() << named(what) << " shows no " << kLabel << " on the screen:\n" << screen;
    return -1;
  }
  int code = 0;
  for (std::size_t i = at + kLabel.size(); i < screen.size() && std::isdigit(screen[i]); ++i)
    code = code * 10 + (screen[i] - '0');
  return exitCode(exitedWith(code), screen, what);
}

}  // namespace qvtest
