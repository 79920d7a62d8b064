#include "host/base/interrupt.h"

#include <atomic>
#include <csignal>

namespace host {

namespace {

// Lock-free, so that a signal handler may set it; atomic, so that a request from another
// thread is seen.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

void onSignal(int signal) {
  int seen = pending.load();
  while (seen != SIGTERM && !pending.compare_exchange_weak(seen, signal)) {
  }
}

}  // namespace

struct InterruptHandlers::Saved {
  struct sigaction interrupt {};
  struct sigaction terminate {};
};

InterruptHandlers::InterruptHandlers() : saved_(new Saved) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &saved_->interrupt);
  sigaction(SIGTERM, &action, &saved_->terminate);
}

InterruptHandlers::~InterruptHandlers() {
  sigaction(SIGINT, &saved_->interrupt, nullptr);
  sigaction(SIGTERM, &saved_->terminate, nullptr);
  delete saved_;
}

int pendingInterrupt() {
  return pending;
}

void requestInterrupt(int signal) {
  onSignal(signal);
}

void clearInterrupt() {
  pending = 0;
}

}  // namespace host
