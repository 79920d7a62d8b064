// The one owner of a program's modeless window: the open window, and the windows closed since,
// kept until none of their handlers can still be running (a window is often closed from its own
// handler) and freed when the next window is made or at clear().
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace host::ui {

template <class W>
class WindowKeeper {
 public:
  WindowKeeper() = default;
  WindowKeeper(WindowKeeper&&) = default;
  WindowKeeper& operator=(WindowKeeper&&) = delete;
  ~WindowKeeper() { clear(); }

  // The open window; null when none.
  W* get() const { return open_.get(); }

  // A new window held as the open one, not yet created; the windows closed before it are freed.
  template <class... Args>
  W& make(Args&&... args) {
    closed_.clear();
    open_ = std::make_unique<W>(std::forward<Args>(args)...);
    return *open_;
  }

  // Creates and shows the window make() gave. False when it was not made: it is freed then,
  // unless it already went to the closed ones, where it stays until it is safe to free.
  bool create() {
    W* window = open_.get();
    if (!window) return false;
    if (window->create()) return true;
    if (open_.get() == window) open_.reset();
    return false;
  }

  // Destroys the open window and keeps it with the closed ones; the window, null when none was
  // open. Its own handler may call this.
  W* close() {
    if (!open_) return nullptr;
    W* window = open_.get();
    closed_.push_back(std::move(open_));
    window->destroy();
    return window;
  }

  // Closes the open window and frees every window (no window outlives the code it runs).
  void clear() {
    close();
    closed_.clear();
  }

 private:
  std::unique_ptr<W> open_;
  std::vector<std::unique_ptr<W>> closed_;
};

}  // namespace host::ui
