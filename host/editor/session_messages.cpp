// The session's side of other programs' messages: watched endpoints served while it waits for a
// person, the main window's endpoint, and the application context's work.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "host/editor/session.h"
#include "host/os/message_channel.h"

namespace host::editor {

namespace {

using Clock = std::chrono::steady_clock;

// A moment already past gives 0, because poll takes a negative timeout as a wait without end. The
// cast drops the fraction, so 2.9 ms left gives 2.
int millisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
  return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

// The list holds a bare pointer: the endpoint must outlive its entry, which unwatchEndpoint
// removes by the token returned here.
int Session::watchEndpoint(os::Endpoint& endpoint) {
  watched_.push_back({++nextWatchToken_, &endpoint});
  return nextWatchToken_;
}

void Session::unwatchEndpoint(int token) {
  std::erase_if(watched_, [token](const Watched& w) { return w.token == token; });
}

int Session::serveWatched(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  // Hard limit for an exchange already begun: one second past the deadline, even when the timeout
  // is 0.
  const auto grace = deadline + std::chrono::seconds(1);
  int handled = 0;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<int> tokens;
    for (const Watched& w : watched_)
      for (int fd : w.endpoint->descriptors()) {
        fds.push_back({fd, POLLIN, 0});
        tokens.push_back(w.token);
      }
    // An endpoint at rest counts as one descriptor, so a surplus means an exchange is under way.
    // Two endpoints with three descriptors wait until grace, not deadline.
    const bool underWay = fds.size() > watched_.size();
    if (fds.empty() || (handled > 0 && !underWay)) return handled;
    const int ready =
        ::poll(fds.data(), fds.size(), millisecondsUntil(underWay ? grace : deadline));
    if (ready <= 0) {
      if (!underWay || Clock::now() >= grace) return handled;
      continue;
    }
    // Each endpoint is listed once, however many of its descriptors are ready, so a pass pumps it
    // once.
    std::vector<int> serve;
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents && std::find(serve.begin(), serve.end(), tokens[i]) == serve.end())
        serve.push_back(tokens[i]);
    // A handler may unwatch an endpoint.
    for (int token : serve) {
      auto it = std::find_if(watched_.begin(), watched_.end(),
                             [token](const Watched& w) { return w.token == token; });
      if (it != watched_.end()) handled += it->endpoint->pump();
    }
    // Without this, messages that keep arriving would hold the caller here.
    if (Clock::now() >= grace) return handled;
  }
}

std::int64_t Session::mainFrameHandle(std::string* error) {
  if (frame_ && frame_->isOpen()) return frame_->handle();
  auto frame = std::make_unique<os::Endpoint>();
  // The main window answers what it is sent with 0, as a window without a handler does.
  if (frame->open(
          kMainFrameTitle, [](const os::ChannelMessage&) { return std::int64_t(0); }, {}, error) !=
      ErrorStatus::eOk)
    return 0;
  frame_ = std::move(frame);
  frameWatch_ = watchEndpoint(*frame_);
  return frame_->handle();
}

// Only queues the work; serveIdle runs it later, in the order queued.
void Session::runInApplicationContext(std::function<void()> work) {
  applicationWork_.push_back(std::move(work));
}

void Session::serveInCommand() {
  holdingPosts_ = true;
  serveWatched(0);
  holdingPosts_ = false;
}

void Session::serveIdle() {
  serveWatched(0);
  while (!applicationWork_.empty()) {
    // Taken off the queue before it runs, so work that queues more leaves a consistent queue, and
    // the loop runs the addition in this same call.
    std::function<void()> work = std::move(applicationWork_.front());
    applicationWork_.pop_front();
    applicationContext_ = true;
    work();
    applicationContext_ = false;
  }
}

}  // namespace host::editor
