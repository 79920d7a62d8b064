// Starting programs with an argument list (never through a shell), waiting for them, and
// finding running programs by name.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/status.h"

namespace host::os {

struct ProcessOptions {
  std::filesystem::path workingFolder;  // empty: the caller's
  // Variables set for the program on top of the caller's environment (a name given again
  // replaces the caller's value).
  std::vector<std::pair<std::string, std::string>> environment;
  // Standard input read from this file ("/dev/null": none); empty: the caller's.
  std::filesystem::path input;
  // Standard output and error written to this file, made (mode 0600) or emptied at the start;
  // empty: the caller's.
  std::filesystem::path output;
};

// A started program. Destroying the handle of a program that still runs lets it run on its own.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts program with arguments, which reach it unchanged as its argv[1...]. A program
  // named without '/' is looked for on PATH. eFileNotFound when there is no such program or
  // working folder, eFileAccessErr when it may not be run (or the input or output file cannot
  // be opened), eInvalidInput when a handle is already held; error then holds the reason. A
  // failing exec is one of these errors, never a started program.
  ErrorStatus start(const std::string& program, const std::vector<std::string>& arguments,
                    const ProcessOptions& options = {}, std::string* error = nullptr);

  bool isStarted() const { return pid_ > 0; }
  pid_t id() const { return pid_; }
  // False once the program has ended (its exit code is then kept for wait).
  bool isRunning();
  // Waits for the program to end. exitCode is its exit status, or 128 + the number of the
  // signal that ended it, as a shell reports it. eInvalidInput when nothing was started.
  ErrorStatus wait(int& exitCode);
  // Asks the program to end (SIGTERM), or ends it at once when forced (SIGKILL).
  ErrorStatus terminate(bool force = false);
  // Gives up the handle; the program runs on and is reaped when it ends.
  void detach();

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  bool ended_ = false;
  int exitCode_ = 0;
};

// Starts a program that runs on its own, as a launcher starts the main program and exits.
ErrorStatus startDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const ProcessOptions& options = {}, std::string* error = nullptr);

// startDetached that also watches the program for `watch`, so that one that cannot run after
// all (the loader missing a shared library ends it at once with status 127) is an error too:
// eFileAccessErr when it ended within `watch` with a non-zero status; error then holds the
// first line it wrote to options.output, when it has one, and the status. One still running
// then, or ended with status 0, has started.
ErrorStatus startWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options, std::chrono::milliseconds watch,
                         std::string* error = nullptr);

// The file a program name starts: a name without '/' is looked for in the folders of PATH, in
// order; empty when no executable file answers to it.
std::filesystem::path findProgram(const std::string& name);

// Replaces the running program with another (exec): program (looked for on PATH when named
// without '/') with arguments as its argv[1...] and the caller's environment. Returns only
// when it cannot: eFileNotFound for no such program, eFileAccessErr when it may not be run,
// eInvalidInput otherwise; error then holds the reason.
ErrorStatus replaceProcess(const std::string& program, const std::vector<std::string>& arguments,
                           std::string* error = nullptr);

// Opens a web address with the desktop's opener (xdg-open, on PATH, given the address as its
// one argument, running on its own). Only an http or https address without blanks or control
// characters is opened: eInvalidInput for anything else.
ErrorStatus openAddress(const std::string& address, std::string* error = nullptr);

// The ids, ascending, of running processes whose executable is named name, compared without
// regard to ASCII case; a ".exe" ending of name is ignored. Reads /proc/<pid>/exe and, for
// programs run by an interpreter or whose executable cannot be read, /proc/<pid>/comm.
std::vector<pid_t> findProcessesByName(std::string_view name);

// Splits a command line written for the Windows start-up code into its arguments: blanks
// separate, double quotes group ("" inside quotes is one quote), and backslashes are literal
// except before a quote (2n backslashes and a quote give n and a grouping quote, 2n + 1 give n
// and a literal quote).
std::vector<std::string> splitCommandLine(std::string_view text);

// The cores this process may run on (its affinity, as taskset limits it); at least 1.
unsigned usableCores();

}  // namespace host::os
