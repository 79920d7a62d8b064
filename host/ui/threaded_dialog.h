// A dialog that work on other threads reports to, with timers: what those threads send and the
// timers due run on the dialog's thread whenever a presenter pumps the dialog (a script's
// waits, the terminal while no line is typed).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/ui/dialog.h"

namespace host::ui {

class ThreadedDialog : public Dialog {
 public:
  using Dialog::Dialog;
  // Callers still waiting are answered 0.
  ~ThreadedDialog() override;

  // From another thread: runs `call` on the dialog's thread when a presenter pumps and gives
  // its result; the calling thread waits until then.
  std::intptr_t callFromThread(std::function<std::intptr_t()> call);
  // sendMessage from another thread, waiting until the handler ran.
  std::intptr_t sendMessageFromThread(int message, std::uintptr_t wParam, std::intptr_t lParam);
  // A message box another thread asks for, shown on the dialog's thread; its answer.
  int messageBoxFromThread(const std::string& text, const std::string& caption, int flags);

  // Timers, set and killed on the dialog's thread: the handler runs with the timer's id every
  // `ms` milliseconds while the dialog is pumped. Setting an id again restarts it.
  void setTimer(int id, int ms);
  void killTimer(int id);
  void onTimer(std::function<void(int id)> handler) { onTimer_ = std::move(handler); }

  // The calls queued by other threads, the messages posted and the timers due, waiting up to
  // timeoutMs for the first; how many ran.
  int pumpPosted(int timeoutMs) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Call {
    std::function<std::intptr_t()> run;
    std::promise<std::intptr_t> answer;
  };
  struct Timer {
    int intervalMs;
    Clock::time_point due;
  };
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::unique_ptr<Call>> calls_;
  std::map<int, Timer> timers_;
  std::function<void(int)> onTimer_;
};

}  // namespace host::ui
