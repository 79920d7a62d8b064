// How a program a test started ended. A program that crashes on its way out must fail the test
// whatever exit code the test expects of it, so its status is read here and never with
// WEXITSTATUS alone.
#pragma once

#include <string_view>

namespace qvtest {

// The exit code in a wait status (of waitpid or std::system). Fails the current test, naming
// `what`, when the program ended by a signal, when a shell reports that it did (an exit code of
// 128 + a signal; our programs end with 128 + SIGINT or SIGTERM themselves when asked to stop,
// and those pass), or when `output`, what it wrote, holds a sanitizer's report (a sanitizer
// catches the crash and exits with 1). The code of a program ended by a signal is 128 + the
// signal, as a shell gives it.
int exitCode(int waitStatus, std::string_view output = {}, std::string_view what = {});

// The wait status of a program that exited with `code`.
int exitedWith(int code);

// The exit code a terminal shows for a program run there with "PROGRAM; echo STATUS=$?",
// checked as exitCode checks it, the screen being what the program wrote; -1 with a failure
// when the screen shows none.
int shownExitCode(std::string_view screen, std::string_view what = {});

// The first line of a sanitizer's report in `output`; empty when there is none.
std::string_view sanitizerReport(std::string_view output);

}  // namespace qvtest
