// A child process on a pseudo-terminal, as a person's terminal holds it: keys typed, the screen
// read until a text appears, the exit code once it ends.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/program_run.h"

namespace qvhost {

class PtyProgram {
 public:
  // Runs `child` in the new process with the terminal as its own; its result is the exit code.
  template <class Child>
  explicit PtyProgram(Child&& child) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) _exit(child());
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Keys typed once the program's line editor waits for them (type-ahead before it takes the
  // terminal would be echoed by the terminal itself).
  bool type(const std::string& keys) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return write(master_, keys.data(), keys.size()) == ssize_t(keys.size());
  }
  // Reads the screen until `text` appears after what was matched before; false after `limit`.
  bool waitFor(const std::string& text, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      const std::size_t at = screen_.find(text, matched_);
      if (at != std::string::npos) {
        matched_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      if (!readSome()) return false;
    }
  }
  // The exit code once the program has ended; a signal or a sanitizer's report fails it.
  int wait(const std::string& name) {
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0)
      readSome();
    pid_ = -1;
    return qvtest::exitCode(status, screen_, name);
  }
  const std::string& screen() const { return screen_; }
  // Closes the terminal as closing its window does: the program's reads end or fail, and
  // SIGHUP follows.
  void hangUp() {
    close(master_);
    master_ = -1;
  }

 private:
  // What the terminal shows within 100 ms; false when it is closed.
  bool readSome() {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char chunk[4096];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) return false;
    screen_.append(chunk, std::size_t(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
  std::size_t matched_ = 0;
};

}  // namespace qvhost
