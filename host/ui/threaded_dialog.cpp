/*
 * Hands work from other threads to the dialog's thread. callFromThread queues a call under mutex_
 * and blocks on its future; pumpPosted takes the whole queue, handles posted messages, runs the
 * calls, then ticks the timers. The mutex guards just calls_, so timers_ and onTimer_ must stay on
 * the dialog's thread.
 */
#include "host/ui/threaded_dialog.h"

#include <algorithm>
#include <vector>

#include "host/ui/presenter.h"

namespace host::ui {

ThreadedDialog::~ThreadedDialog() {
  std::lock_guard lock(mutex_);
  for (auto& call : calls_)
    call->answer.set_value(0);
}

std::intptr_t ThreadedDialog::callFromThread(std::function<std::intptr_t()> run) {
  auto call = std::make_unique<Call>();
  call->run = std::move(run);
  std::future<std::intptr_t> result = call->answer.get_future();
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  arrived_.notify_all();
  // Blocks until pumpPosted or the destructor answers, so a call from the dialog's own thread
  // would wait for itself.
  return result.get();
}

std::intptr_t ThreadedDialog::sendMessageFromThread(int message, std::uintptr_t wParam,
                                                    std::intptr_t lParam) {
  return callFromThread([=, this] { return sendMessage(message, wParam, lParam); });
}

int ThreadedDialog::messageBoxFromThread(const std::string& text, const std::string& caption,
                                         int flags) {
  // Capturing by reference works because the caller's frame stays blocked until the answer is set.
  return static_cast<int>(callFromThread(
      [&] { return std::intptr_t(currentPresenter().messageBox(text, caption, flags)); }));
}

void ThreadedDialog::setTimer(int id, int ms) {
  const int interval = std::max(ms, 1);
  timers_[id] = {interval, Clock::now() + std::chrono::milliseconds(interval)};
}

void ThreadedDialog::killTimer(int id) {
  timers_.erase(id);
}

int ThreadedDialog::pumpPosted(int timeoutMs) {
  Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (const auto& [id, timer] : timers_)
    until = std::min(until, timer.due);
  std::deque<std::unique_ptr<Call>> batch;
  {
    std::unique_lock lock(mutex_);
    arrived_.wait_until(lock, until, [&] { return !calls_.empty(); });
    // Taking the queue out lets the calls run without the mutex, so other threads can queue more
    // meanwhile.
    batch.swap(calls_);
  }
  int handled = Dialog::pumpPosted(0);
  for (auto& call : batch) {
    call->answer.set_value(call->run());
    ++handled;
  }
  // Each timer due ticks once; its handler may set, kill or end anything.
  const Clock::time_point now = Clock::now();
  // Ids are collected first and looked up again below, since a handler may erase entries of
  // timers_.
  std::vector<int> due;
  for (const auto& [id, timer] : timers_)
    if (timer.due <= now) due.push_back(id);
  for (int id : due) {
    auto t = timers_.find(id);
    if (t == timers_.end() || t->second.due > now) continue;
    // Counted from now, so missed ticks are dropped: a 100 ms timer pumped 350 ms late ticks once.
    t->second.due = now + std::chrono::milliseconds(t->second.intervalMs);
    ++handled;
    if (onTimer_) onTimer_(id);
  }
  return handled;
}

}  // namespace host::ui
