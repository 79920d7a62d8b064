#include "host/os/program_output.h"

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <thread>

// Set by a sanitizer's runtime when there is one: called before it ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace host::os {

namespace {

// Writes out what standard output holds, unless another thread is at it: a crashing thread
// must not wait on a lock (it may hold it itself, and then takes it again).
void writeOutPending() {
  if (ftrylockfile(stdout) != 0) return;
  fflush_unlocked(stdout);
  funlockfile(stdout);
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(kCrashSignals)];

// Writes the output out, then hands the signal to the handler that was there before (a
// sanitizer's, which reports it, or the default, which ends the program).
void onCrash(int signal, siginfo_t* info, void*) {
  writeOutPending();
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  // A fault comes again when the instruction runs again, with its address for the report; a
  // signal sent is sent again.
  if (info->si_code <= 0) raise(signal);
}

void installCrashHandlers() {
  struct sigaction action {};
  action.sa_sigaction = onCrash;
  // On the alternate stack where there is one, so that a stack overflow is still reported.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    sigaction(kCrashSignals[i], &action, &previousActions[i]);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeOutPending);
}

// Writes standard output out a moment after it is marked, so that the text of many marks goes
// out in one write.
class Watcher {
 public:
  explicit Watcher(std::chrono::milliseconds delay) : delay_(delay), thread_([this] { run(); }) {}

  void mark() {
    if (pending_.load(std::memory_order_relaxed)) return;
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_.load(); });
      lock.unlock();
      std::this_thread::sleep_for(delay_);
      // Cleared first: what is written during the flush is marked again.
      pending_ = false;
      std::fflush(stdout);
      lock.lock();
    }
  }

  std::chrono::milliseconds delay_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> pending_{false};
  std::thread thread_;
};

// Never destroyed: the thread runs until the process ends.
std::atomic<Watcher*> watcher{nullptr};

}  // namespace

void writeOutputByLine() {
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}

void writeOutputWithin(std::chrono::milliseconds delay) {
  if (watcher.load()) return;
  installCrashHandlers();
  watcher.store(new Watcher(delay));
}

void outputWritten() {
  if (Watcher* w = watcher.load(std::memory_order_acquire)) w->mark();
}

void flushOutput() {
  std::fflush(stdout);
}

}  // namespace host::os
