// What a dialog without a queue of posted work does while a script waits on it.
#include "host/ui/dialog_view.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host::ui {

// Sleeping here paces waitForText, which would otherwise spin on a dialog that doesn't override
// this.
int DialogView::pumpPosted(int timeoutMs) {
  if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  return 0;
}

// The text is compared before the time left is checked, so even zero seconds gets one look. On a
// timeout `shown` keeps the last text seen.
bool waitForText(DialogView& d, const std::string& key, const std::string& text, double seconds,
                 std::string& shown) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  for (;;) {
    bool found = false;
    for (const ControlView& c : d.controls())
      if (c.key == key) {
        shown = c.kind == "combo" ? c.label : c.value;
        found = true;
        break;
      }
    if (!found) return shown.clear(), false;
    if (shown == text) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    // Slices of at most 50 ms let the controls be read again in between: with 120 ms left it waits
    // 50, then looks.
    d.pumpPosted(static_cast<int>(std::min<long long>(left.count(), 50)));
  }
}

}  // namespace host::ui
